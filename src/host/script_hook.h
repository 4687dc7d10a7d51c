// The operations the plug-in imports from the script hook. On Windows they forward to
// ScriptHookV.dll; on Linux the simulator provides them.
#pragma once

#include <cstdint>

namespace shv {

using ScriptMain = void (*)();

void scriptRegister(void* module, ScriptMain main);
void scriptUnregister(void* module);
// Yields the script fibre; 0 waits for the next frame.
void scriptWait(std::uint32_t ms);
void nativeInit(std::uint64_t hash);
void nativePush64(std::uint64_t slot);
// Performs the call begun by nativeInit; the result slots stay valid until the next call.
std::uint64_t* nativeCall();
// Fills `handles` with up to `capacity` world object handles and returns how many it wrote.
int worldGetAllObjects(int* handles, int capacity);
// The game's version as the script hook numbers it (its own list, one number for each release of
// the game it knows, from 0 for the first); -1 when it does not know the game or has no such
// operation (on Windows it is looked up by name, so an older hook still loads the plug-in).
int getGameVersion();

}  // namespace shv

namespace bm {

// Moves on each time the game runs a frame (the side that provides the operations above counts
// it: on Windows every scriptWait returns in a later frame). What cannot change within a frame,
// the game timer and the player's ped, is asked once while it stands.
inline std::uint32_t gameFramesRun = 0;

}  // namespace bm
