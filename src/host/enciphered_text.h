// Texts kept enciphered in the plug-in's data. The bytes are XORed with an 8-byte key at compile
// time; the first use restores the text once (a guarded static) into a process-wide string.
//
//     const std::string& name = BM_TEXT("char_ljt");
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace bm {

template <std::size_t N>
struct EncipheredText {
    std::array<char, N> bytes{};
    std::uint64_t key = 0;

    static constexpr char keyByte(std::uint64_t key, std::size_t i) {
        return static_cast<char>((key >> (8 * (i % 8))) & 0xFF);
    }

    // Restores the plain text (without the terminating NUL).
    std::string reveal() const {
        // The key is read through a volatile copy so the optimiser cannot fold the restored text
        // back into a plain constant in the binary.
        const volatile std::uint64_t runtimeKey = key;
        const std::uint64_t k = runtimeKey;
        std::string plain(N - 1, '\0');
        for (std::size_t i = 0; i + 1 < N; ++i) plain[i] = static_cast<char>(bytes[i] ^ keyByte(k, i));
        return plain;
    }
};

// Mixes a per-site seed into a key whose bytes are never zero, so no byte is stored in the clear.
constexpr std::uint64_t textKey(std::uint64_t seed) {
    std::uint64_t k = (seed + 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    k ^= k >> 31;
    std::uint64_t key = 0;
    for (int i = 0; i < 8; ++i) {
        std::uint64_t b = (k >> (8 * i)) & 0xFF;
        if (b == 0) b = 0xA5;
        key |= b << (8 * i);
    }
    return key;
}

template <std::size_t N>
constexpr EncipheredText<N> encipher(const char (&plain)[N], std::uint64_t key) {
    EncipheredText<N> out{};
    out.key = key;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        out.bytes[i] = static_cast<char>(plain[i] ^ EncipheredText<N>::keyByte(key, i));
    }
    return out;
}

}  // namespace bm

#define BM_TEXT(literal)                                                                                         \
    ([]() -> const std::string& {                                                                                \
        static constexpr auto cipher = ::bm::encipher(literal, ::bm::textKey(__COUNTER__ * 7919ull + __LINE__)); \
        static const std::string plain = cipher.reveal();                                                        \
        return plain;                                                                                            \
    }())
