#include "missions/mission_record.h"

namespace bm {

MissionRecord& mission() {
    static MissionRecord record;
    return record;
}

void resetMissionRecord() { mission() = MissionRecord{}; }

void setFirstMissionValue(std::int32_t value) {
    std::vector<std::int32_t>& values = mission().missionValues;
    if (values.empty()) {
        values.push_back(value);
    } else {
        values[0] = value;
    }
}

}  // namespace bm
