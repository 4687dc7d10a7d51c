// Help texts, subtitles and the timed help: each opens a game text command, adds its components
// and closes it. Also the money and clock formats used in the texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bm {

// Help text with a literal text; 100 characters or more go out in 99-character pieces.
void showHelp(const std::string& text);
void showHelpLabel(std::uint32_t labelHash);
// Subtitle (objective line) shown for 2 ms, so for one frame unless issued again.
void showSubtitle(const std::string& text);
void showSubtitleLabel(std::uint32_t labelHash);
// Adds the text as literal components of at most 99 characters to the open text command.
void pushLongText(const std::string& text);

// Decimal text with "," after every group of three digits from the right; with `spaced` a blank
// follows each comma ("1, 305, 000").
std::string formatThousands(std::int32_t value, bool spaced);
// "mm:ss", minutes of 100 or more keeping all their digits.
std::string formatClock(std::int32_t ms);
// The same written into `out`, which has room for kClockTextSize characters; returns the length.
inline constexpr std::size_t kClockTextSize = 24;
std::size_t formatClockInto(char* out, std::int32_t ms);

// One help text that stays up for a while: idle while labelHash is -1.
struct TimedHelp {
    std::int32_t labelHash = -1;
    std::int32_t durationMs = 2000;
    std::int32_t startTime = 0;
};
extern TimedHelp* const timedHelpRecord;  // a view into the plug-in's state, read inline
inline TimedHelp& timedHelp() { return *timedHelpRecord; }
// Shows label 0xE8BA8ABB for 4 s.
void startTimedHelp();
// Every frame: shows the timed help while its time lasts.
void updateTimedHelp();

}  // namespace bm
