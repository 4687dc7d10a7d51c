// What every ped of the warehouse staff shares, the workers and the guard alike: made passive, and
// placed by a synchronized scene where its looping clip starts.
#pragma once

#include <cstdint>
#include <string>

#include "host/vector3.h"

namespace bm {

// Makes a ped passive and unharmable: no dodging, no ragdoll, deaf, blind, untargetable.
void makePassive(std::int32_t ped);
// A synchronized scene placed so that `clip` starts exactly at `position` with `rotation`.
std::int32_t sceneAtClipStart(const Vector3& position, const Vector3& rotation, const std::string& dictionary,
                              const std::string& clip);

}  // namespace bm
