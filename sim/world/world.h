// The simulated game: the player, entities, blips, doors, the screen fade, game text labels.
// Handlers read and change it; tests and scenarios set it up and inspect it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "handle_kinds.h"
#include "movie_calls.h"
#include "particle_effects.h"
#include "phone_world.h"
#include "player_state.h"
#include "script_host/screen.h"
#include "streaming.h"

namespace sim {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

enum class EntityKind { Ped, Vehicle, Object, Pickup };

struct Entity {
    EntityKind kind = EntityKind::Object;
    std::uint32_t model = 0;
    Vec3 position;
    Vec3 rotation;  // pitch, roll, heading
    int health = 200;
    int maxHealth = 200;
    bool missionEntity = false;
    bool scriptHostEntity = false;  // made by the script (created with the script-host flag)
    bool frozen = false;
    bool dynamic = false;
    int pedType = 0;
    int vehicle = 0;  // peds: the vehicle they sit in, 0 none
    int seat = 0;
    std::uint32_t pickupKind = 0;  // pickups, and the objects of portable pickups
    bool portablePickup = false;   // objects: a portable pickup (the object is the pickup)
    int pickupObject = 0;          // pickups: the object the player walks over, 0 while none (pickups.cpp)
    int madeFrame = 0;             // pickups: the frame the pickup was made in
    bool collected = false;        // pickups: the player took it; the handle stands until removed
    std::map<int, int> doorLocks;  // vehicles: door index -> lock status
    // Vehicles: engine and body health (1000 new; the game calls an engine below 1 broken) and
    // the wreck the game reports dead.
    float engineHealth = 1000.0f;
    float bodyHealth = 1000.0f;
    bool wrecked = false;
    // Attached to another entity: it moves with that one, at the offset in its frame.
    int attachedTo = 0;
    Vec3 attachOffset;
    int attachBone = 0;
    // Let go by the script (no longer needed): the game may remove it when it likes.
    bool released = false;
    // The ScriptState in which the plug-in created it, -1 for what the game or a scenario made.
    int createdInState = -1;
    std::set<int> openDoors;           // vehicles: the doors standing open
    bool collectionPrevented = false;  // pickups and portable pickups: the player cannot take it
};

struct Blip {
    Vec3 position;
    int entity = 0;
    int sprite = 1;
    int colour = 0;
    std::string nameLabel;
    int display = 2;
    bool route = false;
    int alpha = 255;
    float scale = 1.0f;
    int flashMs = 0;            // flashes for this long after it was asked to
    std::string nameText;       // a literal name (nameLabel holds a label name)
    float radius = 0;           // a radius blip's radius in metres, 0 for any other (zone_blips.cpp)
    bool longDistance = false;  // drawn at long distance (zone_blips.cpp)
    int createdInState = -1;    // as for entities
};

struct Door {
    std::uint32_t model = 0;
    Vec3 position;
    int locked = 0;
    float openRatio = 0;
};

struct Fade {
    bool towardsOut = false;   // the last fade asked for was a fade out
    std::int32_t endMs = 0;    // game time at which the last fade completes
    std::int32_t startMs = 0;  // and at which it began
};

struct Movie {
    std::string name;
    int loadedFrame = 0;  // the frame from which the movie reports loaded
    bool released = false;
    int fullScreenDraws = 0;
    int fullScreenFrame = -1;  // the frame it was last drawn over the whole screen
};

struct TextureDictionary {
    int loadedFrame = 0;  // the frame from which the dictionary reports loaded
};

struct World {
    int playerPed = 0;
    std::map<int, Entity> entities;
    // The next handle of each entity kind (in EntityKind order), each from its own range.
    int nextEntity[4] = {firstHandle(HandleKind::Ped), firstHandle(HandleKind::Vehicle),
                         firstHandle(HandleKind::Object), firstHandle(HandleKind::Pickup)};

    std::map<int, Blip> blips;
    int nextBlip = firstHandle(HandleKind::Blip);

    std::vector<Door> doors;
    Fade fade;

    std::map<int, Movie> movies;
    int nextMovie = 1;
    MovieCalls movieCalls;

    std::map<std::string, TextureDictionary> textureDictionaries;
    // Texture dictionaries and movies a game update took away: requests for them never load.
    std::set<std::string> removedTextureDictionaries;
    std::set<std::string> removedMovies;
    // Frames a requested asset takes to load.
    int loadDelayFrames = 2;

    bool scriptCanBePaused = true;
    int pausableCalls = 0;

    Streaming streaming;
    PlayerState playerState;
    std::vector<RoadNode> roadNodes;

    // Game text labels by the hash of their lower-cased name.
    std::unordered_map<std::uint32_t, std::string> labels;
    // A game with all its texts (the fault sweep's): every label the plug-in asks for has a text
    // ("text 0x6D96BA1F") but those in removedLabels; labelsAsked holds the frame each label was
    // first asked for in.
    bool everyLabelHasText = false;
    std::set<std::uint32_t> removedLabels;
    std::map<std::uint32_t, int> labelsAsked;
    // Labels the plug-in asked for that the game has no text for, in the order first asked: by
    // name (answered "NULL") and by hash (the text routine answered null; the plug-in shows "?").
    struct MissingLabelName {
        std::string name;
        int lastAskedFrame = 0;
    };
    struct MissingLabelHash {
        std::uint32_t hash = 0;
        int lastAskedFrame = 0;
    };
    std::vector<MissingLabelName> missingLabelNames;
    std::vector<MissingLabelHash> missingLabelHashes;

    // The text command being filled (between its begin and end native).
    std::optional<ScreenText> openText;
    // The style for the next screen text, and the script drawing alignment in force.
    TextStyle textStyle;
    DrawAlignment alignment;

    PhoneWorld phone;
    ParticleEffects particleEffects;

    // Trains: whether the game runs random ones, and how often all of them were deleted.
    bool randomTrains = true;
    int trainDeletions = 0;
    // The vehicle the player sat in last (kept after leaving it).
    int lastPlayerVehicle = 0;
};

World& world();

// The game's one-at-a-time hash of a name, lower-cased first.
std::uint32_t labelHash(const std::string& name);
// A model or hash as reports and faults name it: 0x and eight hex digits.
std::string hex32(std::uint32_t value);
void addLabel(const std::string& name, const std::string& text);
// The label's text, or null when the game has no such label.
const std::string* findLabel(std::uint32_t hash);

// The handle kind of an entity kind.
HandleKind handleKindOf(EntityKind kind);
// What the game answers for a label name it has no text for (and what the player would read).
inline constexpr const char* kMissingLabelText = "NULL";
// How the simulator shows a missing text, in the transcript, the pictures and the expect lines:
// "<missing text NAME>" (NAME the label's name, or its hash as 0x6D96BA1F), so no expect line can
// take it for a real text. A label asked for by name is noted as missing; so is a hash the text
// routine has no text for.
std::string missingTextMark(const std::string& nameOrHash);
std::string missingLabelByName(const std::string& name);
std::string missingLabelByHash(std::uint32_t hash);
void noteMissingLabelHash(std::uint32_t hash);
// A literal text the plug-in composed, as the simulator shows it: a "NULL" standing as a word
// while a label name had no text, and a "?" standing alone while a hashed label had none, are
// those missing texts: "<missing text NAME>" when one such label was asked for in this frame, or
// only one so far; "<missing text>" otherwise (the log's line names each). Any other text is
// shown as it is.
std::string shownText(const std::string& literal);
int createEntity(EntityKind kind, std::uint32_t model, Vec3 position, float heading = 0);
// The game has no number for how far the script has got; the harness that runs the plug-in tells
// the world how to learn it (the state the script is in now, and the states a mission runs in), so
// that what the script makes can be stamped with the state it was made in and the end-of-session
// rules know a mission from the premises. Until told, the script is in state 0 and no state is a
// mission's.
struct ScriptProgress {
    std::function<int()> stateNow;
    std::function<bool(int)> isMissionState;
};
void tellScriptProgress(ScriptProgress progress);
const ScriptProgress& scriptProgress();
// The script's state now, as the harness tells it: the one an entity or blip is stamped with.
int scriptStateNow();
Entity* findEntity(int handle);
// Straight-line distance between two points, in metres.
float distanceBetween(const Vec3& a, const Vec3& b);
// The vehicle is a wreck, as the game leaves one that burnt out.
void wreckVehicle(Entity& vehicle);
Entity& player();
// Moves a vehicle (turned to `heading` when given), with the peds sitting in it and whatever is
// attached to it.
void placeVehicle(int vehicle, Vec3 at, const float* heading = nullptr);
// Puts the ped in the vehicle's seat (-1 the driver's).
void seatPed(int ped, int vehicle, int seat);
// The entity is still held by the script: made by it or marked as its mission entity, and not
// let go since (a pickup the player took is the game's).
bool heldByScript(const Entity& e);
// Where the blip stands: on its entity while that exists, else where it was put.
Vec3 blipPosition(const Blip& b);

// Puts the game's own doors into a fresh world (natives/doors.cpp).
void addWorldDoors();
// The world door closest to the point, no farther than `within` metres; null when none is.
Door* doorNear(const Vec3& point, float within);

bool screenFadedOut();
bool screenFadedIn();
bool screenFadingOut();
bool screenFadingIn();

}  // namespace sim
