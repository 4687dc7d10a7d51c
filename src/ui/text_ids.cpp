/*
 * Answers a numeric key with an asset name through a plain switch. The music events, the briefing
 * sound and some prepared texts use these keys as bare numbers, so renumber a case only together
 * with its callers.
 */
#include "ui/text_ids.h"

namespace bm {

std::string lookupTextId(TextId id) {
    switch (id) {
        case 26:
            return "BBS_OPENSTRAPa";
        case 43:
            return "BRS_OPENSTRAP";
        case 58:
            return "BBS_TITLE";
        case 59:
            return "BRS_TITLE";
        case 75:
            return "GTAO_Biker_FM_Soundset";
        case 200:
            return "BIKER_MP_MUSIC_STOP";
        case 1165:
            return "BIKER_SYG_START";
        case 3173:
            return "CRACK_SETUP_START";
        case 3809:
            return "SB_SELL_BMOPN";
        case 3810:
            return "SB_SELL_BM_01";
        default:
            return {};
    }
}

}  // namespace bm
