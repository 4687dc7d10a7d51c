#include "phone/dialogue_data.h"

#include "host/asset_loading.h"
#include "host/enciphered_text.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/log.h"
#include "host/script_hook.h"

namespace bm {
namespace {

// Digit candidates in the order they are tried.
constexpr const char* kDigitTexts[36] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B",
                                         "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
                                         "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// The comparison is the game's own, so what counts as equal follows its rule and not that of
// std::string.
bool textEquals(const std::string& a, const char* b) { return invoke<bool>(native::ARE_STRINGS_EQUAL, a, b); }

// The character at `position` of the label's text, fetched afresh: the range from `position` up to
// the next position (the native's third slot is where the range ends, not its length).
std::string characterOf(const std::string& label, int position) {
    const std::string text = gameText(label);
    return invoke<std::string>(native::GET_CHARACTER_FROM_AUDIO_CONVERSATION_FILENAME, text, position, position + 1);
}

std::int32_t digitAt(const std::string& label, int position) {
    return decodeDialogueDigit(characterOf(label, position));
}

// 0 for "0", 1 for anything else (a missing character too).
std::int32_t flagAt(const std::string& label, int position) {
    return textEquals(characterOf(label, position), "0") ? 0 : 1;
}

// "0" and "1" give 1, "2" gives 2, "3" gives 3, anything else 0.
std::int32_t levelAt(const std::string& label, int position) {
    // Read once, so that the four tests share one label lookup.
    const std::string c = characterOf(label, position);
    if (textEquals(c, "0")) return 1;
    if (textEquals(c, "1")) return 1;
    if (textEquals(c, "2")) return 2;
    if (textEquals(c, "3")) return 3;
    return 0;
}

// Switched on before a conversation starts so the game loads the conversation's audio data.
const std::string& conversationAudioFlag() { return BM_TEXT("LoadMPData"); }

void addLine(const DialogueLine& d, const std::string& audioLabel, const std::string& subtitleLabel, bool single) {
    // The audio goes to the game as the text behind its label, the subtitle as the label itself.
    const std::string audio = gameText(audioLabel);
    invoke(native::ADD_LINE_TO_CONVERSATION, d.code1, audio, subtitleLabel, d.code2, d.code3, single, d.flag1, d.flag2,
           d.flag3, d.level, d.flag4, d.flag5, d.flag6);
}

void addSpeaker(int slot, const std::string& voice) {
    const int ped = invoke<int>(native::PLAYER_PED_ID);
    invoke(native::ADD_PED_TO_CONVERSATION, slot, ped, voice);
}

}  // namespace

std::int32_t decodeDialogueDigit(const std::string& text) {
    for (std::int32_t value = 0; value < 36; ++value) {
        // The index is the value: "7" matches at 7 and "C" at 12. The table's order must therefore
        // not change.
        if (textEquals(text, kDigitTexts[value])) return value;
    }
    return -1;
}

std::string codesLabel(const std::string& root) { return root + BM_TEXT("SL"); }
std::string flagsLabel(const std::string& root) { return root + BM_TEXT("CF"); }
std::string lineFlagsLabel(const std::string& root) { return root + BM_TEXT("LF"); }

DialogueLine readDialogueLine(const std::string& root, int n) {
    const std::string codes = codesLabel(root);
    const std::string lineFlags = lineFlagsLabel(root);
    const std::string flags = flagsLabel(root);
    DialogueLine d;
    d.code1 = digitAt(codes, 3 * n);
    d.code2 = digitAt(codes, 3 * n + 1);
    d.code3 = digitAt(codes, 3 * n + 2);
    d.flag1 = flagAt(lineFlags, 7 * n);
    d.flag2 = flagAt(lineFlags, 7 * n + 1);
    d.flag3 = flagAt(lineFlags, 7 * n + 2);
    d.level = levelAt(lineFlags, 7 * n + 3);
    d.flag4 = flagAt(lineFlags, 7 * n + 4);
    d.flag5 = flagAt(lineFlags, 7 * n + 5);
    d.flag6 = flagAt(lineFlags, 7 * n + 6);
    // These three belong to the whole conversation: their positions do not depend on n, so every
    // line gets the same values.
    d.startFlag = flagAt(flags, 0);
    d.optionFlag1 = flagAt(flags, 1);
    d.optionFlag2 = flagAt(flags, 2);
    return d;
}

void startConversation(const std::string& voice, const std::string& textBlock, const std::string& root) {
    invoke<int>(native::STOP_SCRIPTED_CONVERSATION, false);
    invoke(native::SET_AUDIO_FLAG, conversationAudioFlag(), true);
    invoke(native::REQUEST_ADDITIONAL_TEXT_FOR_DLC, textBlock, kConversationTextSlot);
    // A text block that never loads: no conversation, so a call that waits for its end goes on.
    if (!waitUntilLoaded(AssetWait("Text block", textBlock.c_str()),
                         [] { return invoke<bool>(native::HAS_ADDITIONAL_TEXT_LOADED, kConversationTextSlot); })) {
        return;
    }
    invoke(native::CREATE_NEW_SCRIPTED_CONVERSATION);

    const std::string singleAudioLabel = root + "A";
    DialogueLine d;
    int lines = 0;
    for (int n = 0; n < kMaxConversationLines; ++n) {
        const std::string subtitleLabel = root + "_" + std::to_string(n + 1);
        const std::string audioLabel = subtitleLabel + "A";
        d = readDialogueLine(root, n);
        if (invoke<bool>(native::DOES_TEXT_LABEL_EXIST, audioLabel)) {
            addLine(d, audioLabel, subtitleLabel, false);
            addSpeaker(n, voice);
            ++lines;
            continue;
        }
        if (invoke<bool>(native::DOES_TEXT_LABEL_EXIST, singleAudioLabel)) {
            addLine(d, singleAudioLabel, root, true);
            addSpeaker(n, voice);
            ++lines;
        }
        break;
    }
    // A conversation the text block does not hold (a game update took it, or a mission names one
    // the game never had) starts with no line and ends at once: the call goes on in silence, and
    // the log says which one it was.
    if (lines == 0) {
        logLine("Conversation %.40s is not in the game's text block %.16s: nothing is said",
                root.empty() ? "(none given)" : root.c_str(), textBlock.c_str());
    }

    invoke(native::SET_CONVERSATION_AUDIO_CONTROLLED_BY_ANIM, d.optionFlag1 != 0);
    invoke(native::SET_CONVERSATION_AUDIO_PLACEHOLDER, d.optionFlag2 != 0);
    invoke(native::START_SCRIPT_CONVERSATION, true, true, false, d.startFlag != 0);
}

}  // namespace bm
