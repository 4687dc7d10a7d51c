// Text blocks loaded into additional text slots (a frame after the request), substrings of
// texts and the game's string equality, as conversations read their line data.
#include <algorithm>

#include "host.h"
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {
namespace {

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

}  // namespace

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
        slot = TextSlot{block, currentFrame(), false};
    });
    setHandler(n::HAS_ADDITIONAL_TEXT_LOADED, [](NativeCall& c) {
        auto it = world().phone.textSlots.find(c.i(0));
        if (it == world().phone.textSlots.end()) return c.retBool(false);
        TextSlot& slot = it->second;
        if (!slot.loaded && currentFrame() > slot.requestFrame) {
            slot.loaded = true;
            loadBlockLabels(slot.block);
        }
        c.retBool(slot.loaded);
    });
    // The characters from `start` up to (not including) `end`, clamped to the text.
    setHandler(n::GET_CHARACTER_FROM_AUDIO_CONVERSATION_FILENAME, [](NativeCall& c) {
        const std::string text = c.str(0);
        const int size = static_cast<int>(text.size());
        const int start = std::clamp(c.i(1), 0, size);
        const int end = std::clamp(c.i(2), start, size);
        world().phone.substring = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        c.retText(world().phone.substring.c_str());
    });
    setHandler(n::ARE_STRINGS_EQUAL, [](NativeCall& c) { c.retBool(c.str(0) == c.str(1)); });
}

}  // namespace sim
