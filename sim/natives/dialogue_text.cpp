// Text blocks loaded into additional text slots (a frame after the request), substrings of
// texts and the game's string equality, as conversations read their line data.
#include <algorithm>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/rules.h"
#include "world/world.h"

namespace sim {
namespace {

// Takes the block's labels out of the world, but keeps the block itself so that it can be loaded
// again. An unknown block name does nothing.
void unloadBlockLabels(const std::string& block) {
    auto it = world().phone.textBlocks.find(block);
    if (it == world().phone.textBlocks.end()) return;
    for (const auto& [label, text] : it->second.labels) world().labels.erase(labelHash(label));
}

void loadBlockLabels(const std::string& block) {
    auto it = world().phone.textBlocks.find(block);
    if (it == world().phone.textBlocks.end()) return;
    for (const auto& [label, text] : it->second.labels) addLabel(label, text);
}

// Adds two labels for each line and three for the whole conversation. Root BKLJT_WANT with one
// line gives BKLJT_WANT_1 for the text, BKLJT_WANT_1A holding "BKLJT_WANT_01", then BKLJT_WANTSL
// "0A3", BKLJT_WANTLF "0000000" and BKLJT_WANTCF "000". The SL text grows by three characters a
// line and the LF text by seven, so both must stay in step with the line count.
void addConversation(TextBlock& block, const std::string& root, int lines) {
    std::string codes, lineFlags;
    for (int k = 1; k <= lines; ++k) {
        const std::string line = root + "_" + std::to_string(k);
        block.labels.emplace_back(line, "~b~LJT:~s~ line " + std::to_string(k) + " of " + root);
        block.labels.emplace_back(line + "A", root + "_" + (k < 10 ? "0" : "") + std::to_string(k));
        codes += "0A3";
        lineFlags += "0000000";
    }
    block.labels.emplace_back(root + "SL", codes);
    block.labels.emplace_back(root + "LF", lineFlags);
    block.labels.emplace_back(root + "CF", "000");
}

}  // namespace

std::map<std::string, TextBlock> gameTextBlocks() {
    TextBlock contact;
    struct Root {
        const char* base;
        bool variations;
    };
    static const Root kRoots[] = {
        {"BKLJT_SETU", true},   {"BKLJT_RSUPS", true}, {"BKLJT_WANT", false},  {"BKLJT_YARDEM", false},
        {"BKLJT_CORIL", false}, {"BKLJT_TRUK", false}, {"BKLJT_CARRD", false}, {"BKLJT_BRAWRE", false},
        {"BKLJT_SDON1", false}, {"BKLJT_SELA", false}, {"BKLJT_SELB", false},  {"BKLJT_SELCER", false},
        {"BKLJT_SELDH", false}, {"BKLJT_SELE", false}, {"BKLJT_SELF", false},  {"BKLJT_SELGS", false},
    };
    for (const Root& root : kRoots) {
        if (!root.variations) {
            addConversation(contact, root.base, 3);
            continue;
        }
        // A root with variations is not added under its bare name but as four conversations, such
        // as BKLJT_SETU1 to BKLJT_SETU4. The two such roots and the fourteen plain ones make 22
        // conversations of nine labels each.
        for (int digit = 1; digit <= 4; ++digit) addConversation(contact, root.base + std::to_string(digit), 3);
    }
    return {{"BIKEAUD", contact}};
}

void addConversationToTextBlock(const std::string& block, const std::string& root, int lines) {
    TextBlock& text = world().phone.textBlocks[block];
    // Marks where the new labels begin, so that only those are added to the world below. If the
    // block is not loaded, they wait in it until it is.
    const std::size_t first = text.labels.size();
    addConversation(text, root, lines);
    for (const auto& [number, slot] : world().phone.textSlots) {
        if (!slot.loaded || slot.block != block) continue;
        for (std::size_t k = first; k < text.labels.size(); ++k) addLabel(text.labels[k].first, text.labels[k].second);
        // Labels belong to the world and not to a slot, so one loaded slot with this block is
        // enough.
        break;
    }
}

// Replaces the labels of an existing block or makes a new one. The world's labels are not touched
// here.
void addTextBlock(const std::string& name, std::vector<std::pair<std::string, std::string>> labels) {
    world().phone.textBlocks[name].labels = std::move(labels);
}

void registerDialogueTextNatives() {
    namespace n = bm::native;
    setHandler(n::REQUEST_ADDITIONAL_TEXT_FOR_DLC, [](NativeCall& c) {
        TextSlot& slot = world().phone.textSlots[c.i(1)];
        const std::string block = c.str(0);
        if (slot.loaded && slot.block == block) return;  // already there
        if (slot.loaded) unloadBlockLabels(slot.block);
        // Asking again before the block has loaded stores a new request frame and so restarts the
        // wait.
        slot = TextSlot{block, currentFrame(), false};
    });
    setHandler(n::HAS_ADDITIONAL_TEXT_LOADED, [](NativeCall& c) {
        auto it = world().phone.textSlots.find(c.i(0));
        if (it == world().phone.textSlots.end()) return c.retBool(false);
        TextSlot& slot = it->second;
        // Loading happens inside this query, not by itself as frames pass: a block requested in
        // frame 10 loads at the first query from frame 11 on. A removed block keeps answering
        // false.
        if (!slot.loaded && currentFrame() > slot.requestFrame && !world().phone.removedTextBlocks.count(slot.block)) {
            slot.loaded = true;
            loadBlockLabels(slot.block);
        }
        c.retBool(slot.loaded);
    });
    // The characters from `start` up to `end` (exclusive), clamped to the text: the game's own
    // scripts read one character at k as (k, k + 1). A range that ends before it starts is one the
    // game cannot honour.
    setHandler(n::GET_CHARACTER_FROM_AUDIO_CONVERSATION_FILENAME, [](NativeCall& c) {
        const std::string text = c.str(0);
        const int size = static_cast<int>(text.size());
        if (c.i(2) < c.i(1)) {
            ruleFault(Rule::BadArgument, "GET_CHARACTER_FROM_AUDIO_CONVERSATION_FILENAME",
                      "the range " + std::to_string(c.i(1)) + " to " + std::to_string(c.i(2)) + " of \"" + text +
                          "\" ends before it starts");
        }
        const int start = std::clamp(c.i(1), 0, size);
        // The end is clamped from the start upwards, so the length cannot be negative. For "ABC",
        // 2 to 9 gives "C" and 5 to 6 gives an empty text.
        const int end = std::clamp(c.i(2), start, size);
        // Kept in the world because a local string would be gone when the handler returns, leaving
        // the pointer dangling. The next call overwrites it.
        world().phone.substring = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        c.retText(world().phone.substring.c_str());
    });
    setHandler(n::ARE_STRINGS_EQUAL, [](NativeCall& c) { c.retBool(c.str(0) == c.str(1)); });
}

}  // namespace sim
