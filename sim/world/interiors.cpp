// The interiors of the game map, with the warehouse the premises stand in.
#include "interiors.h"

#include "world.h"

namespace sim {

InteriorState& interiorState() {
    static InteriorState state;
    return state;
}

void resetInteriors() {
    InteriorState& s = interiorState();
    s = InteriorState{};
    Interior warehouse;
    warehouse.placement = "bkr_biker_interior_placement_interior_4_biker_dlc_int_ware03_milo_";
    warehouse.centre = Vec3{1093.6f, -3196.6f, -38.5f};
    warehouse.radius = 25.0f;
    warehouse.fixtures.push_back({kWarehouseComputerModel, Vec3{1086.4f, -3194.35f, -39.19f}});
    s.interiors.emplace(kWarehouseInterior, warehouse);
}

Interior& warehouseInterior() { return interiorState().interiors.at(kWarehouseInterior); }

}  // namespace sim
