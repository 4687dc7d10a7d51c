#include "phone/phone_call.h"

#include <exception>

#include "host/asset_loading.h"
#include "host/enciphered_text.h"
#include "host/game_utilities.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/log.h"
#include "host/script_hook.h"
#include "host/timer.h"
#include "ui/movie_call.h"

namespace bm {
namespace {

constexpr int kPhoneScriptStack = 1424;
constexpr int kControlGroup = 2;
// Disabled for the game during a call, so it has to be read with the native for disabled controls.
constexpr int kSelectControl = 176;
constexpr int kBackControl = 177;

// The game's phone script, restarted after every call.
const std::string& phoneScriptName() { return BM_TEXT("cellphone_controller"); }
// The game scripts that would draw or drive the phone themselves; kept terminated during a call.
const std::string& phoneHandScriptName() { return BM_TEXT("cellphone_flashhand"); }
const std::string& contactsAppScriptName() { return BM_TEXT("appcontacts"); }

// Computed once when the plug-in loads.
const std::uint32_t kPhoneScriptHash = labelNameHash(phoneScriptName().c_str());

// The phone of each player character.
struct PhoneAppearance {
    std::uint32_t model;
    // Passed to CREATE_MOBILE_PHONE, a number of its own that does not follow the row order.
    std::int32_t phoneType;
    const char* ringtone;
    // Holds the "Hang_Up" sound that hangUpCall plays.
    const char* soundSet;
    const char* movie;
};

// The first row is also the fallback in playerAppearance, so moving it changes the phone of every
// unlisted character.
constexpr PhoneAppearance kAppearances[] = {
    {0x0D7114C9u, 0, "PHONE_GENERIC_RING_01", "Phone_SoundSet_Michael", "cellphone_ifruit"},
    {0x9B22DBAFu, 2, "PHONE_GENERIC_RING_02", "Phone_SoundSet_Franklin", "cellphone_badger"},
    {0x9B810FA2u, 1, "PHONE_GENERIC_RING_03", "Phone_SoundSet_Trevor", "cellphone_facade"},
};

// Any other character gets the first row.
const PhoneAppearance& playerAppearance() {
    const int ped = invoke<int>(native::PLAYER_PED_ID);
    const std::uint32_t model = invoke<std::uint32_t>(native::GET_ENTITY_MODEL, ped);
    for (const PhoneAppearance& row : kAppearances) {
        if (row.model == model) return row;
    }
    return kAppearances[0];
}

int playerPed() { return invoke<int>(native::PLAYER_PED_ID); }

// Picks one of two coordinate sets by screen type and scales x and y, but not z, by the safe zone.
// With a safe zone of 0.9 the raised high-definition position 117.2, -53.3 becomes 105.48, -47.97.
Transform pose(float hiDefX, float hiDefY, float hiDefZ, float x, float y, float z, float rotationY) {
    const bool hiDef = invoke<bool>(native::GET_IS_HIDEF);
    const float scale = invoke<float>(native::GET_SAFE_ZONE_SIZE);
    if (hiDef) return Transform(scale * hiDefX, scale * hiDefY, hiDefZ, -90.0f, rotationY, 0.0f);
    return Transform(scale * x, scale * y, z, -90.0f, rotationY, 0.0f);
}

void setPhonePosition(const Vector3& p) { invoke(native::SET_MOBILE_PHONE_POSITION, p.x, p.y, p.z); }
void setPhoneRotation(const Vector3& r) { invoke(native::SET_MOBILE_PHONE_ROTATION, r.x, r.y, r.z, 0); }

// f is not clamped: values above 1 go past the target, which the overshoot of the raising motion
// relies on.
Vector3 lerp(const Vector3& from, const Vector3& to, float f) {
    return Vector3(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f);
}

// Replaces the two keys set while ringing: the one numbered 2 loses its label and the one numbered
// 3 changes from CELL_204 to CELL_202.
void showAnsweredSoftKeys(int movie) {
    callMovieMethod(movie, "SET_SOFT_KEYS",
                    {2.0f, 0.0f, 1.0f, -1.0f, -1.0f, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0},
                     std::int32_t{0}});
    callMovieMethod(movie, "SET_SOFT_KEYS", {3.0f, 1.0f, 6.0f, -1.0f, -1.0f, "CELL_202"});
}

// The handler is copied first: it may start a new call, which replaces the stored one.
void runHandler(CallResult result) {
    const CallResultHandler handler = phoneCall().handler;
    if (handler) handler(result);
}

void updatePhoneMotion(PhoneCall& call) {
    const float t = static_cast<float>(gameTimer() - call.motionStart) / static_cast<float>(call.motionDuration);
    if (call.phoneMotion == PhoneMotion::Raising) {
        // Ease-out with overshoot: f(0) = 0, f(1) = 1.
        const float u = t - 1.0f;
        const float f = 1.0f + u * u * (1.670158f * u + 0.670158f);
        setPhonePosition(lerp(call.loweredPose.position, call.raisedPose.position, f));
        const Vector3& r = call.raisedPose.rotation;
        setPhoneRotation(Vector3(r.x * (2.0f - f), r.y * (2.0f - f), r.z * (2.0f - f)));
    } else {
        setPhonePosition(lerp(call.raisedPose.position, call.loweredPose.position, t));
    }
    if (t > 0.99f) {
        const Transform& end = call.phoneMotion == PhoneMotion::Raising ? call.raisedPose : call.loweredPose;
        setPhonePosition(end.position);
        setPhoneRotation(end.rotation);
        call.phoneMotion = PhoneMotion::Still;
    }
}

// The steps of putting the phone away (PhonePutAway::step).
enum PutAwayStep : std::int32_t {
    kPutAwayIdle = 0,
    kBeginNextFrame,    // asked for a frame after the hang-up's end
    kShutDownScreen,    // waiting for the movie asked for to shut the screen down
    kTakePhone,         // the frame after: the phone out of the hand, the phone script terminated
    kRestartScript,     // the frame after that: the phone script requested and started once loaded
    kAwaitScript,       // waiting for it to load
    kGiveControlsBack,  // 100 ms after the start
};

constexpr std::int32_t kControlsBackAfterMs = 100;

// Runs each call, every one also after a fault in one before it, and throws the first fault again
// once all have run: the frame still ends in the fault, and nothing the step owes is left undone.
template <class... Calls>
void eachOnItsOwn(const Calls&... calls) {
    std::exception_ptr first;
    const auto run = [&first](const auto& call) {
        try {
            call();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    (run(calls), ...);
    if (first) std::rethrow_exception(first);
}

// Starts the phone script once its request has loaded, or lets the request go once the wait for
// it is over. True when the attempt is over; `started` says how it ended. A script that runs
// already is not started again: a fault may have come after an earlier start and before its
// release, or have kept the put-away from terminating it, and the game would run two phone scripts.
bool tryPhoneScriptStart(PhoneScriptStart& s, bool* started = nullptr) {
    if (started) *started = false;
    if (!s.requested) return true;
    if (invoke<bool>(native::HAS_SCRIPT_LOADED, phoneScriptName())) {
        const bool running =
            invoke<int>(native::GET_NUMBER_OF_THREADS_RUNNING_THE_SCRIPT_WITH_THIS_HASH, kPhoneScriptHash) > 0;
        const int thread = running ? 0 : invoke<int>(native::START_NEW_SCRIPT, phoneScriptName(), kPhoneScriptStack);
        invoke(native::SET_SCRIPT_AS_NO_LONGER_NEEDED, phoneScriptName());
        s.requested = false;
        if (!running && thread == 0 && !s.loggedNotStarted) {
            logLine("Game script %s did not start: the phone is restarted again after the next call",
                    phoneScriptName().c_str());
            s.loggedNotStarted = true;
        }
        if (started) *started = running || thread != 0;
        return true;
    }
    if (elapsed(s.since) < kPhoneScriptLoadLimitMs) return false;
    invoke(native::SET_SCRIPT_AS_NO_LONGER_NEEDED, phoneScriptName());
    s.requested = false;
    if (!s.loggedNotLoaded) {
        logLine("Game script %s did not load within %d s: the phone is restarted again after the next call",
                phoneScriptName().c_str(), kPhoneScriptLoadLimitMs / 1000);
        s.loggedNotLoaded = true;
    }
    return true;
}

// Requests the phone script (unless a request is held already) and starts it if it has loaded.
bool beginPhoneScriptStart(PhoneScriptStart& s, bool* started = nullptr) {
    if (!s.requested) {
        invoke(native::REQUEST_SCRIPT, phoneScriptName());
        s.requested = true;
        startTimer(s.since);
    }
    return tryPhoneScriptStart(s, started);
}

// The screen shut down once the movie asked for it has loaded (or the wait for it gave up).
//
// Each step moves on before it makes its calls: a fault in one of them ends the step as it ends
// the frame, and the put-away goes on from the next step instead of making the calls again.
void shutDownScreenWhenLoaded(PhonePutAway& p) {
    if (invoke<bool>(native::HAS_SCALEFORM_MOVIE_LOADED, p.shutdownMovie)) {
        p.step = kTakePhone;
        invoke(native::CALL_SCALEFORM_MOVIE_METHOD, p.shutdownMovie, "SHUTDOWN_MOVIE");
        invoke(native::END_SCALEFORM_MOVIE_METHOD);
    } else if (!p.movieWait.goOn()) {
        p.step = kTakePhone;
    }
}

// The movie asked for to shut the screen down, let go and then forgotten (none held: nothing to
// do); a release cut short by a fault keeps it for the next step to let go.
void releaseShutdownMovie(PhonePutAway& p) {
    if (p.shutdownMovie == -1) return;
    MovieHandle shutdown{p.shutdownMovie, false};
    releaseMovie(shutdown);
    p.shutdownMovie = -1;
}

// A fresh request of the character's movie (the call's own is not changed) to shut the screen down.
void beginPutAway(PhoneCall& call) {
    PhonePutAway& p = call.putAway;
    const PhoneAppearance& row = playerAppearance();
    call.ringtoneName = row.ringtone;
    call.phoneSoundSet = row.soundSet;
    p.shutdownMovie = invoke<int>(native::REQUEST_SCALEFORM_MOVIE, row.movie);
    p.movieWait = AssetWait("Movie", row.movie);
    p.step = kShutDownScreen;
    shutDownScreenWhenLoaded(p);
}

// Running, or with something left to do after the last step (a put-away queued, the call's movie
// to let go).
bool putAwayRunning(const PhonePutAway& p) { return p.step != kPutAwayIdle || p.queued > 0 || p.releaseCallMovie; }

void finishPutAway(PhoneCall& call) {
    PhonePutAway& p = call.putAway;
    p.step = kPutAwayIdle;
    if (p.queued > 0) {
        --p.queued;
        beginPutAway(call);
        return;
    }
    // The call's movie is kept until the phone is away, then let go.
    if (p.releaseCallMovie) {
        p.releaseCallMovie = false;
        if (call.phoneMovie != -1 && !call.callActive) {
            MovieHandle movie{call.phoneMovie, false};
            releaseMovie(movie);
            call.phoneMovie = -1;
            call.phoneMovieLoaded = false;
        }
    }
}

void stepPutAway(PhoneCall& call) {
    PhonePutAway& p = call.putAway;
    switch (p.step) {
        case kBeginNextFrame:
            beginPutAway(call);
            break;
        case kShutDownScreen:
            shutDownScreenWhenLoaded(p);
            break;
        case kTakePhone: {
            p.step = kRestartScript;
            // The movie asked for only to shut the phone down is let go again.
            // Each runs even when one before it faults; a release cut short keeps the movie for the
            // next step to let go.
            eachOnItsOwn([] { invoke(native::DESTROY_MOBILE_PHONE); }, [&p] { releaseShutdownMovie(p); },
                         [] { invoke(native::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME, phoneScriptName()); });
            break;
        }
        case kRestartScript:
        case kAwaitScript: {
            // A step before cut short by a fault may still hold the movie it shut the screen with.
            releaseShutdownMovie(p);
            PhoneScriptStart& s = call.scriptStart;
            p.step = kAwaitScript;
            bool started = true;
            // Requested unless a request is held: also when a fault kept the last frame's request
            // from being made, or came once the attempt was over and before the step moved on.
            const bool over = s.leftUntilNextCall || beginPhoneScriptStart(s, &started);
            if (!over) break;
            if (!started) s.leftUntilNextCall = true;
            startTimer(p.mark);
            p.step = kGiveControlsBack;
            break;
        }
        case kGiveControlsBack:
            if (elapsed(p.mark) < kControlsBackAfterMs) break;
            p.step = kPutAwayIdle;
            invoke(native::ENABLE_CONTROL_ACTION, kControlGroup, 27, false);
            invoke(native::ENABLE_CONTROL_ACTION, kControlGroup, kSelectControl, false);
            finishPutAway(call);
            break;
        default:
            break;
    }
}

// Puts the phone away now, frame by frame, as a call start must before it gives the player a
// phone of its own (a put-away running on would take that one out of the hand).
void finishPutAwayNow(PhoneCall& call) {
    while (putAwayRunning(call.putAway)) {
        shv::scriptWait(0);
        if (call.putAway.step != kPutAwayIdle) {
            stepPutAway(call);
        } else {
            finishPutAway(call);
        }
    }
}

void endOfHangUp(PhoneCall& call) {
    call.callActive = false;
    call.callPhase = CallPhase::Idle;
    if (call.callResult && !call.suppressCallResult) runHandler(*call.callResult);
    call.callResult.reset();
    call.suppressCallResult = false;
    // Put away again from the next frame on (after any put-away still running); the call's movie
    // goes once the last one has run.
    PhonePutAway& p = call.putAway;
    if (p.step == kPutAwayIdle) {
        p.step = kBeginNextFrame;
    } else {
        ++p.queued;
    }
    p.releaseCallMovie = true;
}

}  // namespace

// Assigns new values into the same two objects, so references to them stay valid. Only this record
// is reset; no game call is made for the phone, its movie or a conversation.
void resetPhoneCall() {
    phoneCall() = PhoneCall{};
    conversationTracking() = ConversationTracking{};
}

std::uint32_t phoneScriptHash() { return kPhoneScriptHash; }

void startIncomingCall(const std::string& picture, const std::string& name, CallResultHandler handler) {
    // A conversation still playing from an earlier call (one declined in the frame it was
    // answered) is ended first: its end would otherwise shut this call's phone down and hang it up.
    if (conversationTracking().conversationActive && !phoneCall().callActive) endConversation();
    PhoneCall& call = phoneCall();
    finishPutAwayNow(call);
    // The next call's end tries the phone script again, whatever became of it before.
    call.scriptStart.leftUntilNextCall = false;
    call.callerPicture = picture;
    call.callerName = name;
    call.callActive = true;
    call.callPhase = CallPhase::Ringing;
    call.handler = std::move(handler);
    // A phone script that is not running is started once it has loaded, from this frame on.
    if (invoke<int>(native::GET_NUMBER_OF_THREADS_RUNNING_THE_SCRIPT_WITH_THIS_HASH, kPhoneScriptHash) == 0) {
        beginPhoneScriptStart(call.scriptStart);
    }
    invoke(native::CREATE_MOBILE_PHONE, playerAppearance().phoneType);
    if (call.phoneMovie != -1) {
        // A call started over a running one: the old movie is let go before the new request.
        MovieHandle old{call.phoneMovie, false};
        releaseMovie(old);
        call.phoneMovie = -1;
        call.phoneMovieLoaded = false;
    }
    // Kept from the request on: a fault in the wait for it still leaves it to be let go.
    requestPhoneMovie(call.phoneMovie, &call.phoneMovieLoaded);

    if (call.phoneMovieLoaded) {
        callMovieMethod(call.phoneMovie, "SET_SLEEP_MODE", {0.0f});
        callMovieMethod(call.phoneMovie, "DISPLAY_VIEW", {1.0f});
        callMovieMethod(call.phoneMovie, "CELLPHONE_APP", {4.0f, "CALLSCREEN", 1.0f});
        callMovieMethod(call.phoneMovie, "SET_SOFT_KEYS", {2.0f, 1.0f, 5.0f, -1.0f, -1.0f, "CELL_203"});
        callMovieMethod(call.phoneMovie, "SET_SOFT_KEYS", {3.0f, 1.0f, 6.0f, -1.0f, -1.0f, "CELL_204"});
    }
    showCallScreen(CallScreen::Incoming, call.callerName, call.callerPicture);
    startPhoneMotion(PhoneMotion::Raising);
    invoke(native::PLAY_PED_RINGTONE, call.ringtoneName, playerPed(), true);
}

std::int32_t requestPhoneMovie(bool* loaded) {
    std::int32_t held = -1;
    return requestPhoneMovie(held, loaded);
}

std::int32_t requestPhoneMovie(std::int32_t& held, bool* loaded) {
    PhoneCall& call = phoneCall();
    const PhoneAppearance& row = playerAppearance();
    call.ringtoneName = row.ringtone;
    call.phoneSoundSet = row.soundSet;
    if (loaded) *loaded = false;
    held = invoke<int>(native::REQUEST_SCALEFORM_MOVIE, row.movie);
    const int movie = held;
    // One that never loads: the call goes on with nothing of the phone on screen.
    const bool ready = waitUntilLoaded(AssetWait("Movie", row.movie),
                                       [&] { return invoke<bool>(native::HAS_SCALEFORM_MOVIE_LOADED, movie); });
    if (loaded) *loaded = ready;
    return movie;
}

void startPhoneMotion(PhoneMotion motion) {
    PhoneCall& call = phoneCall();
    call.phoneMotion = motion;
    call.motionStart = gameTimer();
    call.loweredPose = pose(117.2f, -158.8f, -113.0f, 85.7f, -121.8f, -91.5f, -130.0f);
    call.raisedPose = pose(117.2f, -53.3f, -113.0f, 85.7f, -35.3f, -91.5f, 0.0f);
}

void showCallScreen(CallScreen status, const std::string& name, const std::string& picture) {
    if (!phoneCall().phoneMovieLoaded) return;
    const int movie = phoneCall().phoneMovie;
    invoke<bool>(native::BEGIN_SCALEFORM_MOVIE_METHOD, movie, "SET_DATA_SLOT");
    invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_INT, 4);
    invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_INT, 0);
    invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_INT, 3);
    invoke(native::BEGIN_TEXT_COMMAND_SCALEFORM_STRING, "STRING");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PHONE_NUMBER, name, -1);
    invoke(native::END_TEXT_COMMAND_SCALEFORM_STRING);
    invoke(native::BEGIN_TEXT_COMMAND_SCALEFORM_STRING, "CELL_2000");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, picture);
    invoke(native::END_TEXT_COMMAND_SCALEFORM_STRING);
    invoke(native::BEGIN_TEXT_COMMAND_SCALEFORM_STRING, status == CallScreen::Incoming ? "CELL_217" : "CELL_219");
    invoke(native::END_TEXT_COMMAND_SCALEFORM_STRING);
    invoke(native::END_SCALEFORM_MOVIE_METHOD);

    invoke<bool>(native::BEGIN_SCALEFORM_MOVIE_METHOD, movie, "DISPLAY_VIEW");
    invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_INT, 4);
    invoke(native::END_SCALEFORM_MOVIE_METHOD);
}

void updatePhoneClock() {
    const int hour = invoke<int>(native::GET_CLOCK_HOURS);
    const int minute = invoke<int>(native::GET_CLOCK_MINUTES);
    const float hours = invoke<float>(native::TO_FLOAT, hour);
    const float minutes = invoke<float>(native::TO_FLOAT, minute);
    static constexpr const char* kDayLabels[7] = {"CELL_920", "CELL_921", "CELL_922", "CELL_923",
                                                  "CELL_924", "CELL_925", "CELL_926"};
    const int day = invoke<int>(native::GET_CLOCK_DAY_OF_WEEK);
    // A day outside 0 to 6 would read past the table, so it gets a label of its own.
    const char* dayLabel = day >= 0 && day < 7 ? kDayLabels[day] : "CELL_206";
    if (!phoneCall().phoneMovieLoaded) return;
    callMovieMethod(phoneCall().phoneMovie, "SET_TITLEBAR_TIME",
                    {hours, minutes, -1.0f, -1.0f, -1.0f, dayLabel, std::int32_t{0}, std::int32_t{0}, std::int32_t{0},
                     std::int32_t{0}});
}

void updatePhoneCall() {
    PhoneCall& call = phoneCall();
    if (!call.callActive) return;
    invoke(native::DISABLE_CONTROL_ACTION, kControlGroup, kSelectControl, false);
    invoke(native::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME, phoneHandScriptName());
    invoke(native::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME, contactsAppScriptName());
    for (int component : {6, 7, 8, 9}) invoke(native::HIDE_HUD_COMPONENT_THIS_FRAME, component);
    invoke(native::SET_TEXT_RENDER_ID, false);
    updatePhoneClock();
    if (call.phoneMovieLoaded)
        invoke(native::DRAW_SCALEFORM_MOVIE, call.phoneMovie, 0.1f, 0.179f, 0.2f, 0.356f, 255, 255, 255, 255, 0);
    if (call.phoneMotion != PhoneMotion::Still) updatePhoneMotion(call);

    switch (call.callPhase) {
        case CallPhase::Ringing: {
            const bool answered = invoke<bool>(native::IS_DISABLED_CONTROL_JUST_PRESSED, kControlGroup, kSelectControl);
            // The back control is read in the same frame as the select control: the answer's
            // handler may wait frames for its conversation's text, and a back press made together
            // with the answer must still decline the call.
            const bool back = invoke<bool>(native::IS_CONTROL_JUST_PRESSED, kControlGroup, kBackControl);
            if (answered) {
                invoke(native::STOP_PED_RINGTONE, playerPed());
                runHandler(kCallAnswered);
                showCallScreen(CallScreen::Connected, call.callerName, call.callerPicture);
                if (call.phoneMovieLoaded) showAnsweredSoftKeys(call.phoneMovie);
                call.callPhase = CallPhase::Connected;
            }
            if (back) {
                call.callResult = kCallDeclined;
                hangUpCall();
            }
            break;
        }
        case CallPhase::Connected:
            if (invoke<bool>(native::IS_CONTROL_JUST_PRESSED, kControlGroup, kBackControl)) {
                call.callResult = kCallHungUp;
                hangUpCall();
            }
            break;
        case CallPhase::HangingUp:
            if (call.phoneMotion == PhoneMotion::Still) endOfHangUp(call);
            break;
        case CallPhase::Idle:
            break;
    }
}

void hangUpCall() {
    PhoneCall& call = phoneCall();
    call.callPhase = CallPhase::HangingUp;
    startPhoneMotion(PhoneMotion::Lowering);
    invoke(native::STOP_PED_RINGTONE, playerPed());
    call.motionDuration = 250;
    invoke(native::PLAY_SOUND_FRONTEND, -1, "Hang_Up", call.phoneSoundSet, true);
    closePhone();
}

void closePhone() {
    PhoneCall& call = phoneCall();
    if (call.putAway.step == kPutAwayIdle) {
        beginPutAway(call);
    } else {
        ++call.putAway.queued;
    }
}

void updatePhonePutAway() {
    PhoneCall& call = phoneCall();
    if (call.putAway.step != kPutAwayIdle) {
        stepPutAway(call);
    } else if (putAwayRunning(call.putAway)) {
        // A fault ended the last put-away's last step before it could go on to what follows it.
        finishPutAway(call);
    } else if (call.scriptStart.requested) {
        // The call start's own start of the phone script, waiting for it to load.
        tryPhoneScriptStart(call.scriptStart);
    }
}

bool phonePutAway() {
    const PhoneCall& call = phoneCall();
    return !call.callActive && call.phoneMovie == -1 && !putAwayRunning(call.putAway) && !call.scriptStart.requested;
}

void playConversation(const Conversation& conversation, ConversationFinishedAction action) {
    ConversationTracking& tracking = conversationTracking();
    // Set before the text block is known to load. If it does not, no conversation is running, so
    // the next checkConversationEnd ends the tracking and the action still runs.
    tracking.conversationActive = true;
    tracking.finishedAction = std::move(action);
    tracking.currentConversation = conversation;
    startConversation(conversation.voice, conversation.textBlock, conversation.root);
}

void playConversationUntracked(const Conversation& conversation, ConversationFinishedAction) {
    startConversation(conversation.voice, conversation.textBlock, conversation.root);
}

void checkConversationEnd() {
    // The game is asked whether any scripted conversation is running, not which one.
    if (conversationTracking().conversationActive && !invoke<bool>(native::IS_SCRIPTED_CONVERSATION_ONGOING)) {
        endConversation();
    }
}

void endConversation() {
    closePhone();
    invoke<int>(native::STOP_SCRIPTED_CONVERSATION, false);
    ConversationTracking& tracking = conversationTracking();
    tracking.conversationActive = false;
    const ConversationFinishedAction action = tracking.finishedAction;
    if (action) action();
    PhoneCall& call = phoneCall();
    if (call.callActive && call.phoneMotion != PhoneMotion::Lowering) {
        call.suppressCallResult = true;
        call.callResult.reset();
        hangUpCall();
    }
    conversationTracking().currentConversation = Conversation{};
}

}  // namespace bm
