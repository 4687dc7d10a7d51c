// The contact's sixteen conversations by number, and the callables the missions hand to the
// phone: the result handler of each mission's opening call and the closing remark after a
// delivery.
#pragma once

#include <cstdint>
#include <string>

#include "phone/dialogue_data.h"
#include "phone/phone_call.h"

namespace bm {

inline constexpr int kConversationCount = 16;

// Conversation 0 to 15. Numbers 0 and 1 draw a fresh variation digit (1 to 4) every time.
Conversation buildConversation(int number);

// Four capital letters packed in a code, or "" when the code is not in 1..475254.
std::string lettersFromCode(std::int32_t code);

// The opening call of the set-up and resupply missions (conversation 0, 2, 3, 4, 5, 6 or 7):
// answered plays the conversation, hung up ends it, anything else does nothing.
CallResultHandler missionCallHandler(int conversation);
void handleMissionCall(int conversation, int result);

// The sell mission's opening call: answered plays conversation 9 + sellVariant (variants 0 to 6).
CallResultHandler sellCallHandler(std::int32_t sellVariant);
void handleSellCall(std::int32_t sellVariant, int result);

// The contact's closing remark after a delivery (conversation 1 after a resupply, 8 after the
// set-up mission): gives the player control back, then plays the conversation without tracking
// it, so the phone stays away and no finished action runs.
ConversationFinishedAction closingRemarkAction(int conversation);
void playClosingRemark(int conversation);

}  // namespace bm
