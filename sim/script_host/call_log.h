// Every native call of a session: its frame, hash, pushed slots, the strings behind its string
// slots and its result, with the queries tests ask of it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class CallLog;

// A read-only view of one logged call.
class Call {
public:
    Call(const CallLog& log, std::size_t index) : log_(&log), index_(index) {}

    std::size_t index() const { return index_; }
    int frame() const;
    std::uint64_t hash() const;
    int argc() const;
    std::uint64_t slot(int k) const;
    std::int32_t i(int k) const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(slot(k))); }
    float f(int k) const { return std::bit_cast<float>(static_cast<std::uint32_t>(slot(k))); }
    // The string behind a string slot, as it was when the call was made (empty if none).
    std::string text(int k) const;
    bool hasText(int k) const;
    std::array<std::uint64_t, 3> result() const;
    std::int32_t resultInt() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(result()[0])); }

private:
    const CallLog* log_;
    std::size_t index_;
};

class CallLog {
public:
    void add(int frame, std::uint64_t hash, const std::uint64_t* args, int argc,
             const std::vector<std::pair<int, std::string>>& texts, const std::uint64_t* result);
    void clear();

    std::size_t size() const { return entries_.size(); }
    Call at(std::size_t index) const { return Call(*this, index); }

    std::vector<Call> all() const;
    std::vector<Call> find(std::uint64_t hash) const;
    std::vector<Call> inFrame(int frame) const;
    std::size_t count(std::uint64_t hash) const;
    std::optional<Call> first(std::uint64_t hash) const;
    std::optional<Call> last(std::uint64_t hash) const;
    // True when the hashes occur in this order (other calls may stand between them).
    bool hasSubsequence(std::initializer_list<std::uint64_t> hashes, std::size_t from = 0) const;
    // The hashes of the calls in [from, size()), in order.
    std::vector<std::uint64_t> hashes(std::size_t from = 0) const;

private:
    friend class Call;
    struct Entry {
        std::uint64_t hash;
        std::array<std::uint64_t, 3> result;
        std::int32_t frame;
        std::uint32_t argBegin;
        std::uint32_t textBegin;
        std::uint16_t argc;
        std::uint16_t textCount;
    };
    struct TextArg {
        int slot;
        std::string text;
    };
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> slots_;
    std::vector<TextArg> texts_;
};

}  // namespace sim
