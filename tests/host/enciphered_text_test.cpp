#include "host/enciphered_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EncipheredText, StoredBytesDifferFromThePlainTextAndRestoreExactly) {
    constexpr auto cipher = bm::encipher("char_ljt", bm::textKey(7));
    int same = 0;
    for (std::size_t i = 0; i < 8; ++i) same += cipher.bytes[i] == "char_ljt"[i];
    EXPECT_EQ(same, 0);  // no key byte is zero, so no byte is stored in the clear
    EXPECT_EQ(cipher.reveal(), "char_ljt");

    // The macro restores once and hands out the same process-wide string every time.
    auto get = [] { return &BM_TEXT("Paleto Bay"); };
    EXPECT_EQ(*get(), "Paleto Bay");
    EXPECT_EQ(get(), get());
    EXPECT_EQ(BM_TEXT(""), "");
}

}  // namespace
