// The large centred message that opens every mission and closes the sell mission: the game's
// "MIDSIZED_MESSAGE" movie with a title and a strap line, held for 3000 ms, animated out and
// released. Also the short frontend sound that ends the contact's briefing call.
#pragma once

#include <cstdint>
#include <string>

namespace bm {

struct TitleCard {
    std::string title;  // "~r~Mission Failed" when the caller gives "NULL"
    std::string strap;
    std::int32_t holdMs = 3000;
    std::int32_t movie = -1;
    std::int32_t mark = 0;    // start time, then the end of the hold
    std::int32_t phase = -1;  // -1 idle or finished, 0 armed, 1 waiting for the movie, 2 showing, 3 releasing
};

TitleCard& titleCard();

// Arms the card; arming while one runs starts it over with the new texts.
void armTitleCard(const std::string& strap, const std::string& title);
// One step; the mission state that waits for the card calls it every frame until phase is -1.
void updateTitleCard();
// Ends a card cut short (its mission cleaned up while the card loads or shows): a movie asked for
// and not let go yet is released, and the card is idle again. An idle card makes no call.
void endTitleCard();
void playBriefingSound();

}  // namespace bm
