// The pattern scan finds exactly the first match a byte-by-byte comparison at every offset finds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/game_image.h"

namespace {

// The scan as defined: every offset in turn, every 'x' byte compared.
const std::uint8_t* firstMatchByDefinition(const std::vector<std::uint8_t>& image, const std::string& pattern,
                                           const std::string& mask) {
    if (image.size() < mask.size()) return nullptr;
    for (std::size_t off = 0; off + mask.size() <= image.size(); ++off) {
        bool all = true;
        for (std::size_t i = 0; i < mask.size() && all; ++i) {
            all = mask[i] != 'x' || image[off + i] == static_cast<std::uint8_t>(pattern[i]);
        }
        if (all) return image.data() + off;
    }
    return nullptr;
}

const std::uint8_t* scan(const std::vector<std::uint8_t>& image, const std::string& pattern, const std::string& mask) {
    return bm::findPatternIn(image.data(), image.size(), pattern, mask);
}

TEST(FindPattern, AgreesWithTheDefinitionOnRandomImagesAndPatterns) {
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        // Small alphabets make partial and overlapping matches common.
        const int alphabet = 2 + static_cast<int>(rng() % 4);
        std::vector<std::uint8_t> image(rng() % 300);
        for (auto& b : image) b = static_cast<std::uint8_t>(0x40 + rng() % alphabet);
        const std::size_t length = 1 + rng() % 12;
        std::string pattern, mask;
        for (std::size_t i = 0; i < length; ++i) {
            pattern += static_cast<char>(0x40 + rng() % alphabet);
            mask += (rng() % 4 == 0) ? '?' : 'x';
        }
        // Sometimes copy the pattern out of the image, so that matches exist at varied places.
        if (image.size() >= length && rng() % 2) {
            const std::size_t at = rng() % (image.size() - length + 1);
            pattern.assign(image.begin() + at, image.begin() + at + length);
        }
        ASSERT_EQ(scan(image, pattern, mask), firstMatchByDefinition(image, pattern, mask))
            << "round " << round << " mask " << mask;
    }
}

TEST(FindPattern, EdgesOfTheImageAndDegenerateMasks) {
    const std::vector<std::uint8_t> image = {0x84, 0xC0, 0x74, 0x34, 0x48, 0x8D, 0x0D, 1, 2, 3, 4, 0x48, 0x8B, 0xD3};
    const std::string table("\x84\xC0\x74\x34\x48\x8D\x0D\0\0\0\0\x48\x8B\xD3", 14);
    EXPECT_EQ(scan(image, table, "xxxxxxx????xxx"), image.data());  // the whole image is the match
    EXPECT_EQ(scan(image, table, "xxxxxxxxxxxxxx"), nullptr);       // the wildcard bytes differ
    EXPECT_EQ(scan(image, "\x8B\xD3", "xx"), image.data() + 12);    // match ends at the last byte
    EXPECT_EQ(scan(image, "\xD3\x00", "xx"), nullptr);              // would run past the end
    EXPECT_EQ(scan(image, "zz", "??"), image.data());               // all wildcards: offset 0
    EXPECT_EQ(scan(image, "\x48", "x"), image.data() + 4);
    EXPECT_EQ(scan(image, "x", "xx"), nullptr);  // pattern shorter than mask
    EXPECT_EQ(bm::findPatternIn(image.data(), 0, "\x84", "x"), nullptr);
    EXPECT_EQ(bm::findPatternIn(nullptr, 100, "\x84", "x"), nullptr);
}

TEST(FindPattern, LongRunsAndRepeatedBytes) {
    // A run longer than the search table covers, preceded by a near miss that differs in its last byte.
    std::string run(300, '\x41');
    run[299] = '\x42';
    std::vector<std::uint8_t> image(2000, 0x41);
    for (std::size_t i = 0; i < run.size(); ++i) image[1500 + i] = static_cast<std::uint8_t>(run[i]);
    const std::string mask(run.size(), 'x');
    EXPECT_EQ(scan(image, run, mask), firstMatchByDefinition(image, run, mask));
    EXPECT_EQ(scan(image, run, mask), image.data() + 1500);
}

}  // namespace
