// Map blips made and changed through one handle: each method asks the game at once, in the order
// the methods are called, so a chain reads as the calls the game sees. A blip the game did not
// make (0), or one for an entity or pickup that was never made, is asked nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "host/vector3.h"

namespace bm {

class MapBlip {
public:
    // A blip already made (a handle from a mission list).
    explicit MapBlip(std::int32_t handle) : handle_(handle) {}

    static MapBlip atPoint(const Vector3& point);
    static MapBlip onEntity(std::int32_t entity);
    static MapBlip onPickup(std::int32_t pickup);
    // A filled circle of `radius` metres around the point.
    static MapBlip area(const Vector3& point, float radius);

    // The handle is kept where the caller says at this point of the chain, so that a step cut short
    // by a fault in a later call still leaves the blip to the clean-up.
    MapBlip& into(std::int32_t& slot);
    MapBlip& appendTo(std::vector<std::int32_t>& list);
    // A blip the player is led by (where the mission goes on): one the game did not make ends the
    // mission, as a fault does, naming `what` (CreationRefused).
    MapBlip& required(const char* what);

    MapBlip& sprite(std::int32_t sprite);
    MapBlip& colour(std::int32_t colour);
    // The name from a game text label.
    MapBlip& name(const char* label);
    // Sprite, colour and name, in that order.
    MapBlip& style(std::int32_t sprite, std::int32_t colour, const char* label);
    MapBlip& route(bool on);
    // The blip's marker stays on the map at any distance.
    MapBlip& longDistance();
    // 0 hides the blip, 2 shows it on the map and the radar.
    MapBlip& display(std::int32_t display);
    MapBlip& scale(float scale);
    MapBlip& alpha(std::int32_t alpha);
    MapBlip& flashFor(std::int32_t milliseconds);

    // Route on, then shown at long distance: the blip of a place to drive to.
    MapBlip& routed();
    // Hidden, drawn at long distance once shown: the delivery point's blip, which the cargo-vehicle
    // delivery shows while the player sits in the cargo.
    MapBlip& hiddenDestination();

    std::int32_t handle() const { return handle_; }

private:
    std::int32_t handle_;
};

}  // namespace bm
