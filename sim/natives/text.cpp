// Game text: labels by name, and text commands (help texts, subtitles, screen texts with their
// style) captured into the frame's screen record.
#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {
namespace {

// A text command opened with a label name shows that label's text; "STRING" and "jamyfafi" only
// carry their components.
void openText(NativeCall& c) {
    // Shared by the three BEGIN commands. The new text replaces one that is still open, so the
    // text of a command without its END is dropped.
    ScreenText open;
    open.format = c.str(0);
    if (open.format != "STRING" && open.format != "jamyfafi") {
        const std::string* text = findLabel(labelHash(open.format));
        open.text = text ? *text : missingLabelByName(open.format);
    }
    world().openText = std::move(open);
}

// Components join the open text in the order of the calls; with no command open they are ignored.
void addComponent(TextComponent component) {
    auto& open = world().openText;
    if (!open) return;
    // The text is appended before the component is moved from on the next line; the other way
    // round it could already be empty.
    open->text += component.text;
    open->components.push_back(std::move(component));
}

}  // namespace

void registerTextNatives() {
    namespace n = bm::native;
    setHandler(n::GET_FILENAME_FOR_AUDIO_CONVERSATION, [](NativeCall& c) {
        const std::string* text = findLabel(labelHash(c.str(0)));
        // The result is not used here: the script gets kMissingLabelText, not the text that names
        // the label.
        if (!text) missingLabelByName(c.str(0));
        c.retText(text ? text->c_str() : kMissingLabelText);
    });
    setHandler(n::DOES_TEXT_LABEL_EXIST, [](NativeCall& c) { c.retBool(findLabel(labelHash(c.str(0))) != nullptr); });
    setHandler(n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, [](NativeCall& c) {
        addComponent(TextComponent{false, shownText(c.str(0)), 0});
    });
    setHandler(n::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY, [](NativeCall& c) {
        const std::string* text = findLabel(c.u(0));
        // The hash stays with the component, so the record still tells which label was asked for
        // when its text is the placeholder.
        addComponent(TextComponent{true, text ? *text : missingLabelByHash(c.u(0)), c.u(0)});
    });

    setHandler(n::BEGIN_TEXT_COMMAND_DISPLAY_HELP, openText);
    setHandler(n::END_TEXT_COMMAND_DISPLAY_HELP, [](NativeCall&) {
        auto& open = world().openText;
        if (!open) return;
        currentScreen().helpTexts.push_back(std::move(*open));
        // Moving from the optional's value leaves the optional engaged. Without the reset a second
        // END would add a hollow text to the screen.
        open.reset();
    });

    setHandler(n::BEGIN_TEXT_COMMAND_PRINT, openText);
    setHandler(n::END_TEXT_COMMAND_PRINT, [](NativeCall& c) {
        auto& open = world().openText;
        if (!open) return;
        // The duration comes with END, so it has to be stored before the text is moved into the
        // screen record.
        open->durationMs = c.i(0);
        currentScreen().subtitles.push_back(std::move(*open));
        open.reset();
    });

    // Screen texts: the style set before the command applies to it alone.
    setHandler(n::SET_TEXT_FONT, [](NativeCall& c) { world().textStyle.font = c.i(0); });
    setHandler(n::SET_TEXT_SCALE, [](NativeCall& c) {
        world().textStyle.scaleX = c.f(0);
        world().textStyle.scale = c.f(1);
    });
    setHandler(n::SET_TEXT_COLOUR, [](NativeCall& c) {
        world().textStyle.colour = Colour{c.i(0), c.i(1), c.i(2), c.i(3)};
    });
    setHandler(n::SET_TEXT_JUSTIFICATION, [](NativeCall& c) { world().textStyle.justification = c.i(0); });
    setHandler(n::SET_TEXT_WRAP, [](NativeCall& c) {
        world().textStyle.wrapStart = c.f(0);
        world().textStyle.wrapEnd = c.f(1);
    });
    setHandler(n::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, openText);
    setHandler(n::END_TEXT_COMMAND_DISPLAY_TEXT, [](NativeCall& c) {
        auto& open = world().openText;
        if (!open) return;
        PlacedText placed;
        placed.text = std::move(*open);
        placed.x = c.f(0);
        placed.y = c.f(1);
        // Style and alignment are read at END, so a setting made between BEGIN and END still
        // applies.
        placed.style = world().textStyle;
        placed.alignment = world().alignment;
        currentScreen().texts.push_back(std::move(placed));
        open.reset();
        // The style goes back to its defaults for the next text, while the alignment carries on.
        // An END with no open text returns earlier and leaves the style set.
        world().textStyle = TextStyle{};
    });
}

}  // namespace sim
