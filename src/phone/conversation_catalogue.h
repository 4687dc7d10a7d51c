// The contact's conversations by number, and the callables the missions hand to the phone: the
// result handler of each mission's opening call and the closing remark after a delivery. The
// catalogue holds the contact's own closing remark after a resupply; every mission brings its own
// conversations, which the spine adds from the mission's definition before the first frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "phone/dialogue_data.h"
#include "phone/phone_call.h"

namespace bm {

// Four capital letters packed in a code, the suffix after them, and whether a fresh variation
// digit (1 to 4) is drawn every time the conversation is built. Only the packed codes end up in
// the plug-in's data.
struct ConversationCode {
    std::int32_t code = 0;
    const char* suffix = "";
    bool variation = false;
};

constexpr ConversationCode conversationCode(const char (&letters)[5], const char* suffix, bool variation = false) {
    std::int32_t value = 0;
    for (int k = 0; k < 4; ++k) value = value * 26 + (letters[k] - 'A');
    return ConversationCode{value + 376, suffix, variation};
}

// A conversation under the number scenario lines and the missions know it by.
struct NumberedConversation {
    int number = 0;
    ConversationCode code;
};

// The contact's closing remark after every resupply delivery.
inline constexpr int kResupplyClosingRemark = 1;
inline constexpr int kMaxConversations = 64;

// The conversations added so far, by number; it starts with the contact's own closing remark.
struct ConversationCatalogue {
    std::array<ConversationCode, kMaxConversations> codes{};
    std::array<bool, kMaxConversations> added{};
    int count = 0;

    ConversationCatalogue() {
        codes[kResupplyClosingRemark] = conversationCode("RSUP", "S", true);
        added[kResupplyClosingRemark] = true;
        count = kResupplyClosingRemark + 1;
    }
};
ConversationCatalogue& catalogue();

// Adds conversation `number` (0 to kMaxConversations - 1); a number may be added once.
void addConversation(const NumberedConversation& conversation);
// One past the highest number in the catalogue.
int conversationCount();

// The conversation of that number; a number nobody added gives a record without a root, which
// plays no line.
Conversation buildConversation(int number);

// Four capital letters packed in a code, or "" when the code is not in 1..475254.
std::string lettersFromCode(std::int32_t code);

// The opening call of a mission: answered plays the conversation, hung up ends it, anything else
// does nothing.
CallResultHandler missionCallHandler(int conversation);
void handleMissionCall(int conversation, CallResult result);

// The contact's closing remark after a delivery (kResupplyClosingRemark after a resupply, the
// set-up mission's own after the set-up): gives the player control back, then plays the conversation without tracking
// it, so the phone stays away and no finished action runs.
ConversationFinishedAction closingRemarkAction(int conversation);
void playClosingRemark(int conversation);

}  // namespace bm
