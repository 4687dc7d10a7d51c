// Entering and leaving the warehouse, and the state machine around it: the entrance at the owned
// site (state::kOutside), the first-visit camera tour after a purchase (kPurchaseView to kTourEnd),
// the time inside (kInside) and at the desk (kAtDesk).
#pragma once

#include <cstdint>
#include <functional>

#include "host/state_table.h"

namespace bm {

struct Premises {
    std::int32_t computerBlip = 0;  // exists only in state::kInside; 0 none, as for every blip
    std::int32_t deskChair = -1;    // the office chair created on entering
    std::int32_t premisesInterior = 0;
    // The scripted camera of the purchase view and of each tour shot, while one is shown.
    std::int32_t tourCamera = -1;
    // The player died inside; set until the game has brought the player back to life.
    bool diedInside = false;
};

extern Premises* const premisesRecord;  // a view into the plug-in's state, read inline
inline Premises& premises() { return *premisesRecord; }

// Fades out, moves the player into the dressed interior, runs `onInside`, places the desk chair,
// the workers and the guard, clears the wanted level, fades back in, books a pending delivery and
// runs `onDone`. Blocks the script for about 3.2 s.
void enterPremises(const std::function<void()>& onInside, const std::function<void()>& onDone);
// Fades out, removes the workers, the chair and the meters, puts the player at the owned site's
// door, fades back in. Blocks the script for about 2.1 s.
void leavePremises();
// After a fault in the purchase view, the tour, inside, at the desk or in the app (`faultState`,
// kPurchaseView to kInApp): the game's own camera, the HUD and the player shown again, and a
// player who was inside put outside at the door, so that the entrance can be played again.
void leavePremisesAfterFault(std::int32_t faultState);
// The first tour shot, shown while the tour enters the premises.
void startTourCamera();

// Every frame while the premises are owned, before the state handlers: the tear-down when the
// player dies inside, the computer and entrance blips and the entrance step in state::kOutside.
// False when no state handler may run this frame (the player lies dead inside).
bool updateOwnedPremises();

// The premises' states, kPurchaseView to kAtDesk: the view after a purchase, the tour, on foot
// inside and seated at the desk.
extern const StateSteps kPremisesSteps;

}  // namespace bm
