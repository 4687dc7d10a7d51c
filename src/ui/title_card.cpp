#include "ui/title_card.h"

#include "host/asset_loading.h"
#include "host/enciphered_text.h"
#include "host/game_utilities.h"
#include "host/invoke.h"
#include "host/timer.h"
#include "ui/movie_call.h"
#include "ui/text_ids.h"

namespace bm {
namespace {

constexpr std::int32_t kHoldMs = 3000;
constexpr std::int32_t kAnimOutWindowMs = 100;
// Counted from the mark after it was moved back by 100 ms, so the out-animation gets 1900 ms from
// the end of the hold.
constexpr std::int32_t kReleaseAfterMs = 2000;

}  // namespace

void armTitleCard(const std::string& strap, const std::string& title) {
    TitleCard& card = titleCard();
    card.title = "~r~Mission Failed";
    // The text "NULL", not a null pointer, asks for the failure title set above.
    if (title != "NULL") card.title = title;
    card.strap = strap;
    card.holdMs = kHoldMs;
    card.phase = 0;
}

void updateTitleCard() {
    TitleCard& card = titleCard();
    switch (card.phase) {
        case 0:
            card.mark = gameTimer();
            card.movie = invoke<int>(native::REQUEST_SCALEFORM_MOVIE, "MIDSIZED_MESSAGE");
            card.phase = 1;
            break;
        case 1: {
            const std::int32_t now = gameTimer();
            if (now > card.mark && invoke<bool>(native::HAS_SCALEFORM_MOVIE_LOADED, card.movie)) {
                callMovieMethod(card.movie, "SHOW_SHARD_MIDSIZED_MESSAGE", {card.title, card.strap});
                card.mark = now + card.holdMs;
                card.phase = 2;
            } else if (now - card.mark > kAssetWaitLimitMs) {
                // A movie the game no longer has: the mission goes on without its card.
                noteAssetNeverLoaded("Movie", "MIDSIZED_MESSAGE");
                card.phase = 3;
            }
            break;
        }
        case 2: {
            if (!invoke<bool>(native::HAS_SCALEFORM_MOVIE_LOADED, card.movie)) break;
            const std::int32_t now = gameTimer();
            if (now > card.mark) {
                // The out-animation starts only in the first frame after the hold; the shifted
                // mark keeps later frames out of this window.
                if (now < card.mark + kAnimOutWindowMs) {
                    callMovieMethod(card.movie, "SHARD_ANIM_OUT", {std::int32_t{2}, 0.33f});
                    card.mark -= kAnimOutWindowMs;
                    break;
                }
                if (now >= card.mark + kReleaseAfterMs) {
                    card.phase = 3;
                    break;
                }
            }
            drawMovieFullScreen(MovieHandle{card.movie, false});
            break;
        }
        case 3: {
            MovieHandle movie{card.movie, false};
            releaseMovie(movie);
            card.phase = -1;
            break;
        }
        default:
            break;
    }
}

void endTitleCard() {
    TitleCard& card = titleCard();
    // Phases 1 to 3 hold the movie requested in phase 0; an armed card has asked for nothing yet.
    if (card.phase >= 1 && card.phase <= 3) {
        MovieHandle movie{card.movie, false};
        releaseMovie(movie);
    }
    card.phase = -1;
}

// A one-shot: played with sound id -1, as the game plays its own one-shot frontend sounds. The
// sound is never stopped or asked about, so an id of its own would only be one more of the game's
// few sound ids to give back; without one it plays the same, to its end.
void playBriefingSound() {
    invoke(native::PLAY_SOUND_FRONTEND, -1, BM_TEXT("Boss_Message_Orange"), lookupTextId(75), 0);
}

}  // namespace bm
