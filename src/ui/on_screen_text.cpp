/*
 * Puts help texts and subtitles on screen by opening a game text command, adding components and
 * closing it, in that order. Long help texts are cut into pieces, and the timed help is one shared
 * slot that is started once and then shown again each frame until its time is up. The number
 * formats only build strings.
 */
#include "ui/on_screen_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "host/invoke.h"
#include "host/timer.h"

namespace bm {
namespace {

// One literal component of a text command carries at most this many characters.
constexpr std::size_t kPieceLength = 99;

void closeHelp() { invoke(native::END_TEXT_COMMAND_DISPLAY_HELP, 0, 0, 1, -1); }
void closeSubtitle() { invoke(native::END_TEXT_COMMAND_PRINT, 2, 1); }

}  // namespace

// The caller must have opened a command that takes several components. A text of 250 characters
// goes out as 99, 99 and 52; an empty one adds nothing.
void pushLongText(const std::string& text) {
    char piece[kPieceLength + 1];
    for (std::size_t offset = 0; offset < text.size(); offset += kPieceLength) {
        const std::size_t length = std::min(kPieceLength, text.size() - offset);
        std::memcpy(piece, text.data() + offset, length);
        piece[length] = '\0';
        invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, piece);
    }
}

void showHelp(const std::string& text) {
    if (text.size() < 100) {
        invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_HELP, "STRING");
        invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, text.c_str());
    } else {
        invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_HELP, "jamyfafi");
        pushLongText(text);
    }
    closeHelp();
}

void showHelpLabel(std::uint32_t labelHash) {
    invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_HELP, "STRING");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY, labelHash);
    closeHelp();
}

void showSubtitle(const std::string& text) {
    invoke(native::BEGIN_TEXT_COMMAND_PRINT, "STRING");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, text.c_str());
    closeSubtitle();
}

void showSubtitleLabel(std::uint32_t labelHash) {
    invoke(native::BEGIN_TEXT_COMMAND_PRINT, "STRING");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY, labelHash);
    closeSubtitle();
}

std::string formatThousands(std::int32_t value, bool spaced) {
    // Negative amounts keep their sign in front of the grouped digits (no caller shows one).
    const bool negative = value < 0;
    // Widened to 64 bits first, because the lowest 32-bit value has no positive counterpart.
    std::string text = std::to_string(negative ? -static_cast<std::int64_t>(value) : value);
    std::size_t n = text.size();
    if (n >= 4) {
        // Length of the leading group: 3 for six digits, 1 for seven.
        std::size_t pos = n % 3 == 0 ? 3 : n % 3;
        std::size_t inserted = 0;
        do {
            text.insert(pos + inserted, 1, ',');
            if (spaced) {
                text.insert(pos + inserted + 1, 1, ' ');
                ++inserted;
            }
            // n and pos count digits and commas, while inserted counts the blanks. For 1305000
            // spaced, pos goes 1, 5, 9 and n goes 7, 8, 9, so the loop stops after two commas with
            // "1, 305, 000".
            ++n;
            pos += 4;
        } while (pos < n);
    }
    return negative ? "-" + text : text;
}

// Part seconds are dropped: 125999 ms gives 2 minutes and 125 - 120 = 5 seconds, "02:05". No
// terminator is written, so callers must use the returned length.
std::size_t formatClockInto(char* out, std::int32_t ms) {
    const std::int32_t minutes = ms / 60000;
    const std::int32_t seconds = ms / 1000 - minutes * 60;
    // "%02d:%02d" written by hand: the countdown is redrawn every frame. A sign and ten digits at
    // most for each number.
    char* at = out;
    const auto twoDigits = [&at](std::int32_t n) {
        if (n >= 0 && n < 10) *at++ = '0';  // one digit: a leading zero (a sign already makes two)
        at = std::to_chars(at, at + 11, n).ptr;
    };
    twoDigits(minutes);
    *at++ = ':';
    twoDigits(seconds);
    return static_cast<std::size_t>(at - out);
}

std::string formatClock(std::int32_t ms) {
    char text[kClockTextSize];
    return std::string(text, formatClockInto(text, ms));
}

void startTimedHelp() {
    TimedHelp& slot = timedHelp();
    // Kept signed so that -1 can mean idle; updateTimedHelp casts it back before use.
    slot.labelHash = static_cast<std::int32_t>(0xE8BA8ABBu);
    slot.durationMs = 4000;
    slot.startTime = gameTimer();
}

void updateTimedHelp() {
    TimedHelp& slot = timedHelp();
    if (slot.labelHash == -1) return;
    // With 4000 ms the text is still shown at 3999 and the slot goes idle at 4000.
    if (gameTimer() - slot.startTime >= slot.durationMs) {
        slot.labelHash = -1;
        return;
    }
    showHelpLabel(static_cast<std::uint32_t>(slot.labelHash));
}

}  // namespace bm
