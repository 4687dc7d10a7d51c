/*
 * Turns conversation numbers into the label roots the phone plays. Missions' conversations are
 * added to one shared catalogue as packed codes, and a root is spelled out only when a
 * conversation is built. The handlers returned here carry just the number, so building waits until
 * the call is answered or the remark is due.
 */
#include "phone/conversation_catalogue.h"

#include <algorithm>
#include <stdexcept>

#include "host/enciphered_text.h"
#include "host/invoke.h"
#include "host/player_control.h"

namespace bm {
namespace {

using Catalogue = ConversationCatalogue;

const std::string& conversationPrefix() { return BM_TEXT("BKLJT"); }
const std::string& conversationTextBlock() { return BM_TEXT("BIKEAUD"); }
const std::string& contactVoice() { return BM_TEXT("LJT"); }

}  // namespace

std::string lettersFromCode(std::int32_t code) {
    if (code <= 0 || code > 475254) return {};
    const std::int32_t m = code - 376;
    // Floor division and modulo, so that codes below 376 (AAAA) still give capital letters; they
    // wrap round from ZZZZ. From 376 on this is the plain integer division.
    const auto letter = [m](std::int32_t place) {
        // Division truncates toward zero, so a negative remainder needs one step down: code 375
        // gives m = -1, q goes from 0 to -1, and the letter is Z.
        std::int32_t q = m / place;
        if (m % place != 0 && m < 0) --q;
        return static_cast<char>('A' + ((q % 26) + 26) % 26);
    };
    return {letter(17576), letter(676), letter(26), letter(1)};
}

void addConversation(const NumberedConversation& conversation) {
    Catalogue& c = catalogue();
    const int n = conversation.number;
    if (n < 0 || n >= kMaxConversations) throw std::logic_error("conversation number out of range");
    if (c.added[static_cast<std::size_t>(n)]) throw std::logic_error("conversation added twice");
    c.codes[static_cast<std::size_t>(n)] = conversation.code;
    c.added[static_cast<std::size_t>(n)] = true;
    // Numbers may leave gaps: adding 5 to a fresh catalogue makes this 6, though 3 and 4 stay
    // unadded.
    c.count = std::max(c.count, n + 1);
}

int conversationCount() { return catalogue().count; }

Conversation buildConversation(int number) {
    const Catalogue& c = catalogue();
    // Not a conversation of the contact: a record without a root, which plays no line.
    if (number < 0 || number >= kMaxConversations || !c.added[static_cast<std::size_t>(number)]) {
        return Conversation{{}, conversationTextBlock(), contactVoice()};
    }
    const ConversationCode& entry = c.codes[static_cast<std::size_t>(number)];
    std::string digit;
    // The upper bound is exclusive, so this draws 1 to 4.
    if (entry.variation) digit = std::to_string(invoke<int>(native::GET_RANDOM_INT_IN_RANGE, 1, 5));
    // RSUP with suffix S and digit 3 gives BKLJT_RSUPS3.
    const std::string base = conversationPrefix() + "_" + lettersFromCode(entry.code);
    return Conversation{base + entry.suffix + digit, conversationTextBlock(), contactVoice()};
}

void handleMissionCall(int conversation, CallResult result) {
    if (result == kCallAnswered) {
        // The finished action is empty because endConversation itself hangs up the call.
        playConversation(buildConversation(conversation), [] {});
    } else if (result == kCallHungUp) {
        // The hang-up has already cleared callActive, so this does not hang up again.
        endConversation();
    }
}

CallResultHandler missionCallHandler(int conversation) {
    return [conversation](CallResult result) { handleMissionCall(conversation, result); };
}

void playClosingRemark(int conversation) {
    // Comes first because starting the conversation can wait frames for its text block.
    setPlayerControl(true);
    playConversationUntracked(buildConversation(conversation));
}

ConversationFinishedAction closingRemarkAction(int conversation) {
    return [conversation] { playClosingRemark(conversation); };
}

}  // namespace bm
