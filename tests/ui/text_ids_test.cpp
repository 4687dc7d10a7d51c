/*
 * Checks the id-to-text lookup from both sides: ten keys must give their exact strings, and other
 * numbers an empty one.
 */
#include "ui/text_ids.h"

#include <gtest/gtest.h>

namespace {

TEST(TextIds, EveryKeyOfTheTableAndNothingElse) {
    const std::pair<int, const char*> table[] = {
        {26, "BBS_OPENSTRAPa"},    {43, "BRS_OPENSTRAP"},          {58, "BBS_TITLE"},
        {59, "BRS_TITLE"},         {75, "GTAO_Biker_FM_Soundset"}, {200, "BIKER_MP_MUSIC_STOP"},
        {1165, "BIKER_SYG_START"}, {3173, "CRACK_SETUP_START"},    {3809, "SB_SELL_BMOPN"},
        {3810, "SB_SELL_BM_01"},
    };
    for (const auto& [key, name] : table) EXPECT_EQ(bm::lookupTextId(key), name) << key;
    // Probes such as 27, right after 26, would expose a nearest-entry match.
    for (int key : {0, 27, 42, 1166, 3811, -1}) EXPECT_EQ(bm::lookupTextId(key), "") << key;
}

}  // namespace
