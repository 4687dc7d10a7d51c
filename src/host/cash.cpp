/*
 * Reads and writes the cash statistic picked from the player ped's model, which is looked up again
 * on each access.
 */
#include "host/cash.h"

#include "host/frame_answers.h"
#include "host/invoke.h"

namespace bm {

std::uint32_t cashStatistic() {
    switch (invoke<std::uint32_t>(native::GET_ENTITY_MODEL, playerPedThisFrame())) {
        case 0x9B22DBAFu:
            return 0x44BD6982u;
        case 0x9B810FA2u:
            return 0x8D75047Du;
        default:
            return 0x0324C31Du;
    }
}

std::optional<std::int32_t> readCash() {
    const std::uint32_t statistic = cashStatistic();
    std::int32_t cash = 0;
    // The game fills cash through the pointer; the bool tells whether to believe it, so a real
    // balance of 0 stays distinct from no answer.
    if (!invoke<bool>(native::STAT_GET_INT, statistic, &cash, -1)) return std::nullopt;
    return cash;
}

void setCash(std::int32_t value) { invoke<bool>(native::STAT_SET_INT, cashStatistic(), value, true); }

}  // namespace bm
