// The phone and dialogue side of the simulated game: the game's own scripts, the additional
// text slots and their text blocks, the scripted conversation, music events and the ringtone
// (frontend sounds and audio flags are in frontend.h), the phone in the player's hand, the clock
// and the game's random draws. Part of World, so resetWorld() puts it back to its start.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// A game script by name: how many threads run it, and how often it was started and terminated.
// A script starts only once loaded: one that runs is, and one terminated that nobody requests is
// not; a request loads it in the frame after (unless the game no longer has it), and it stays
// loaded while requested or running.
struct GameScript {
    int threads = 0;
    int starts = 0;
    int terminations = 0;
    int stackSize = 0;  // of the last start
    bool loaded = false;
    bool requested = false;  // a request is held (REQUEST_SCRIPT, not yet let go)
    int requestFrame = 0;
    int requests = 0;
    bool neverLoads = false;    // the game no longer has it (a scenario's `missing script`)
    bool refusesStart = false;  // the game has no thread free for it: a start answers 0
};

// A text block the game can load into an additional text slot, with the labels it holds.
struct TextBlock {
    std::vector<std::pair<std::string, std::string>> labels;
};

// The text blocks of the game: the contact's conversation block with every conversation of the
// contact (three lines each).
std::map<std::string, TextBlock> gameTextBlocks();

struct TextSlot {
    std::string block;
    int requestFrame = 0;
    bool loaded = false;  // finishes loading in the first frame after the request
};

struct ConversationLine {
    int speaker = 0;
    std::string audio;
    std::string subtitle;
    int listener = 0;
    int volume = 0;
    bool single = false;  // the sixth argument
    int flags[7] = {};    // the last seven arguments
};

struct ConversationSpeaker {
    int ped = 0;
    std::string voice;
};

// The conversation being built, and the one that was started from it.
struct ScriptedConversation {
    bool building = false;
    std::vector<ConversationLine> lines;
    std::map<int, ConversationSpeaker> speakers;
    bool controlledByAnim = false;
    bool placeholder = false;

    bool started = false;
    bool stopped = false;
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;  // the conversation ends by itself at this game time
    int startedLines = 0;
    bool startArgs[4] = {};
};

// Game time a started conversation plays per line before it ends by itself.
inline constexpr int kConversationLineMs = 2000;

struct Ringtone {
    bool playing = false;
    std::string name;
    int ped = 0;
};

struct PhoneInHand {
    int phoneType = -1;  // -1: no phone in the hand
    float position[3] = {};
    float rotation[3] = {};
    bool hiDef = true;      // the display flag of the phone poses
    float safeZone = 1.0f;  // the screen scale factor of the phone poses
    int renderTargetCalls = 0;
    int drawnMovie = 0;   // the movie last drawn as the phone screen
    int drawnFrame = -1;  // and the frame it was drawn in
};

struct GameClock {
    int hour = 12;
    int minute = 0;
    int dayOfWeek = 1;
};

// A game script running (and so loaded) from the start.
inline GameScript runningGameScript() {
    GameScript script;
    script.threads = 1;
    script.loaded = true;
    return script;
}

struct PhoneWorld {
    // By lower-cased name. The game keeps its phone script running from the start.
    std::map<std::string, GameScript> scripts = {{"cellphone_controller", runningGameScript()}};
    std::map<std::string, TextBlock> textBlocks = gameTextBlocks();
    std::map<int, TextSlot> textSlots;
    // Blocks a game update took away: a request for one never loads.
    std::set<std::string> removedTextBlocks;
    std::string substring;  // the last substring handed out
    ScriptedConversation conversation;

    std::vector<std::string> musicEvents;
    Ringtone ringtone;

    PhoneInHand handset;
    GameClock clock;

    // Results of the game's integer draws, used in order; when empty a draw gives its lower bound.
    std::deque<int> randomDraws;
};

// Adds a conversation of `lines` lines (the labels the game's text block holds for one) under
// `root` to text block `block`; a block already loaded into a slot gets its labels at once.
void addConversationToTextBlock(const std::string& block, const std::string& root, int lines);
// Adds (or replaces) a text block the game can load into a text slot.
void addTextBlock(const std::string& name, std::vector<std::pair<std::string, std::string>> labels);
// A game script the game runs on its own (the phone scripts run from the start).
void setScriptThreads(const std::string& name, int threads);
GameScript& gameScript(const std::string& name);
// True while the started conversation is still playing.
bool conversationOngoing();

}  // namespace sim
