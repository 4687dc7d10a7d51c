/*
 * Wraps the shared cargo-vehicle delivery and the wanted-level natives, keeping no state of its
 * own between calls.
 */
#include "missions/resupply_steps.h"

#include "host/invoke.h"
#include "missions/mission_flow.h"

namespace bm {

void runResupplyCargoDelivery(BlipSlot vehicleBlip, BlipSlot warehouseBlip, bool& inCargoVehicle, void (*book)()) {
    CargoDelivery delivery;
    delivery.vehicleBlip = vehicleBlip;
    delivery.warehouseBlip = warehouseBlip;
    // The delivery struct lasts one call, so it points at the caller's flag, which must outlive
    // the call.
    delivery.inCargoVehicle = &inCargoVehicle;
    delivery.book = book;
    runCargoVehicleDelivery(delivery);
}

std::int32_t forcedWantedLevel(std::int32_t current, std::int32_t atMost, std::int32_t raised) {
    // With atMost 2 and raised 3, a current level of 2 gives 3, while 3 gives -1.
    return current <= atMost ? raised : -1;
}

std::int32_t playerWantedLevel() {
    return invoke<std::int32_t>(native::GET_PLAYER_WANTED_LEVEL, invoke<std::int32_t>(native::PLAYER_ID));
}

void setWantedLevelNow(std::int32_t level) {
    const std::int32_t player = invoke<std::int32_t>(native::PLAYER_ID);
    invoke(native::SET_PLAYER_WANTED_LEVEL, player, level, false);
    // Must come second: it applies the level set above.
    invoke(native::SET_PLAYER_WANTED_LEVEL_NOW, player, false);
}

}  // namespace bm
