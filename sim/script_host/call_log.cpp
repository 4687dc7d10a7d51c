/*
 * Keeps a log of calls in three flat arrays: one entry a call, the argument slots of all calls end
 * to end, and their text arguments likewise. Adding a call stores in its entry where its slots and
 * texts begin, and a Call is a view that finds its data again through the log and an index.
 * Searches walk the entries in the order they were added and hand out such views. The views read
 * the log at each access, so they must not be used after the log is cleared or destroyed.
 */
#include "call_log.h"

namespace sim {

int Call::frame() const { return log_->entries_[index_].frame; }
std::uint64_t Call::hash() const { return log_->entries_[index_].hash; }
int Call::argc() const { return log_->entries_[index_].argc; }

std::uint64_t Call::slot(int k) const {
    const auto& e = log_->entries_[index_];
    // With argBegin 5 and argc 3, slot 2 reads element 7 and slot 3 gives 0. An absent slot
    // therefore looks the same as one that holds 0.
    return k >= 0 && k < e.argc ? log_->slots_[e.argBegin + k] : 0;
}

bool Call::hasText(int k) const {
    const auto& e = log_->entries_[index_];
    // Only some arguments have a text, so each text carries its slot number and has to be searched
    // for.
    for (std::uint32_t t = 0; t < e.textCount; ++t) {
        if (log_->texts_[e.textBegin + t].slot == k) return true;
    }
    return false;
}

std::string Call::text(int k) const {
    const auto& e = log_->entries_[index_];
    for (std::uint32_t t = 0; t < e.textCount; ++t) {
        if (log_->texts_[e.textBegin + t].slot == k) return log_->texts_[e.textBegin + t].text;
    }
    // An argument without a text and one with an empty text both give an empty string; hasText
    // tells them apart.
    return {};
}

std::array<std::uint64_t, 3> Call::result() const { return log_->entries_[index_].result; }

void CallLog::add(int frame, std::uint64_t hash, const std::uint64_t* args, int argc,
                  const std::vector<std::pair<int, std::string>>& texts, const std::uint64_t* result) {
    // The entry must be built before the inserts below, while the array sizes are still the
    // positions of this call's first slot and text. With 5 slots stored and argc 3, it begins at 5
    // and the next call at 8. The result pointer must lead to three values, and both counts must
    // fit in 16 bits.
    Entry e{hash,
            {result[0], result[1], result[2]},
            frame,
            static_cast<std::uint32_t>(slots_.size()),
            static_cast<std::uint32_t>(texts_.size()),
            static_cast<std::uint16_t>(argc),
            static_cast<std::uint16_t>(texts.size())};
    slots_.insert(slots_.end(), args, args + argc);
    for (const auto& [slot, text] : texts) texts_.push_back(TextArg{slot, text});
    entries_.push_back(e);
}

void CallLog::clear() {
    entries_.clear();
    slots_.clear();
    texts_.clear();
}

std::vector<Call> CallLog::all() const {
    std::vector<Call> out;
    out.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) out.emplace_back(*this, i);
    return out;
}

std::vector<Call> CallLog::find(std::uint64_t hash) const {
    std::vector<Call> out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].hash == hash) out.emplace_back(*this, i);
    }
    return out;
}

std::vector<Call> CallLog::inFrame(int frame) const {
    std::vector<Call> out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].frame == frame) out.emplace_back(*this, i);
    }
    return out;
}

std::size_t CallLog::count(std::uint64_t hash) const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.hash == hash;
    return n;
}

std::optional<Call> CallLog::first(std::uint64_t hash) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].hash == hash) return Call(*this, i);
    }
    return std::nullopt;
}

std::optional<Call> CallLog::last(std::uint64_t hash) const {
    // The test comes before the decrement, so the body sees the last index down to 0, and an empty
    // log is skipped without the unsigned index wrapping.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].hash == hash) return Call(*this, i);
    }
    return std::nullopt;
}

bool CallLog::hasSubsequence(std::initializer_list<std::uint64_t> hashes, std::size_t from) const {
    auto want = hashes.begin();
    // Other calls may lie between the wanted ones, but the order must hold: in a log of A, B, C
    // the list A, C is found and C, A is not. One entry satisfies one wanted hash, so A, A needs
    // two calls. An empty list is found at once.
    for (std::size_t i = from; i < entries_.size() && want != hashes.end(); ++i) {
        if (entries_[i].hash == *want) ++want;
    }
    return want == hashes.end();
}

std::vector<std::uint64_t> CallLog::hashes(std::size_t from) const {
    std::vector<std::uint64_t> out;
    // The start is an index into the log, so the log's earlier size gives just the calls added
    // since; a start past the end gives an empty list.
    for (std::size_t i = from; i < entries_.size(); ++i) out.push_back(entries_[i].hash);
    return out;
}

}  // namespace sim
