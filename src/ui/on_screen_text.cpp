#include "ui/on_screen_text.h"

#include "host/invoke.h"

namespace bm {

void showHelpLabel(std::uint32_t labelHash) {
    invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_HELP, "STRING");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY, labelHash);
    invoke(native::END_TEXT_COMMAND_DISPLAY_HELP, 0, 0, 1, -1);
}

}  // namespace bm
