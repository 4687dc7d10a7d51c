// Animation dictionaries that load a few frames after their request, and synchronized scenes
// whose phase advances with game time over the length of their clip.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "world.h"

namespace sim {

// A clip as the simulated game knows it: its length and where it starts relative to the scene
// origin (offset in the scene's frame, and a yaw offset).
struct ClipInfo {
    int lengthMs = 2000;
    Vec3 startOffset;
    float startYaw = 0;
};

struct SceneMember {
    int entity = 0;
    std::string dictionary;
    std::string clip;
    bool isPed = false;
};

struct SyncScene {
    Vec3 position;
    Vec3 rotation;
    int rotationOrder = 2;
    bool looped = false;
    float rate = 1.0f;
    double phase = 0.0;          // 0..1
    std::int32_t phaseTime = 0;  // game time at which `phase` was last brought up to date
    int lengthMs = 0;            // from the first clip played in it
    std::vector<SceneMember> members;
};

struct AnimState {
    // Dictionaries the game has, with their clips.
    std::map<std::string, std::map<std::string, ClipInfo>> dictionaries;
    // Requested dictionaries and the frame from which they count as loaded.
    std::map<std::string, int> loadedFromFrame;
    int loadFrames = 2;
    std::map<int, SyncScene> scenes;
    int nextScene = 1;
    // Dictionaries a game update took away: requests for them never load (and are no fault of
    // the plug-in's names).
    std::set<std::string> removedDictionaries;
    // Names asked for that the game does not have (dictionary or "dictionary/clip").
    std::vector<std::string> unknownNames;
};

AnimState& animState();
void resetAnimations();

bool animDictLoaded(const std::string& name);
// The scene with its phase brought up to the current game time, or null.
SyncScene* findScene(int id);
// The entity's scene membership (the latest scene it was put in), or null.
const SceneMember* sceneMemberOf(int entity, int* sceneId = nullptr);
// Takes the entity out of every scene (its tasks were cleared, or it was deleted).
void leaveScenes(int entity);

}  // namespace sim
