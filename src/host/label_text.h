// Game texts: labels given by 32-bit hash, resolved through the game's own text routine found in
// its image and cached; labels given by name, asked of the game each time; and the small text
// compositions messages are built with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bm {

struct LabelTextEntry {
    std::uint32_t hash = 0;
    std::string text;
};

// Every hashed label asked so far, in the order first asked, "?" answers included. Never cleared
// while the game runs.
struct LabelTextCache {
    std::vector<LabelTextEntry> entries;
};
LabelTextCache& labelTextCache();

// The game's label-text routine and the text table it is called with; 0 while not found.
struct GameTextRoutine {
    std::uintptr_t routine = 0;
    std::uintptr_t table = 0;
};
// The game's hash of a name (one-at-a-time over the lower-cased name), as it hashes label and
// script names.
std::uint32_t labelNameHash(const char* name);

const GameTextRoutine& gameTextRoutine();

// The labels by name already logged as missing, by their hash: each is logged once a session.
struct MissingLabels {
    static constexpr std::size_t kCapacity = 64;
    std::uint32_t hashes[kCapacity];
    std::size_t count = 0;
    bool overflowLogged = false;
};

// What the texts keep for the session: the cache, the routine found and the labels logged missing.
struct LabelTextRecords {
    LabelTextCache cache;
    GameTextRoutine routine;
    MissingLabels missing;
};
LabelTextRecords& labelTextRecords();
void resetLabelText();

// Scans the game image for the routine and its table. Called once at start-up.
void locateGameTextRoutine();

// The game's text of a hashed label, cached; "?" when the game has none or the routine is unknown.
std::string labelText(std::uint32_t hash);
// What the game answers for a label name it has no text for.
inline constexpr const char* kMissingGameText = "NULL";
// The game's text of a label by name; asked every time. A label the game lacks is logged, once.
std::string gameText(const char* labelName);
inline std::string gameText(const std::string& labelName) { return gameText(labelName.c_str()); }

std::string prefixText(const std::string& prefix, const std::string& text);
std::string suffixText(const std::string& text, const std::string& suffix);
// Replaces the matches of the regular expression `pattern` (ECMAScript) in `text` by
// `replacement` (ECMAScript replacement syntax: "$&", "$1", "$$"), only the first when `firstOnly`.
std::string replacePlaceholder(const std::string& text, const std::string& pattern, const std::string& replacement,
                               bool firstOnly);
// `text` with every "$" doubled, so that it goes into a replacement unchanged ("$1,000" would
// otherwise insert group 1 instead of the amount).
std::string literalReplacement(const std::string& text);

}  // namespace bm
