// Saving and loading the business in "Brindlemoor.ini": one section, twenty integer keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bm {

inline constexpr const char* kSaveFileName = "Brindlemoor.ini";

// Writes the persistent fields of the business record to the save file (a merge when it exists;
// nothing is written when its bytes would not change). A failed write is skipped: the next
// periodic save tries again.
void saveBusiness();
// Tells the log how a save ended: the first save that fails (or is skipped for a read-only
// file) is logged with its reason, and the first that works again after it. Call it for every
// save, from one thread at a time.
void noteSaveResult(bool saved);
void resetSaveResults();
// Replaces the business record from the save file. A missing, unreadable or sectionless file
// keeps the record as it is (not owned at start-up); a key that is missing, has no leading
// digits or does not fit in 32 bits keeps its field's value. Logs what it loaded, or why
// nothing. Never throws.
void loadBusiness();

// A saved value as the C library's base-10 conversion reads it (leading whitespace, optional
// sign, digits; anything after them ignored). Empty when no digit leads or the number does not
// fit in 32 bits.
std::optional<std::int32_t> parseSavedInt(std::string_view text);

}  // namespace bm
