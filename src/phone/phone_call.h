// The contact's incoming call: the player character's own phone raised into view with a call
// screen, ringing, answered or declined with the phone controls, the result reported to the
// caller's handler, and the phone lowered and shut down again. Also the life of the conversation
// played during the call: started here, noticed when the game reports it over, then hung up.
//
// While a call is on screen the plug-in drives the phone movie itself: it keeps two of the game's
// phone scripts terminated, disables the phone-select control for the game and reads it itself,
// and afterwards restarts the game's phone script. Putting the phone away takes a few frames; it
// is done one step a frame, so the rest of every frame (a mission's rows, markers and controls)
// runs meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/asset_loading.h"
#include "host/timer.h"
#include "host/vector3.h"
#include "phone/dialogue_data.h"

namespace bm {

// How a call ended for its caller (the numbers are the handler's argument).
enum CallResult : int {
    kCallAnswered = 0,
    kCallDeclined = 1,  // declined while ringing
    kCallHungUp = 2,    // hung up while connected
};

// Run with the call's result.
using CallResultHandler = std::function<void(CallResult)>;
// Run when the tracked conversation has ended.
using ConversationFinishedAction = std::function<void()>;

// Where the call is.
enum class CallPhase : std::int32_t { Idle, Ringing, Connected, HangingUp };
// What the phone in the hand is doing.
enum class PhoneMotion : std::int32_t { Still, Raising, Lowering };
// What the call screen says under the caller's name.
enum class CallScreen : std::int32_t { Incoming, Connected };

// Putting the phone away, one step a frame: the screen shut down (once the movie asked for it has
// loaded), the next frame the phone taken from the hand and the game's phone script terminated,
// the frame after that the script started again (once it has loaded), and 100 ms later the phone
// controls given back. A put-away asked for while one runs follows it.
struct PhonePutAway {
    std::int32_t step = 0;  // 0 idle; the steps are phone_call.cpp's
    std::int32_t queued = 0;
    bool releaseCallMovie = false;  // the call's movie is let go once the last put-away has run
    std::int32_t shutdownMovie = -1;
    AssetWait movieWait{"Movie", ""};
    Timer mark;
};

// The game's phone script started as the game starts its scripts: requested, started once loaded
// (asked once a frame, for at most kPhoneScriptLoadLimitMs of game time), then let go.
struct PhoneScriptStart {
    bool requested = false;  // a request is held
    Timer since;
    // It did not load or start at a call's end: the put-aways after it leave it until the next
    // call's end.
    bool leftUntilNextCall = false;
    bool loggedNotLoaded = false;
    bool loggedNotStarted = false;
};

inline constexpr std::int32_t kPhoneScriptLoadLimitMs = 2000;

struct PhoneCall {
    bool callActive = false;  // set by startIncomingCall, cleared when the lowering has finished
    CallPhase callPhase = CallPhase::Idle;
    std::optional<CallResult> callResult;  // waiting for the handler at the hang-up's end (declined or hung up)
    bool suppressCallResult = false;       // the waiting result is dropped instead of delivered
    PhoneMotion phoneMotion = PhoneMotion::Still;
    std::int32_t motionStart = 0;
    std::int32_t motionDuration = 350;  // 250 from the first hang-up on
    std::int32_t phoneMovie = -1;
    bool phoneMovieLoaded = false;  // the call's movie loaded: only then does it take calls and draws
    std::string callerName;
    std::string callerPicture;  // texture dictionary of the caller's picture
    std::string ringtoneName;
    std::string phoneSoundSet;
    CallResultHandler handler = [](CallResult) {};
    Transform raisedPose;
    Transform loweredPose;
    PhonePutAway putAway;
    PhoneScriptStart scriptStart;
};

struct ConversationTracking {
    bool conversationActive = false;
    ConversationFinishedAction finishedAction = [] {};
    Conversation currentConversation;
};

PhoneCall& phoneCall();
extern ConversationTracking* const conversationTrackingRecord;  // a view into the plug-in's state, read inline
inline ConversationTracking& conversationTracking() { return *conversationTrackingRecord; }
void resetPhoneCall();

// The game's hash of its phone script (one-at-a-time over the lower-cased name).
std::uint32_t phoneScriptHash();

// Starts ringing with the caller's picture (a loaded texture dictionary) and name. Yields while
// the phone movie loads (and while the last call's phone is still being put away).
void startIncomingCall(const std::string& picture, const std::string& name, CallResultHandler handler);
// Once per frame, before checkConversationEnd: the next step of putting the phone away, and of
// starting the game's phone script.
void updatePhonePutAway();
// No call on screen and the last one's phone put away (its movie let go, the phone script's
// request let go).
bool phonePutAway();
// Once per frame, right after checkConversationEnd.
void updatePhoneCall();
// Begins lowering the phone and putting it away. Also safe while no call is on screen.
void hangUpCall();
// Begins putting the phone away (shut down, taken from the hand, the game's phone script
// restarted): over the next frames, two frames and 100 ms at the least.
void closePhone();
// Picks ringtone and sound set by the player character, requests that character's phone movie
// and returns its handle once loaded (or once the wait for it gave up; `loaded` says which).
// Yields.
std::int32_t requestPhoneMovie(bool* loaded = nullptr);
// The same, the handle written to `held` as soon as the game gives it, before the wait: a fault in
// the wait still leaves it to be let go.
std::int32_t requestPhoneMovie(std::int32_t& held, bool* loaded = nullptr);
void startPhoneMotion(PhoneMotion motion);
void showCallScreen(CallScreen status, const std::string& name, const std::string& picture);
void updatePhoneClock();

// Plays the conversation as the tracked one; the action runs when it has ended. Yields while its
// text block loads.
void playConversation(const Conversation& conversation, ConversationFinishedAction action);
// Plays it without tracking: the phone is not involved and the action is not used.
void playConversationUntracked(const Conversation& conversation, ConversationFinishedAction action = {});
// Once per frame, first thing: ends the tracked conversation once the game reports it over.
void checkConversationEnd();
// Ends the tracked conversation and hangs up (without a result); the phone is put away over the
// frames after.
void endConversation();

}  // namespace bm
