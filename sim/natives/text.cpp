// Game text: labels by name, and help-text commands captured into the frame's screen record.
#include "host.h"
#include "host/natives.h"
#include "native_call.h"
#include "natives/register_all.h"
#include "world.h"

namespace sim {
namespace {

void openText(NativeCall& c) { world().openText = ScreenText{c.str(0), {}, {}, 0}; }

void addComponent(TextComponent component) {
    auto& open = world().openText;
    if (!open) return;
    open->text += component.text;
    open->components.push_back(std::move(component));
}

}  // namespace

void registerTextNatives() {
    namespace n = bm::native;
    setHandler(n::GET_FILENAME_FOR_AUDIO_CONVERSATION, [](NativeCall& c) {
        const std::string* text = findLabel(labelHash(c.str(0)));
        c.retText(text ? text->c_str() : "NULL");
    });
    setHandler(n::DOES_TEXT_LABEL_EXIST, [](NativeCall& c) { c.retBool(findLabel(labelHash(c.str(0))) != nullptr); });
    setHandler(n::BEGIN_TEXT_COMMAND_DISPLAY_HELP, openText);
    setHandler(n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME,
               [](NativeCall& c) { addComponent(TextComponent{false, c.str(0), 0}); });
    setHandler(n::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY, [](NativeCall& c) {
        const std::string* text = findLabel(c.u(0));
        addComponent(TextComponent{true, text ? *text : std::string("NULL"), c.u(0)});
    });
    setHandler(n::END_TEXT_COMMAND_DISPLAY_HELP, [](NativeCall&) {
        auto& open = world().openText;
        if (!open) return;
        currentScreen().helpTexts.push_back(std::move(*open));
        open.reset();
    });
}

}  // namespace sim
