// Production over game time, and the steps by which a resupply reaches the stock.
#pragma once

namespace bm {

// Turns 3 supplies into 1 unit of product every 25 s of game time (23 s with the equipment
// upgrade) while production is on, at least 3 supplies are left and product is below 100.
// Called once per main-loop iteration, owned or not.
void productionTick();

// Books the resupply share waiting in `pendingDelivery` on arrival inside: the supplies it adds
// (25 per full share, capped at 100) become the pending supplies value, applied by the main
// loop once the screen is back.
void bookPendingDelivery();

// Main-loop step: applies the pending supplies value once the screen is faded in and more than
// 1500 ms have passed since it was booked.
void applyPendingSupplies();

}  // namespace bm
