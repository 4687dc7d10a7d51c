#include "business/business_save.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>

#include "business/atomic_file.h"
#include "business/business_state.h"
#include "business/ini_document.h"
#include "host/background_task.h"
#include "host/log.h"

namespace bm {
namespace {

constexpr const char* kSection = "Factory";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string flag(bool b) { return b ? "1" : "0"; }

// The text without surrounding whitespace is exactly `plain`.
bool trimmedEquals(std::string_view text, const std::string& plain) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isSpace(text[first])) ++first;
    while (last > first && isSpace(text[last - 1])) --last;
    return text.substr(first, last - first) == plain;
}

// What the loader made of a hand-edited value it could not take as it stood, for the log.
void logSaveCorrection(const char* key, const std::string& text, const char* correction) {
    logLine("Save file %s: %s=%.40s %s", kSaveFileName, key, text.c_str(), correction);
}

// Why a value read is not the value as written, for the log.
const char* formCorrection(SavedForm form) {
    switch (form) {
        case SavedForm::Unusual:
            return "is not in the plain form";
        case SavedForm::Fraction:
            return "has a fraction";
        case SavedForm::Hexadecimal:
            return "is hexadecimal";
        case SavedForm::TrailingText:
            return "has text after its number";
        default:
            return nullptr;
    }
}

// One value as read: its text in the file (null when the key is missing) and the number made of
// it (empty when none could be).
struct ReadValue {
    const std::string* text = nullptr;
    SavedNumber number;
};

class Reader {
public:
    explicit Reader(const IniSection& section) : section_(section) {}

    // The counters and earnings: a figure below 0 is held at 0.
    void count(const char* key, std::int32_t& field) const {
        const ReadValue r = value(key);
        if (!r.number.value) return;
        field = *r.number.value;
        const char* bound = nullptr;
        if (field < 0) {
            field = 0;
            bound = "is below 0";
        }
        note(key, r, field, bound);
    }
    // A number taken as it reads (the site index, which the loader checks itself).
    void number(const char* key, std::int32_t& field) const {
        const ReadValue r = value(key);
        if (!r.number.value) return;
        field = *r.number.value;
        note(key, r, field, nullptr);
    }
    // Supplies and product: held to 0..100, the bounds production keeps.
    void capped(const char* key, std::int32_t& field) const {
        const ReadValue r = value(key);
        if (!r.number.value) return;
        const std::int32_t v = *r.number.value;
        field = std::clamp(v, 0, 100);
        note(key, r, field, v > 100 ? "is above 100" : v < 0 ? "is below 0" : nullptr);
    }
    // A flag: any number but 0 is yes.
    void boolean(const char* key, bool& field) const {
        const ReadValue r = value(key);
        if (!r.number.value) return;
        const std::int32_t v = *r.number.value;
        field = v != 0;
        note(key, r, field ? 1 : 0, v != 0 && v != 1 ? "is a flag (0 or 1)" : nullptr);
    }
    // The first key whose value, not empty, made no number (null when none).
    const char* firstIgnored() const { return ignored_; }

    // The value of `key`; a text that makes no number is logged as ignored.
    ReadValue value(const char* key) const {
        ReadValue r;
        r.text = section_.find(key);
        if (!r.text) return r;
        r.number = readSavedNumber(*r.text);
        if (!r.number.value) {
            // An empty value holds nothing to lose; any other is lost to the next save.
            if (!ignored_ && !trimIni(*r.text).empty()) ignored_ = key;
            logSaveCorrection(key, *r.text,
                              r.number.form == SavedForm::TooLarge ? "does not fit in 32 bits: ignored"
                                                                   : "is not a whole number: ignored");
        }
        return r;
    }

private:
    // Logs, once, a value read otherwise than written: held to a bound, or written in another form.
    static void note(const char* key, const ReadValue& r, std::int32_t read, const char* bound) {
        const char* why = bound ? bound : formCorrection(r.number.form);
        if (!why) return;
        char correction[64];
        std::snprintf(correction, sizeof correction, "%s: read as %d", why, read);
        logSaveCorrection(key, *r.text, correction);
    }

    const IniSection& section_;
    mutable const char* ignored_ = nullptr;
};

// What the loader made of the file's business section.
enum class Loaded {
    Business,        // the section was read (owned or not)
    NoSection,       // there is no [Factory] section
    ValidUnreadable  // "Valid", the key that says whether anything is owned, holds no number
};

// `ignored` is set to the first key whose value could not be read and was left at its default.
Loaded loadFrom(const IniDocument& doc, const char*& ignored) {
    const IniSection* section = doc.find(kSection);
    if (!section) return Loaded::NoSection;  // no "Valid" to read: stays not owned
    const Reader read(*section);
    BusinessState& state = business();
    // The player's own setting counts whether or not anything is owned, so a save never writes
    // it back over what the player put there.
    bool disableMusic = state.disableMusic;
    read.boolean("DisableMusic", disableMusic);
    bool valid = state.valid;
    const ReadValue validText = read.value("Valid");
    if (validText.number.value) read.boolean("Valid", valid);
    if (!valid) {
        state.valid = false;
        state.disableMusic = disableMusic;
        ignored = read.firstIgnored();
        return validText.text && !validText.number.value ? Loaded::ValidUnreadable : Loaded::Business;
    }
    std::int32_t siteId = state.siteId;
    read.number("ID", siteId);
    if ((siteId < 0 || siteId > 3) && section->find("ID")) {
        logSaveCorrection("ID", std::to_string(siteId), "is no site (0 to 3): site 0 owned");
    }
    BusinessState loaded = makeBusinessState(siteId, false);
    read.capped("Supply", loaded.supplies);
    read.boolean("FirstTime", loaded.firstTime);
    loaded.disableMusic = disableMusic;
    read.boolean("EquipmentUpgrade", loaded.equipmentUpgrade);
    read.boolean("PersonalUpgrade", loaded.personalUpgrade);
    read.boolean("SecurityUpgrade", loaded.securityUpgrade);
    read.count("TotalResupplySuccess", loaded.totalResupplySuccess);
    read.count("TotalResupplyFailed", loaded.totalResupplyFailed);
    read.count("TotalEarnings", loaded.totalEarnings);
    read.count("TotalSellsLosSantos", loaded.totalSellsLosSantos);
    read.count("TotalFailsLosSantos", loaded.totalFailsLosSantos);
    read.count("TotalSellsBlaineCountry", loaded.totalSellsBlaineCountry);
    read.count("TotalFailsBlaineCountry", loaded.totalFailsBlaineCountry);
    read.count("ProductionCNRaided", loaded.productionCNRaided);
    read.count("ProductionCNSupplies", loaded.productionCNSupplies);
    read.count("ProductionCNCapacity", loaded.productionCNCapacity);
    read.capped("ProductVL", loaded.product);
    read.boolean("Producing", loaded.producing);
    state = std::move(loaded);
    ignored = read.firstIgnored();
    return Loaded::Business;
}

// Saves are held for the session when a file that could not be read as a business could not be
// kept as a copy either: the file stays exactly as it is. Set at load, before any save runs.
std::atomic<bool>& savesHeld();

bool saveFileExists() {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::status(kSaveFileName, ec));
}

// A folder where the save file should be: nothing can be read from or saved to it.
bool saveFileIsFolder() {
    std::error_code ec;
    return std::filesystem::is_directory(kSaveFileName, ec);
}

// A save file the player made read-only (the file a link leads to, for a link).
bool saveFileReadOnly() {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(kSaveFileName, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

struct SaveResults {
    bool failing = false;
    unsigned failures = 0;
};

SaveResults& saveResults();

}  // namespace

SavedNumber readSavedNumber(std::string_view text) {
    SavedNumber out;
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const auto digit = [](char c, int base) {
        if (c >= '0' && c <= '9') return c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int base = 10;
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        digit(text[i + 2], 16) >= 0) {
        base = 16;
        i += 2;
    }
    if (i >= text.size() || digit(text[i], base) < 0) {
        out.form = SavedForm::NotANumber;
        return out;
    }
    std::int64_t magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size() && digit(text[i], base) >= 0; ++i) {
        if (!tooLarge) magnitude = magnitude * base + digit(text[i], base);
        tooLarge = tooLarge || magnitude > 2147483648LL;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (tooLarge || v > 2147483647LL) {
        out.form = SavedForm::TooLarge;
        return out;
    }
    out.value = static_cast<std::int32_t>(v);
    std::size_t end = text.size();
    while (end > i && isSpace(text[end - 1])) --end;
    const std::string_view rest = text.substr(i, end - i);
    if (base == 16) {
        out.form = SavedForm::Hexadecimal;
    } else if (rest.empty()) {
        out.form = trimmedEquals(text, std::to_string(*out.value)) ? SavedForm::Plain : SavedForm::Unusual;
    } else if (rest.size() > 1 && rest[0] == '.' && rest.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        out.form = SavedForm::Fraction;
    } else {
        out.form = SavedForm::TrailingText;
    }
    return out;
}

namespace {

// The twenty saved keys in file order; flags are saved as 0 or 1.
struct SavedKey {
    const char* name;
    bool flag;
};
constexpr SavedKey kSavedKeys[kSavedValueCount] = {
    {"Valid", true},
    {"ID", false},
    {"Supply", false},
    {"FirstTime", true},
    {"DisableMusic", true},
    {"EquipmentUpgrade", true},
    {"PersonalUpgrade", true},
    {"SecurityUpgrade", true},
    {"TotalResupplySuccess", false},
    {"TotalResupplyFailed", false},
    {"TotalEarnings", false},
    {"TotalSellsLosSantos", false},
    {"TotalFailsLosSantos", false},
    {"TotalSellsBlaineCountry", false},
    {"TotalFailsBlaineCountry", false},
    {"ProductionCNRaided", false},
    {"ProductionCNSupplies", false},
    {"ProductionCNCapacity", false},
    {"ProductVL", false},
    {"Producing", true},
};

// What the last save that succeeded left on the disk: the values and the file they went into.
// Only the thread writing a save touches it (the writer task, or the unload once no task runs).
struct LastSave {
    bool known = false;
    SavedValues values;
    FileIdentity file;
};

LastSave& lastSave();

// The whole save as it always was: read the file, merge the values in, replace the file when
// its bytes change. Then remembers what is on the disk for the next save's quick check. False
// when the save failed or was skipped.
bool writeSaveFile(const SavedValues& values) {
    LastSave& last = lastSave();
    last.known = false;
    IniDocument doc;
    IniSection& f = doc[kSection];
    for (std::size_t i = 0; i < kSavedValueCount; ++i) {
        const std::int32_t v = values.values[i];
        f[kSavedKeys[i].name] = kSavedKeys[i].flag ? flag(v != 0) : std::to_string(v);
    }
    if (!writeIni(kSaveFileName, doc)) return false;  // a failed save is retried by the next periodic one
    if (platformFileIdentity(kSaveFileName, last.file)) {
        last.values = values;
        last.known = true;
    }
    return true;
}

}  // namespace

SavedValues savedValuesOf(const BusinessState& s) {
    return SavedValues{{
        s.valid,
        s.siteId,
        s.supplies,
        s.firstTime,
        s.disableMusic,
        s.equipmentUpgrade,
        s.personalUpgrade,
        s.securityUpgrade,
        s.totalResupplySuccess,
        s.totalResupplyFailed,
        s.totalEarnings,
        s.totalSellsLosSantos,
        s.totalFailsLosSantos,
        s.totalSellsBlaineCountry,
        s.totalFailsBlaineCountry,
        s.productionCNRaided,
        s.productionCNSupplies,
        s.productionCNCapacity,
        s.product,
        s.producing,
    }};
}

void writeSavedValues(const SavedValues& values) noexcept {
    if (savesHeld().load()) return;  // said once at load: the file is kept as it is
    const LastSave& last = lastSave();
    FileIdentity now;
    if (last.known && last.values == values && platformFileIdentity(kSaveFileName, now) && now == last.file) {
        return;  // the file still holds exactly these values: nothing to read, nothing to write
    }
    bool saved = false;
    try {
        saved = writeSaveFile(values);
    } catch (const std::exception&) {
        // Out of memory: skipped like any failed save; the next periodic save tries again.
    }
    noteSaveResult(saved);
}

namespace {

// How long the writer task waits, with neither a frame of the script nor a save, before it ends.
// The script runs a frame many times a second for as long as it plays (in the pause menu too, and
// however slowly the game's clock goes), so the writer stays for the session: it ends at the
// script's end, or once the host has dropped the script without running its end, so that the
// plug-in can still be unloaded then.
constexpr std::chrono::seconds kWriterIdle{3};
// How often the waiting writer looks for saves that found nothing changed: such a save only
// counts a request, so that the script thread neither takes the lock nor wakes the writer.
constexpr std::chrono::milliseconds kRecheckPoll{500};

// Between the script thread and the writer task. A snapshot counts as written once `written`
// has caught up with `handedOver`.
struct SaveQueue {
    std::mutex mutex;
    std::condition_variable changed;
    SavedValues snapshot;  // the newest handed over
    std::uint64_t handedOver = 0;
    std::uint64_t written = 0;
    bool writerRunning = false;
    bool stopWriter = false;
    // Saves with nothing changed since the last snapshot: each asks the writer to check that the
    // file still holds it (and to write it again when not). `writerAwake` mirrors writerRunning
    // for the script thread, which reads it without the lock.
    std::atomic<std::uint64_t> recheckRequests{0};
    std::uint64_t rechecked = 0;  // the requests answered so far
    std::atomic<bool> writerAwake{false};
    // Frames the script has run (noteScriptFrame); the writer reads it to see that the script
    // still plays. Written by the script thread alone, without the lock.
    std::atomic<std::uint64_t> scriptFrames{0};
    std::uint64_t writerStarts = 0;  // writer threads started, for the tests
    std::chrono::milliseconds idleLimit{kWriterIdle};
    bool recheckWanted = false;  // someone waits for the answers: the writer looks at once
    bool pending() const { return written != handedOver; }
    // The writing thread's own (the writer task, or the thread that writes when none can run):
    // what the last save left on the disk, and how the saves lately ended.
    LastSave last;
    SaveResults results;
    std::atomic<bool> held{false};  // savesHeld
};

// The save writer's record stands apart from the plug-in's state, which a reset replaces: it is
// never destroyed, since a writer task may still be waiting on it while the process ends, and it
// is put back only in place, once the writer has finished (resetSaves).
SaveQueue& saveQueue() {
    static SaveQueue& queue = *new SaveQueue;
    return queue;
}

std::atomic<bool>& savesHeld() { return saveQueue().held; }
SaveResults& saveResults() { return saveQueue().results; }
LastSave& lastSave() { return saveQueue().last; }

void writerTask() {
    SaveQueue& q = saveQueue();
    std::unique_lock lock(q.mutex);
    auto idleSince = std::chrono::steady_clock::now();
    std::uint64_t framesSeen = q.scriptFrames.load(std::memory_order_relaxed);
    for (;;) {
        if (q.pending()) {
            const SavedValues values = q.snapshot;
            const std::uint64_t number = q.handedOver;
            lock.unlock();
            writeSavedValues(values);
            lock.lock();
            q.written = number;
            idleSince = std::chrono::steady_clock::now();
            q.changed.notify_all();
            continue;
        }
        const std::uint64_t requests = q.recheckRequests.load();
        if (requests != q.rechecked) {
            // The newest snapshot is what the file must still hold.
            const SavedValues values = q.snapshot;
            lock.unlock();
            writeSavedValues(values);
            lock.lock();
            q.rechecked = requests;
            idleSince = std::chrono::steady_clock::now();
            q.changed.notify_all();
            continue;
        }
        if (q.stopWriter) break;
        if (const std::uint64_t frames = q.scriptFrames.load(std::memory_order_relaxed); frames != framesSeen) {
            framesSeen = frames;  // the script plays on
            idleSince = std::chrono::steady_clock::now();
        }
        if (std::chrono::steady_clock::now() - idleSince >= q.idleLimit) {
            // A request counted just before the script thread saw the writer go is still answered.
            q.writerAwake.store(false);
            if (q.recheckRequests.load() == q.rechecked) break;
            q.writerAwake.store(true);
            continue;
        }
        q.changed.wait_for(lock, std::min<std::chrono::milliseconds>(kRecheckPoll, q.idleLimit),
                           [&] { return q.pending() || q.stopWriter || q.recheckWanted; });
        q.recheckWanted = false;
    }
    q.writerRunning = false;
    q.writerAwake.store(false);
    q.changed.notify_all();
}

// Hands `values` over; false when the queue could not be used (the mutex failed).
void handOver(const SavedValues& values) {
    SaveQueue& q = saveQueue();
    std::unique_lock lock(q.mutex);
    q.snapshot = values;
    ++q.handedOver;
    if (q.writerRunning) {
        q.changed.notify_all();
        return;
    }
    q.writerRunning = true;
    q.writerAwake.store(true);
    q.rechecked = q.recheckRequests.load();  // this snapshot is written anyway
    ++q.writerStarts;
    lock.unlock();
    if (runInBackground(&writerTask)) return;
    // No thread to be had: written here, as the writer would have (it counts as running, so no
    // other writer starts meanwhile), so a game that goes down later still finds it on the disk.
    lock.lock();
    const SavedValues snapshot = q.snapshot;
    const std::uint64_t number = q.handedOver;
    lock.unlock();
    writeSavedValues(snapshot);
    lock.lock();
    q.written = number;
    q.writerRunning = false;
    q.writerAwake.store(false);
    q.changed.notify_all();
}

}  // namespace

void saveBusiness() {
    try {
        const SavedValues values = savedValuesOf(business());
        LastHandedOver& last = lastHandedOver();
        SaveQueue& q = saveQueue();
        if (last.known && last.values == values) {
            // Nothing changed: the running writer checks the file on its next round.
            q.recheckRequests.fetch_add(1);
            if (q.writerAwake.load()) return;
        }
        handOver(values);
        last.values = values;
        last.known = true;
    } catch (const std::exception&) {
        // The queue's lock failed: skipped like any failed save; the next periodic save tries again.
    }
}

void noteScriptFrame() { saveQueue().scriptFrames.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t saveWriterStarts() {
    SaveQueue& q = saveQueue();
    std::lock_guard lock(q.mutex);
    return q.writerStarts;
}

bool saveWriterRunning() {
    SaveQueue& q = saveQueue();
    std::lock_guard lock(q.mutex);
    return q.writerRunning;
}

void setSaveWriterIdleLimit(std::chrono::milliseconds limit) {
    SaveQueue& q = saveQueue();
    std::lock_guard lock(q.mutex);
    q.idleLimit = limit;
}

void waitForSaves() {
    SaveQueue& q = saveQueue();
    std::unique_lock lock(q.mutex);
    const std::uint64_t requests = q.recheckRequests.load();
    if (q.writerRunning && requests != q.rechecked) {
        q.recheckWanted = true;
        q.changed.notify_all();
    }
    q.changed.wait(lock, [&] { return (!q.pending() && q.recheckRequests.load() == q.rechecked) || !q.writerRunning; });
}

namespace {

// Lets the writer task finish what it was handed and end; writes here what no task could.
void stopWriter(std::unique_lock<std::mutex>& lock) {
    SaveQueue& q = saveQueue();
    q.stopWriter = true;
    q.changed.notify_all();
    q.changed.wait(lock, [&] { return !q.writerRunning; });
    q.stopWriter = false;
    if (!q.pending()) return;
    const SavedValues values = q.snapshot;
    q.written = q.handedOver;
    lock.unlock();
    writeSavedValues(values);
    lock.lock();
}

}  // namespace

void finishSavesAtScriptEnd() noexcept {
    try {
        SaveQueue& q = saveQueue();
        std::unique_lock lock(q.mutex);
        // A change made since the last save would otherwise be lost with the script.
        if (q.handedOver != 0 && !(q.snapshot == savedValuesOf(business()))) {
            lock.unlock();
            saveBusiness();
            lock.lock();
        }
        stopWriter(lock);
    } catch (const std::exception&) {
        // The queue's lock failed; there is nothing more to be done as the script ends.
    }
}

void writePendingSaveAtUnload() noexcept {
    if (savesHeld().load()) return;
    SaveQueue& q = saveQueue();
    // A writer the system ended with the process may have ended holding the lock: never wait on it.
    std::unique_lock lock(q.mutex, std::try_to_lock);
    if (!lock.owns_lock()) return;
    SavedValues values = q.snapshot;
    const SavedValues current = savedValuesOf(business());
    if (q.handedOver != 0 && !(values == current)) {
        values = current;  // changed since the last save: the script has stopped, keep what it left
    } else if (!q.pending() && q.recheckRequests.load() == q.rechecked) {
        // Nothing waits, and no save with nothing changed waits for the writer to look at the
        // file either (one that does gets the full save here, as the writer would have given it).
        return;
    }
    q.written = ++q.handedOver;
    lock.unlock();
    // The writer may have ended halfway through the file: its quick check cannot be trusted.
    // Nothing is logged: the log's own writer has gone with the process too.
    lastSave() = LastSave{};
    try {
        writeSaveFile(values);
    } catch (const std::exception&) {
        // Out of memory as the plug-in unloads: nothing more can be done.
    }
}

void resetSaves() {
    SaveQueue& q = saveQueue();
    std::unique_lock lock(q.mutex);
    stopWriter(lock);
    q.snapshot = SavedValues{};
    q.handedOver = q.written = 0;
    q.rechecked = q.recheckRequests.load();
    q.writerStarts = 0;
    q.idleLimit = kWriterIdle;
    lastHandedOver() = LastHandedOver{};
    lastSave() = LastSave{};
    saveResults() = SaveResults{};
    savesHeld().store(false);
}
void noteSaveResult(bool saved) {
    SaveResults& results = saveResults();
    if (saved) {
        if (results.failing) {
            logLine("Saved %s again, after %u saves that failed or were skipped", kSaveFileName, results.failures);
        }
        results = SaveResults{};
        return;
    }
    ++results.failures;
    if (results.failing) return;  // said once; the next line is when saving works again
    results.failing = true;
    if (saveFileIsFolder()) {
        logLine("Save failed: %s is a folder, not a file; nothing is saved until the folder is moved away",
                kSaveFileName);
    } else if (saveFileReadOnly()) {
        logLine("Save skipped: %s is read-only; nothing is saved until it is writable again", kSaveFileName);
    } else {
        logLine(
            "Save failed: %s could not be written (full disk, or no access to the folder); the next save "
            "tries again",
            kSaveFileName);
    }
}

namespace {

// How many copies of unreadable save files are kept beside the save: the first, then .1 to .9.
constexpr int kUnreadableCopies = 10;

// Keeps the bytes of a save file that could not be read (as a business, or in part) beside it,
// under the first free name of Brindlemoor.ini.unreadable, .unreadable.1 ... (a copy is never
// overwritten), so the save that follows never replaces the only copy of what it could not read.
// When no copy can be kept, saves are held for the session and the file stays as it is. `what`
// says what could not be read, `then` how the session starts.
void keepUnreadableFile(const std::string& bytes, const char* what, const char* then) {
    const std::string base = std::string(kSaveFileName) + ".unreadable";
    for (int n = 0; n < kUnreadableCopies; ++n) {
        const std::string name = n == 0 ? base : base + "." + std::to_string(n);
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(name, ec);
        if (std::filesystem::exists(status)) continue;
        if (replaceFileContents(name, bytes)) {
            logLine("Save file %s %s: kept as %s; %s", kSaveFileName, what, name.c_str(), then);
            return;
        }
        break;
    }
    savesHeld().store(true);
    logLine("Save file %s %s and no copy of it could be kept: it is left as it is and nothing is saved this session",
            kSaveFileName, what);
}

}  // namespace

void loadBusiness() {
    try {
        savesHeld().store(false);
        if (removeStaleReplacement(kSaveFileName)) {
            logLine("Removed %s.tmp, left by a save that was cut short", kSaveFileName);
        }
        std::string bytes;
        if (!readIniBytes(kSaveFileName, bytes)) {
            if (saveFileIsFolder()) {
                logLine("Save file %s is a folder, not a file: starting with nothing owned", kSaveFileName);
            } else if (saveFileExists()) {
                // Locked by another program, or not ours to read: what it holds is unknown, so no
                // save may merge nothing owned into it, also once it can be read again.
                savesHeld().store(true);
                logLine(
                    "Save file %s could not be read: starting with nothing owned; it is left as it is and nothing "
                    "is saved this session",
                    kSaveFileName);
            } else {
                logLine("No save file %s: starting with nothing owned", kSaveFileName);
            }
            return;
        }
        IniDocument doc;
        const IniLines lines = parseIni(bytes, doc);
        const char* ignored = nullptr;
        constexpr const char* kNothingOwned = "starting with nothing owned";
        switch (loadFrom(doc, ignored)) {
            case Loaded::NoSection:
                // A file of nothing but blanks and comments holds no business to lose: the save
                // adds the section and keeps the comments.
                if (lines.droppedLines == 0 && doc.size() == 0) {
                    logLine("Save file %s has no [%s] section: starting with nothing owned", kSaveFileName, kSection);
                } else {
                    keepUnreadableFile(bytes, "could not be read as a business (no [Factory] section)", kNothingOwned);
                }
                return;
            case Loaded::ValidUnreadable:
                keepUnreadableFile(bytes, "could not be read as a business (Valid is not a number)", kNothingOwned);
                return;
            case Loaded::Business:
                break;
        }
        if (ignored) {
            // A value ignored goes back to its default with the next save: the file is kept first.
            char what[96];
            std::snprintf(what, sizeof what, "has a value that could not be read (%s)", ignored);
            keepUnreadableFile(bytes, what, "the rest is loaded");
        }
        const BusinessState& state = business();
        if (state.valid) {
            logLine("Save file %s loaded: site %d owned, supplies %d, product %d", kSaveFileName, state.siteId,
                    state.supplies, state.product);
        } else {
            logLine("Save file %s loaded: nothing owned", kSaveFileName);
        }
    } catch (const std::exception&) {
        // Out of memory over a huge file: the record stays as it was; the script goes on.
        logLine("Save file %s is too large to read: starting with nothing owned", kSaveFileName);
    }
}

}  // namespace bm
