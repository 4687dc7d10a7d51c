/*
 * Wraps the game's blip calls in a small object that holds only the handle. The static makers ask
 * the game for a blip and keep whatever comes back; the setters send one call each and return the
 * same object, so a chain runs to its end even when no blip was made. Nothing is removed when the
 * object goes out of scope, so the handle must be stored on the way if the blip is to be removed
 * later.
 */
#include "ui/map_blip.h"

#include "host/entity_creation.h"
#include "host/invoke.h"

namespace bm {

MapBlip MapBlip::atPoint(const Vector3& point) {
    return MapBlip(invoke<std::int32_t>(native::ADD_BLIP_FOR_COORD, point.x, point.y, point.z));
}

MapBlip MapBlip::onEntity(std::int32_t entity) {
    if (entity == 0) return MapBlip(0);  // nothing was made to mark
    return MapBlip(invoke<std::int32_t>(native::ADD_BLIP_FOR_ENTITY, entity));
}

MapBlip MapBlip::onPickup(std::int32_t pickup) {
    if (pickup == 0) return MapBlip(0);
    return MapBlip(invoke<std::int32_t>(native::ADD_BLIP_FOR_PICKUP, pickup));
}

MapBlip MapBlip::area(const Vector3& point, float radius) {
    return MapBlip(invoke<std::int32_t>(native::ADD_BLIP_FOR_RADIUS, point.x, point.y, point.z, radius));
}

// Overwrites the slot even with 0, so a handle still in it must be dealt with first.
MapBlip& MapBlip::into(std::int32_t& slot) {
    slot = handle_;
    return *this;
}

// A 0 is added too, so readers of the list must expect one.
MapBlip& MapBlip::appendTo(std::vector<std::int32_t>& list) {
    list.push_back(handle_);
    return *this;
}

MapBlip& MapBlip::required(const char* what) {
    // The qualifier reaches the free function; an unqualified call would find this method instead.
    bm::required(handle_, what);
    return *this;
}

MapBlip& MapBlip::sprite(std::int32_t sprite) {
    if (handle_ != 0) invoke(native::SET_BLIP_SPRITE, handle_, sprite);
    return *this;
}

MapBlip& MapBlip::colour(std::int32_t colour) {
    if (handle_ != 0) invoke(native::SET_BLIP_COLOUR, handle_, colour);
    return *this;
}

MapBlip& MapBlip::name(const char* label) {
    if (handle_ != 0) invoke(native::SET_BLIP_NAME_FROM_TEXT_FILE, handle_, label);
    return *this;
}

MapBlip& MapBlip::style(std::int32_t sprite, std::int32_t colour, const char* label) {
    // The parameter hides the method of the same name, hence this->.
    return this->sprite(sprite).colour(colour).name(label);
}

MapBlip& MapBlip::route(bool on) {
    if (handle_ != 0) invoke(native::SET_BLIP_ROUTE, handle_, on);
    return *this;
}

MapBlip& MapBlip::longDistance() {
    if (handle_ != 0) invoke(native::SET_BLIP_MARKER_LONG_DISTANCE, handle_, true);
    return *this;
}

MapBlip& MapBlip::display(std::int32_t display) {
    if (handle_ != 0) invoke(native::SET_BLIP_DISPLAY, handle_, display);
    return *this;
}

MapBlip& MapBlip::scale(float scale) {
    if (handle_ != 0) invoke(native::SET_BLIP_SCALE, handle_, scale);
    return *this;
}

MapBlip& MapBlip::alpha(std::int32_t alpha) {
    if (handle_ != 0) invoke(native::SET_BLIP_ALPHA, handle_, alpha);
    return *this;
}

MapBlip& MapBlip::flashFor(std::int32_t milliseconds) {
    if (handle_ != 0) invoke(native::SET_BLIP_FLASH_TIMER, handle_, milliseconds);
    return *this;
}

MapBlip& MapBlip::routed() { return route(true).longDistance(); }

MapBlip& MapBlip::hiddenDestination() { return display(0).longDistance(); }

}  // namespace bm
