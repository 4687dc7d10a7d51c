// The player's and peds' situation: placing and turning entities, visibility, wanted level and
// its maximum, weapon in hand and weapon switching, forced motion state, simulated walking input
// and cleared tasks.
#include <algorithm>
#include <cmath>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "script_host/world_tick.h"
#include "world/ped_state.h"
#include "world/sync_scenes.h"

namespace sim {

// Registers the handlers that move, turn, hide and delete entities and that track the player's
// wanted level, weapons and walk. Positions and rotations live in the world's entities, while the
// rest sits in the one PedState, made on the first call and shared by the handlers, the queries
// and the walk tick. A simulated gait only arms the walk; walkTick does the moving frame by frame
// until time runs out or a handler stops it.
PedState& pedState() {
    static PedState state;
    return state;
}

// The player's handle is read from the world, so the world must already hold the right player ped
// when this runs.
void resetPedState() {
    pedState() = PedState{};
    pedState().weaponInHand[world().playerPed] = kWeaponPistol;
}

// Looks the ped up with find, so asking about a ped without an entry reports unarmed and adds
// nothing to the map.
std::uint32_t weaponInHand(int ped) {
    auto& weapons = pedState().weaponInHand;
    auto it = weapons.find(ped);
    return it == weapons.end() ? kWeaponUnarmed : it->second;
}

// Switching is allowed unless an entry says otherwise.
bool canSwitchWeapons(int ped) {
    auto& allowed = pedState().canSwitchWeapons;
    auto it = allowed.find(ped);
    return it == allowed.end() || it->second;
}

// The set holds just the hidden handles, so a handle that names no entity counts as visible too.
bool entityVisible(int entity) { return !pedState().hidden.count(entity); }

namespace {

constexpr double kPi = 3.14159265358979323846;

// The player walks along its heading while simulated input lasts.
void walkTick() {
    Walk& walk = pedState().playerWalk;
    if (!walk.active) return;
    Entity* p = findEntity(world().playerPed);
    if (!p) {
        walk.active = false;
        return;
    }
    // Heading 0 faces +y and grows anticlockwise: at 90 degrees -sin is -1 and cos is 0, so the
    // player walks towards -x.
    const double h = p->rotation.z * kPi / 180.0;
    // Speed is per second and the frame is in milliseconds: speed 1.5 over a 20 ms frame gives a
    // step of 0.03.
    const float step = walk.speed * static_cast<float>(frameMs()) / 1000.0f;
    p->position.x += static_cast<float>(-std::sin(h)) * step;
    p->position.y += static_cast<float>(std::cos(h)) * step;
    // Tested after the move, so the frame in which the time runs out still gets its full step.
    if (gameTime() >= walk.untilMs) walk.active = false;
}

// The call is counted even if the ped was in no scene and had no walk.
void clearTasks(int ped) {
    leaveScenes(ped);
    if (ped == world().playerPed) pedState().playerWalk.active = false;
    ++pedState().clearTasksCalls;
}

// Deletes the entity behind the handle (never the player) and clears the handle.
void removeEntity(int* handle) {
    if (!handle) return;
    // The player's entity stays, but its handle variable is still set to 0 below.
    if (*handle != world().playerPed) {
        world().entities.erase(*handle);
        leaveScenes(*handle);
        pedState().hidden.erase(*handle);
    }
    *handle = 0;
}

}  // namespace

void registerPedMotionNatives() {
    namespace n = bm::native;
    addWorldTick(walkTick);
    setHandler(n::PLAYER_ID, [](NativeCall& c) { c.ret(0); });
    setHandler(n::SET_ENTITY_COORDS, [](NativeCall& c) {
        if (Entity* e = findEntity(c.i(0))) e->position = Vec3{c.f(1), c.f(2), c.f(3)};
        // Placing the player ends its walk, or the next tick would carry it on from the new spot.
        if (c.i(0) == world().playerPed) pedState().playerWalk.active = false;
    });
    setHandler(n::SET_ENTITY_ROTATION, [](NativeCall& c) {
        if (Entity* e = findEntity(c.i(0))) e->rotation = Vec3{c.f(1), c.f(2), c.f(3)};
    });
    setHandler(n::GET_ENTITY_ROTATION, [](NativeCall& c) {
        if (const Entity* e = findEntity(c.i(0))) c.retVec(e->rotation.x, e->rotation.y, e->rotation.z);
    });
    setHandler(n::GET_ENTITY_HEADING, [](NativeCall& c) {
        if (const Entity* e = findEntity(c.i(0))) c.retFloat(e->rotation.z);
    });
    setHandler(n::SET_ENTITY_VISIBLE, [](NativeCall& c) {
        if (c.b(1)) {
            pedState().hidden.erase(c.i(0));
        } else {
            pedState().hidden.insert(c.i(0));
        }
    });
    // Only stored here; the level changes when SET_PLAYER_WANTED_LEVEL_NOW is called.
    setHandler(n::SET_PLAYER_WANTED_LEVEL, [](NativeCall& c) { pedState().pendingWantedLevel = c.i(1); });
    setHandler(n::SET_PLAYER_WANTED_LEVEL_NOW, [](NativeCall&) {
        PedState& s = pedState();
        // With 4 pending and a maximum of 3 the level becomes 3, and the 4 stays pending.
        s.wantedLevel = std::min(s.pendingWantedLevel, s.maxWantedLevel);
    });
    setHandler(n::SET_MAX_WANTED_LEVEL, [](NativeCall& c) {
        PedState& s = pedState();
        // Limits of 7 and -1 become 5 and 0. A lower maximum cuts the current level at once; a
        // higher one does not raise it.
        s.maxWantedLevel = std::clamp(c.i(0), 0, 5);
        s.wantedLevel = std::min(s.wantedLevel, s.maxWantedLevel);
    });
    setHandler(n::GET_PLAYER_WANTED_LEVEL, [](NativeCall& c) { c.ret(pedState().wantedLevel); });
    setHandler(n::SET_CURRENT_PED_WEAPON, [](NativeCall& c) { pedState().weaponInHand[c.i(0)] = c.u(1); });
    setHandler(n::SET_CAN_PED_SELECT_ALL_WEAPONS, [](NativeCall& c) { pedState().canSwitchWeapons[c.i(0)] = c.b(1); });
    setHandler(n::FORCE_PED_MOTION_STATE, [](NativeCall& c) { pedState().motionState[c.i(0)] = c.u(1); });
    setHandler(n::SIMULATE_PLAYER_INPUT_GAIT, [](NativeCall& c) {
        Walk& walk = pedState().playerWalk;
        walk.active = true;
        // A repeated call replaces the end time and the speed rather than adding to them.
        walk.untilMs = gameTime() + c.i(2);
        walk.speed = c.f(1) * kWalkSpeed;
    });
    setHandler(n::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, [](NativeCall& c) {
        const Entity* e = findEntity(c.i(0));
        if (!e) return;
        const double h = e->rotation.z * kPi / 180.0;
        const double ox = c.f(1), oy = c.f(2);
        // The offset is turned by heading alone, without pitch or roll: at heading 90, an offset
        // of (0, 2) lands 2 units towards -x.
        c.retVec(static_cast<float>(e->position.x + ox * std::cos(h) - oy * std::sin(h)),
                 static_cast<float>(e->position.y + ox * std::sin(h) + oy * std::cos(h)), e->position.z + c.f(3));
    });
    setHandler(n::DELETE_PED, [](NativeCall& c) { removeEntity(c.p<int>(0)); });
    setHandler(n::DELETE_OBJECT, [](NativeCall& c) { removeEntity(c.p<int>(0)); });
    // Entities deleted through the entity handler (the desk chair) leave their scenes too.
    extendHandler(n::DELETE_ENTITY, [](NativeCall&) {
        for (auto& [id, scene] : animState().scenes) {
            std::erase_if(scene.members, [](const SceneMember& m) { return findEntity(m.entity) == nullptr; });
        }
        std::erase_if(pedState().hidden, [](int handle) { return findEntity(handle) == nullptr; });
    });
    setHandler(n::CLEAR_PED_TASKS, [](NativeCall& c) { clearTasks(c.i(0)); });
    setHandler(n::CLEAR_PED_TASKS_IMMEDIATELY, [](NativeCall& c) { clearTasks(c.i(0)); });
}

}  // namespace sim
