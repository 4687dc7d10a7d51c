// The per-frame screen settings as the game keeps them.
#include "screen_settings.h"

namespace sim {

ScreenSettings& screenSettings() {
    static ScreenSettings settings;
    return settings;
}

void resetScreenSettings() { screenSettings() = ScreenSettings{}; }

}  // namespace sim
