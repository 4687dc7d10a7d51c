// The workers at the cutting tables and their table props: created whenever the player enters or
// the business changes from the computer, deleted when the player leaves or dies inside. Pure
// decoration: passive, unharmable peds looping a cutting scene with their props.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/vector3.h"

namespace bm {

struct Workers {
    std::vector<std::int32_t> workerPeds;   // workers and the premises guard, in creation order
    std::vector<std::int32_t> workerProps;  // six per worker, in creation order
};

Workers& workers();
void resetWorkers();

// The cutting animation dictionary (a game dictionary holding the "fullcut_cycle_v1".."v7" clips).
const std::string& cuttingDictionary();

// Deletes every worker and guard, then every prop. Does nothing while no ped is listed.
void removeWorkers();
// Removes the current staff, then creates the workers the business state calls for (none while the
// set-up is pending) and the premises guard.
void populateWorkers();
// Makes a ped passive and unharmable: no dodging, no ragdoll, deaf, blind, untargetable.
void makePassive(std::int32_t ped);
// A synchronized scene placed so that `clip` starts exactly at `position` with `rotation`.
std::int32_t sceneAtClipStart(const Vector3& position, const Vector3& rotation, const std::string& dictionary,
                              const std::string& clip);

}  // namespace bm
