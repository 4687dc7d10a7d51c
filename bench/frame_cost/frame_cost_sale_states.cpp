// The sale's phases in every one of its seven variants: in a vehicle on the way to its first
// drop-off, and the phases a variant has of its own (a drop zone, a chain running, a door point).
#include "frame_cost_states.h"

namespace bmbench {
namespace {

// A full stock: three sale vehicles (four in variant 6, one in variant 4).
const char* const kFullStock = "[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\nProductVL=100\r\n";

// The sale of the draws given (the variant first; variant 4 then its vehicle), area 0, up to the
// drive, the player in the first sale vehicle.
#define SALE_IN_VEHICLE(draws)                                                                            \
    "label BKR_SELL_GDS the goods\nlabel BKR_SELL_HLP Hold to drop ~a~\nlabel BKR_SELL_DLV Deliver ~a~\n" \
    "label BKR_SELL_DOR Hold to hand over ~a~\nrandom " draws                                             \
    "\nsale start 0\nwait until state 54 within 200 frames\nwait 10 frames\nphone decline\n"              \
    "wait until state 56 within 900 frames\nsale meeting\nwait until state 58 within 60 frames\n"         \
    "sale enter 1\nwait 1 frames\n"

}  // namespace

std::vector<FrameCostState> withSaleVariantStates(const std::vector<FrameCostState>& states) {
    const std::vector<FrameCostState> sale = {
        {"sale: variant 0 in a vehicle", kFullStock, SALE_IN_VEHICLE("0") "wait 10 frames\n", "expect state 58\n"},
        {"sale: variant 1 in a vehicle", kFullStock, SALE_IN_VEHICLE("1") "wait 10 frames\n", "expect state 58\n"},
        {"sale: variant 2 in a vehicle", kFullStock, SALE_IN_VEHICLE("2") "wait 10 frames\n",
         "expect state 58\nexpect rows 2\n"},
        {"sale: variant 3 in a vehicle", kFullStock, SALE_IN_VEHICLE("3") "wait 10 frames\n", "expect state 58\n"},
        {"sale: variant 4 in a vehicle", kFullStock, SALE_IN_VEHICLE("4 1") "wait 10 frames\n", "expect state 58\n"},
        {"sale: variant 5 in a vehicle", kFullStock, SALE_IN_VEHICLE("5") "wait 10 frames\n", "expect state 58\n"},
        {"sale: variant 6 in a vehicle", kFullStock, SALE_IN_VEHICLE("6") "wait 10 frames\n", "expect state 58\n"},
        // The phases of a variant's own.
        {"sale: variant 1 in a drop zone", kFullStock, SALE_IN_VEHICLE("1") "sale drive 1\nwait 10 frames\n",
         "expect state 58\nexpect help contains Hold to drop\n"},
        {"sale: variant 2, a chain running", kFullStock, SALE_IN_VEHICLE("2") "sale drive 1\nwait 10 frames\n",
         "expect state 58\nexpect rows 4\n"},
        {"sale: variant 3 in a drop zone", kFullStock, SALE_IN_VEHICLE("3") "sale drive 1\nwait 10 frames\n",
         "expect state 58\nexpect help contains Hold to drop\n"},
        {"sale: variant 4, attackers after the player", kFullStock,
         "road 40 6440 31 135\n" SALE_IN_VEHICLE("4 1") "wait 6500 ms\n",
         "expect state 58\nexpect mission entities 4 of 0x4F46D607\n"},
        {"sale: variant 5, a door point", kFullStock, SALE_IN_VEHICLE("5") "sale drive 1\nwait 10 frames\n",
         "expect state 58\n"},
    };
    std::vector<FrameCostState> all = states;
    all.insert(all.end(), sale.begin(), sale.end());
    return all;
}

}  // namespace bmbench
