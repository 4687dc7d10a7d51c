/*
 * Keeps the single mission record; resetting assigns over it, so references stay valid.
 */
#include "missions/mission_record.h"

namespace bm {

MissionRecord& mission() {
    static MissionRecord record;
    return record;
}

void resetMissionRecord() { mission() = MissionRecord{}; }

}  // namespace bm
