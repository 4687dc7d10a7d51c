#include "phone/conversation_catalogue.h"

#include "host/enciphered_text.h"
#include "host/invoke.h"
#include "host/player_control.h"

namespace bm {
namespace {

// Four capital letters packed as lettersFromCode reads them.
constexpr std::int32_t packLetters(const char (&letters)[5]) {
    std::int32_t value = 0;
    for (int k = 0; k < 4; ++k) value = value * 26 + (letters[k] - 'A');
    return value + 376;
}

struct CatalogueEntry {
    std::int32_t code;
    const char* suffix;
    bool variation;
};

// Only the packed codes end up in the plug-in's data.
constexpr CatalogueEntry kCatalogue[kConversationCount] = {
    {packLetters("SETU"), "", true},     // set-up mission, call answered
    {packLetters("RSUP"), "S", true},    // after every resupply delivery
    {packLetters("WANT"), "", false},    // resupply: wanted zone
    {packLetters("YARD"), "EM", false},  // resupply: guarded yard
    {packLetters("CORI"), "L", false},   // resupply: courier hunt
    {packLetters("TRUK"), "", false},    // resupply: truck heist
    {packLetters("CARR"), "D", false},   // resupply: guarded carrier
    {packLetters("BRAW"), "RE", false},  // resupply: gang brawl
    {packLetters("SDON"), "1", false},   // after the set-up delivery
    {packLetters("SELA"), "", false},    // sell variants 0 to 6
    {packLetters("SELB"), "", false},   {packLetters("SELC"), "ER", false}, {packLetters("SELD"), "H", false},
    {packLetters("SELE"), "", false},   {packLetters("SELF"), "", false},   {packLetters("SELG"), "S", false},
};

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
        std::int32_t q = m / place;
        if (m % place != 0 && m < 0) --q;
        return static_cast<char>('A' + ((q % 26) + 26) % 26);
    };
    return {letter(17576), letter(676), letter(26), letter(1)};
}

Conversation buildConversation(int number) {
    // Not a conversation of the contact: a record without a root, which plays no line.
    if (number < 0 || number >= kConversationCount) return Conversation{{}, conversationTextBlock(), contactVoice()};
    const CatalogueEntry& entry = kCatalogue[number];
    std::string digit;
    if (entry.variation) digit = std::to_string(invoke<int>(native::GET_RANDOM_INT_IN_RANGE, 1, 5));
    const std::string base = conversationPrefix() + "_" + lettersFromCode(entry.code);
    return Conversation{base + entry.suffix + digit, conversationTextBlock(), contactVoice()};
}

void handleMissionCall(int conversation, int result) {
    if (result == kCallAnswered) {
        playConversation(buildConversation(conversation), [] {});
    } else if (result == kCallHungUp) {
        endConversation();
    }
}

CallResultHandler missionCallHandler(int conversation) {
    return [conversation](int result) { handleMissionCall(conversation, result); };
}

void handleSellCall(std::int32_t sellVariant, int result) {
    if (result == kCallAnswered) {
        if (sellVariant >= 0 && sellVariant <= 6) playConversation(buildConversation(9 + sellVariant), [] {});
    } else if (result == kCallHungUp) {
        endConversation();
    }
}

CallResultHandler sellCallHandler(std::int32_t sellVariant) {
    return [sellVariant](int result) { handleSellCall(sellVariant, result); };
}

void playClosingRemark(int conversation) {
    setPlayerControl(true);
    playConversationUntracked(buildConversation(conversation));
}

ConversationFinishedAction closingRemarkAction(int conversation) {
    return [conversation] { playClosingRemark(conversation); };
}

}  // namespace bm
