// Scripted conversations read from one of the game's text blocks. Every line of a conversation
// has a subtitle label, an audio label and packed line data in three data labels formed from the
// conversation's root; this decodes that data and builds and starts the conversation in the game.
#pragma once

#include <cstdint>
#include <string>

namespace bm {

struct Conversation {
    std::string root;       // every other label of the conversation is formed from it
    std::string textBlock;  // the game text block holding the labels, loaded into text slot 15
    std::string voice;      // the voice the player's ped speaks every line under
};

// One line's data, in the order the game's add-line call takes it.
struct DialogueLine {
    std::int32_t code1 = -1;  // speaker
    std::int32_t code2 = -1;  // listener
    std::int32_t code3 = -1;  // volume
    std::int32_t flag1 = 1;
    std::int32_t flag2 = 1;
    std::int32_t flag3 = 1;
    std::int32_t level = 0;
    std::int32_t flag4 = 1;
    std::int32_t flag5 = 1;
    std::int32_t flag6 = 1;
    std::int32_t startFlag = 1;
    std::int32_t optionFlag1 = 1;
    std::int32_t optionFlag2 = 1;
};

// The additional text slot the conversation text block is loaded into.
inline constexpr int kConversationTextSlot = 15;
// At most this many numbered lines are read from a conversation.
inline constexpr int kMaxConversationLines = 70;

// "0".."9" give 0..9, "A".."Z" give 10..35; anything else (lower case, no character) gives -1.
// Compared with the game's string-equality test, first match wins.
std::int32_t decodeDialogueDigit(const std::string& text);

// The labels of a conversation's packed data (root + suffix).
std::string codesLabel(const std::string& root);
std::string flagsLabel(const std::string& root);
std::string lineFlagsLabel(const std::string& root);

// Decodes line n (0-based): every field looks its label's text up afresh.
DialogueLine readDialogueLine(const std::string& root, int n);

// Stops whatever conversation plays, loads the text block (one frame per wait until it has
// loaded), builds the conversation's lines and speakers and starts it. Script fibre only. A text
// block that does not load within the asset wait's limit starts no conversation.
void startConversation(const std::string& voice, const std::string& textBlock, const std::string& root);

}  // namespace bm
