// What the host holds against every native call before its handler runs, and puts back at the
// start of each session. The game's rules define them (world/rules.cpp): the host only dispatches
// the calls, the simulated world knows what a call may ask of it.
#pragma once

#include <cstdint>

namespace sim {

struct NativeInfo;

void resetRules();

// Checks one call's handle slots before its handler runs.
void checkHandleSlots(const NativeInfo& info, const std::uint64_t* args, int argc);
// The game finds nothing for a handle of another kind than the native takes: in `args` (the
// handler's copy of the call's slots) each such handle becomes 0, and the address of such a
// handle becomes the address of a 0 in `zeros` (one element a slot). A break on the allowed list
// stays as it is, since the game honours it. Returns whether any slot changed.
bool hideWrongKinds(const NativeInfo& info, std::uint64_t* args, int argc, std::int32_t* zeros);
// Checks that the assets a call uses (a movie, a texture or animation dictionary, the selected
// particle asset, a text block being loaded) have loaded, before its handler runs.
void checkAssetsLoaded(const NativeInfo& info, const std::uint64_t* args, int argc);

}  // namespace sim
