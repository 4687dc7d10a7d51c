// Saving and loading the business in "Brindlemoor.ini": one section, twenty integer keys.
//
// The script thread never waits for the disk: a save takes a snapshot of the twenty values and
// hands it to a writer task on a thread of its own, which merges it into the file and replaces
// the file when its bytes change. One save is written at a time; a snapshot handed over while
// one is being written waits, and a newer one takes its place. When the values are those of the
// last save that succeeded and the file is still the one it left (same file, size and time of
// change), the writer leaves the file alone without reading it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bm {

struct BusinessState;

inline constexpr const char* kSaveFileName = "Brindlemoor.ini";
inline constexpr std::size_t kSavedValueCount = 20;

// The twenty saved values in file order (flags as 0 or 1).
struct SavedValues {
    std::int32_t values[kSavedValueCount] = {};
    bool operator==(const SavedValues&) const = default;
};

SavedValues savedValuesOf(const BusinessState& state);

// Hands a snapshot of the business record to the writer and returns at once (no file access, no
// allocation once the writer runs). When no thread can be started for the writer, the snapshot is
// written on the calling thread instead. A failed write is skipped silently: the next periodic
// save tries again.
void saveBusiness();
// Tells the log how a save ended: the first save that fails (or is skipped for a read-only
// file) is logged with its reason, and the first that works again after it. Called for every
// save by the thread writing it, one at a time.
void noteSaveResult(bool saved);
// Once a frame, from the script's loop: the script still plays, so the writer task stays for the
// next save instead of a thread being started again for it. A relaxed count, no lock.
void noteScriptFrame();
// Blocks until every snapshot handed over has been written (or no writer can run).
void waitForSaves();
// At the end of the script: hands over the record once more if it changed since the last save,
// waits until it is written and lets the writer task end. Never throws.
void finishSavesAtScriptEnd() noexcept;
// As the plug-in is unloaded, when no writer task can run any more (the system has ended it
// with the process, or the task kept the plug-in loaded until it returned): writes on the calling
// thread a snapshot no task wrote, without waiting for any thread. Never throws.
void writePendingSaveAtUnload() noexcept;
// Puts the writer back to its start state once it has finished (tests, a new session).
void resetSaves();
// The last snapshot the script thread handed over to the writer; only the script thread touches it.
struct LastHandedOver {
    bool known = false;
    SavedValues values;
};
LastHandedOver& lastHandedOver();
// Tests: the writer threads started since the last reset, whether one runs now, and how long it
// waits with neither a frame nor a save before it ends (3 s unless set; a reset restores it).
std::uint64_t saveWriterStarts();
bool saveWriterRunning();
void setSaveWriterIdleLimit(std::chrono::milliseconds limit);

// The save itself, on the calling thread: a merge into the file when it exists, nothing written
// when its bytes would not change, and nothing read either when `values` are those of the last
// save that succeeded and the file is still the one it left.
void writeSavedValues(const SavedValues& values) noexcept;

// Replaces the business record from the save file. A missing, unreadable or sectionless file
// keeps the record as it is (not owned at start-up); a key that is missing, has no leading
// digits or does not fit in 32 bits keeps its field's value; a counter below 0 is held at 0.
// A file that is there but holds no business it can read (no [Factory] section but other text,
// or a "Valid" that is no number), or one with a value, not empty, that makes no number, is first
// kept beside the save as Brindlemoor.ini.unreadable (.unreadable.1 and on when that is taken). A temporary file a
// killed save left is removed. Logs what it loaded, or why nothing, and each value it read otherwise than written.
// Never throws.
void loadBusiness();

// How a saved value's text reads. The plug-in writes the plain form (the shortest signed
// decimal); a hand-edited file may hold others, each read as follows and logged as a correction.
enum class SavedForm {
    Plain,         // "30", "-1"
    Unusual,       // a plus sign or leading zeros ("+7", "007", "-0"): the number
    Fraction,      // "30.5": its whole part, as the C library reads it
    Hexadecimal,   // "0x20": the hexadecimal number (32), the way such a value is meant
    TrailingText,  // "30abc": the leading number, as the C library reads it
    NotANumber,    // no digit leads: no value
    TooLarge,      // digits that do not fit in 32 bits: no value
};

struct SavedNumber {
    std::optional<std::int32_t> value;
    SavedForm form = SavedForm::NotANumber;
};

// A saved value: leading whitespace, an optional sign, then decimal digits (or 0x and hexadecimal
// digits), anything after them ignored.
SavedNumber readSavedNumber(std::string_view text);

}  // namespace bm
