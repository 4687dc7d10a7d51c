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
    std::vector<std::int32_t> workerPeds;   // in creation order
    std::vector<std::int32_t> workerProps;  // six per worker, in creation order
};

extern Workers* const workersRecord;  // a view into the plug-in's state, read inline
inline Workers& workers() { return *workersRecord; }

// The cutting animation dictionary (a game dictionary holding the "fullcut_cycle_v1".."v7" clips).
const std::string& cuttingDictionary();

// Deletes every worker and the premises guard, then every prop. Does nothing while there is none.
void removeWorkers();
// Removes the current staff, then creates the workers the business state calls for (none while the
// set-up is pending) and the premises guard.
void populateWorkers();

}  // namespace bm
