// The hostile peds of a running mission: armed guards placed at a site and attacker vehicles that
// come after the player. One instance for the whole program, owned by the running mission's record;
// the mission steps begin it, fill it, and the mission clean-up clears it. Its update runs every
// frame after the state's step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/timer.h"
#include "host/vector3.h"

namespace bm {

// Why the site went hostile, or is about to: the first thing a guard noticed (a body seen
// outranks the player seen, and keeps every guard reacting), or the reaction delay that ran out
// with nothing noticed before.
enum class AlertReason : std::uint8_t { kNone, kSawPlayer, kSawBody, kAfterDelay };

// The radar blip of one managed ped: visible near the player, or for a while after the ped shot.
struct EnemyBlip {
    std::int32_t blip = 0;
    std::int32_t entity = 0;
    float visibleRange = 0.0f;  // metres within which the blip is fully visible
    std::int32_t colour = 1;
    float fadeWidth = 10.0f;  // metres over which it fades out beyond visibleRange
    bool active = false;
    std::optional<std::string> name;  // none: the blip keeps the game's name
    std::int32_t sprite = 0;
    std::int32_t lastFrame = -1;  // frame in which a vehicle group drove this blip
    bool shooting = false;
    std::int32_t shotTime = 0;  // game ms of the last shot seen
    double holdTime = 3000.0;   // ms at full alpha after a shot
    double fadeTime = 1500.0;   // ms of fading after the hold
    // The alpha last sent to the blip, -1 when it must be sent again (nothing sent yet, or the
    // blip was changed otherwise since): the same alpha is not sent every frame.
    std::int32_t sentAlpha = -1;
};

struct ManagedPed {
    float seeingRange = 0.0f;  // also the radius in which it informs friends
    float visualCentreAngle = 0.0f;
    std::int32_t ped = 0;
    EnemyBlip blip;
    std::int32_t vehicleGroup = -1;  // index in attackerVehicles, or -1
    std::int32_t blipSprite = 0;
    bool reactsToBodies = true;
    bool released = false;  // no longer controlled (dead, vanished or cleaned up)
    bool active = false;
    float cleanupRange = 0.0f;    // used while useOwnRanges is set
    bool keptAtAnyRange = false;  // the mission's target: never released for its distance
    bool suspicious = false;
    std::int32_t suspicionStart = 0;
    std::int32_t reactionDelay = 1500;
    std::int32_t index = 0;
    // The square of the distance within which the ped can notice anyone (the seeing range it was
    // given, or its all-round range if that is larger), with its margin, worked out once: infinite
    // for a ped given no seeing range, so every sight test is asked.
    float reachSquared = std::numeric_limits<float>::infinity();
    // What the game answered about the ped in one update (by the update's number), so that no
    // question is asked twice in a frame; and the update that released it: a ped released in an
    // earlier update takes no part in the per-frame steps any more.
    std::uint32_t existsIn = 0;
    bool existsNow = false;
    std::uint32_t injuredIn = 0;
    bool injuredNow = false;  // dead or hurt beyond fighting: what a guard that sees it takes for a body
    std::uint32_t aliveIn = 0;
    bool livingNow = false;  // exists with health above 0
    std::uint32_t positionIn = 0;
    GameVector positionNow;
    float distanceNow = 0.0f;  // from the player, with the position
    std::uint32_t vehicleIn = 0;
    int vehicleNow = 0;  // the vehicle it sits in
    std::uint32_t releasedIn = 0;
};

// What one hostile ped is made of. The defaults are those of a mission guard.
struct PedSetup {
    std::uint32_t model = 0;
    Vector3 position;
    float heading = 0.0f;
    std::uint32_t weapon = 0;       // given after the default weapon, and held
    float seeingRange = 40.0f;      // also the radius in which it informs friends
    std::int32_t blipSprite = 270;  // -1: the blip keeps the game's sprite
    // None: the blip has no name; a name holding '_' is a text-file label.
    std::optional<std::string> blipName;
    float visualCentre = 15.0f;
    float cleanupRange = 450.0f;                  // 0 or less: the seeing range plus 150
    bool defaultWeapon = true;                    // also armed with the default weapon (given first)
    std::int32_t reactionDelay = 1500;            // ms a suspicious ped waits before it alerts the site
    std::function<void(std::int32_t)> onCreated;  // given the ped's handle once it is set up
};

// A mission's guards: one ped of `ped` at each placement (its position and heading), in order.
// Each guard, once made, is given the firing pattern and the armour, then `afterEach`, then
// hidden until the player comes close; once all stand, every ped of the site stands guard.
struct GuardSetup {
    PedSetup ped;
    std::uint32_t firingPattern = 0;  // 0: none set
    std::int32_t armour = 0;          // 0: none set
    bool hideUntilClose = false;
    bool standGuard = false;
    // Before each guard is made, with its index in the placements: may change its setup (the
    // position and heading are already the placement's).
    std::function<void(std::size_t, PedSetup&)> beforeEach;
    // After each guard is set up: its index in the placements and in `peds`.
    std::function<void(std::size_t, std::int32_t)> afterEach;
};

// The armed guards of a site: armoured, with the weapon and firing pattern, hidden until the
// player comes close.
inline GuardSetup armedSiteGuards(std::uint32_t model, std::uint32_t weapon, std::uint32_t firingPattern) {
    GuardSetup guards;
    guards.ped.model = model;
    guards.ped.weapon = weapon;
    guards.firingPattern = firingPattern;
    guards.armour = 100;
    guards.hideUntilClose = true;
    return guards;
}

// A vehicle of attackers. Its crew lives in the manager's `peds`; the group holds their indices.
struct AttackerVehicle {
    std::int32_t driver = -1;
    std::int32_t vehicle = 0;
    std::int32_t vehicleBlip = 0;
    bool blipDeferred = false;
    std::int32_t deferredSprite = 0;
    std::vector<std::int32_t> passengers;  // those still aboard
    std::int32_t pursuitMode = 1;          // chase the player
    bool finished = false;
    bool vehicleLetGo = false;  // the vehicle was handed to the game: never deleted or asked for again
    float visibleRange = 400.0f;
    std::int32_t sentAlpha = -1;  // of the vehicle blip, as EnemyBlip's
};

struct MissionEntityManager {
    std::vector<ManagedPed> peds;  // in order of creation; a ped's index is its id
    std::vector<AttackerVehicle> attackerVehicles;
    std::uint32_t groupHash = 0;
    std::int32_t pedCount = 0;
    bool alerted = false;  // the site has gone hostile
    AlertReason alertReason = AlertReason::kNone;
    bool perceptionEnabled = false;
    bool active = false;
    bool extraCombatRange = false;
    bool attackOnSight = false;
    bool useOwnRanges = false;

    // The values that cannot change within a frame, asked once in each update: the player's ped
    // and position at its start, the frame count and the game timer when first needed.
    struct Frame {
        std::uint32_t number = 0;  // counts the updates
        int player = 0;
        Vector3 playerAt;
        bool frameCountKnown = false;
        std::int32_t frameCount = 0;
        bool timerKnown = false;
        std::int32_t timer = 0;
        std::int32_t count();
        std::int32_t now();
        // Whether this frame's bodies were gathered, and whether there are any.
        enum class Bodies : std::uint8_t { kUnknown, kNone, kSome };
        Bodies bodies = Bodies::kUnknown;
    };
    Frame frame;
    // The peds that are bodies in this frame, with where they lie across the ground, gathered for
    // the first guard that looks; room for every ped is kept as peds are added.
    struct Body {
        std::int32_t index = 0;
        int ped = 0;
        float x = 0.0f;
        float y = 0.0f;
    };
    std::vector<Body> bodies;

    // Starts a mission's hostile site (clearing a running one first): a fresh relationship group
    // for its peds. `perception`: guards look for the player and for bodies before they attack.
    void begin(bool perception);
    // Makes, arms and sets up one ped and appends it to `peds`. Returns its index there, or -1 (and
    // creates nothing) while not active or when the game would not make the ped.
    std::int32_t addPed(const PedSetup& setup);
    // Places a mission's guards (see GuardSetup).
    void spawnGuards(std::span<const Transform> placements, const GuardSetup& setup);
    void addAttackerVehicle(std::uint32_t pedModel, std::int32_t passengerCount, std::uint32_t vehicleModel,
                            const std::function<void(std::int32_t)>& onCreated);
    void update();
    void useOwnRangesThisFrame() { useOwnRanges = true; }
    std::int32_t countActiveAttackerVehicles() const;
    void hideUntilClose(std::int32_t pedIndex);
    // The ped the mission cannot end without (the one that carries the supplies): however far the
    // player goes (a respawn can put the player thousands of metres away), it is not moved away and
    // released; it stays where it is until it dies or the mission is cleared.
    void keepAtAnyRange(std::int32_t pedIndex);
    // Every ped, in list order, stands guard where it stands.
    void setGuardScenario() const;
    // Hands every ped, vehicle and blip and the relationship group back to the game.
    void clear();
    // The same, each step run through `run`: after a fault, a step that fails again is left and
    // the rest still done (a handle handed back is zeroed, so nothing is done twice).
    using StepRunner = std::function<void(const std::function<void()>&)>;
    void clear(const StepRunner& run);

private:
    void updateBlip(ManagedPed& ped);
    // Its blip active, `living` its answer now; `placed` when its position was asked in this update.
    void updateActiveBlip(ManagedPed& ped, bool living, bool placed);
    void updateAttackerVehicle(AttackerVehicle& group);
    void startPursuit(AttackerVehicle& group, int player);
    void restoreDeferredBlips(AttackerVehicle& group);
    void detach(AttackerVehicle& group, std::int32_t member);
    void breakUp(AttackerVehicle& group);
    bool perceive(ManagedPed& ped);
    bool existsNow(ManagedPed& ped);
    int vehicleNow(ManagedPed& ped);
    bool living(ManagedPed& ped);
    bool injured(ManagedPed& ped);
    bool withinReach(ManagedPed& ped, const Vector3& at);  // `ped` placed in this update (held)
    const GameVector& positionNow(ManagedPed& ped);
    void askPosition(ManagedPed& ped);
    void markReleased(ManagedPed& ped);
    void alertSite();
};

}  // namespace bm
