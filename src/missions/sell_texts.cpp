#include "missions/sell_texts.h"

#include "host/enciphered_text.h"

namespace bm::sell {

const std::string& meetingLabel() { return BM_TEXT("BKR_SELL_GO"); }
const std::string& deliverLabel() { return BM_TEXT("BKR_SELL_DLV"); }
const std::string& goodsLabel() { return BM_TEXT("BKR_SELL_GDS"); }
const std::string& dropHelpLabel() { return BM_TEXT("BKR_SELL_HLP"); }
const std::string& doorHelpLabel() { return BM_TEXT("BKR_SELL_DOR"); }

const std::string& dropSoundName() { return BM_TEXT("CHECKPOINT_PERFECT"); }
const std::string& dropSoundSet() { return BM_TEXT("HUD_MINI_GAME_SOUNDSET"); }

// A short name, assembled from pieces like the script names below.
const std::string& flareAsset() {
    static const std::string name = BM_TEXT("co") + BM_TEXT("re");
    return name;
}
const std::string& flareEffect() { return BM_TEXT("exp_grd_flare"); }

// Assembled from short pieces, so no name stands whole in the plug-in's data.
const std::string& firstStoppedScript() {
    static const std::string name = BM_TEXT("tra") + BM_TEXT("ffi") + BM_TEXT("ck_") + BM_TEXT("air");
    return name;
}
const std::string& secondStoppedScript() {
    static const std::string name = BM_TEXT("tra") + BM_TEXT("ffi") + BM_TEXT("ck_") + BM_TEXT("gro") + BM_TEXT("und");
    return name;
}

}  // namespace bm::sell
