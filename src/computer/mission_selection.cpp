/*
 * Keeps one process-wide selection, built on first use and reset by assignment.
 */
#include "computer/mission_selection.h"

namespace bm {

MissionSelection& missionSelection() {
    static MissionSelection selection;
    return selection;
}

void resetMissionSelection() { missionSelection() = MissionSelection{}; }

}  // namespace bm
