// The number forms of the server's car tables.
#include <gtest/gtest.h>

#include <cmath>

#include "garage/ParseExtensions.h"

namespace {
using ParseExtensions::TryToFloat;
using ParseExtensions::TryToInt;

// Pins down which texts the two number readers accept, by comparing the returned optional with the
// expected number or with nullopt.
TEST(ParseExtensionsTest, DecimalsTakeBlanksASignAPointAndAnExponent) {
    const std::pair<const char*, float> read[] = {
        {"1.5", 1.5f},   {" -2.25 ", -2.25f}, {"+3", 3.0f},      {".5", 0.5f}, {"7.", 7.0f},
        {"3e2", 300.0f}, {"1.5E-1", 0.15f},   {"\t42\n", 42.0f}, {"-0", 0.0f}};
    for (const auto& [text, value] : read) EXPECT_EQ(TryToFloat(text), value) << text;
}

TEST(ParseExtensionsTest, DecimalsRefuseOtherFormsAndValuesThatAreNotFinite) {
    // Overflow counts as a refusal: 1e39 is beyond the largest float, about 3.4e38, and 1e400 is
    // beyond double as well, so neither may come back as infinity.
    for (const char* text : {"", " ", "1,5", "1.2.3", "abc", "1e", "e5", ".", "+-1", "--1", "1 0",
                             "0x10", "NaN", "nan", "Infinity", "-Infinity", "inf", "1e39", "1e400"})
        EXPECT_EQ(TryToFloat(text), std::nullopt) << '"' << text << '"';
}

TEST(ParseExtensionsTest, IntegersTakeBlanksAndASignOnly) {
    EXPECT_EQ(TryToInt(" 12 "), 12);
    EXPECT_EQ(TryToInt("-3"), -3);
    EXPECT_EQ(TryToInt("+4"), 4);
    EXPECT_EQ(TryToInt("2147483647"), 2147483647);
    // 2147483648 is one past the largest 32-bit int and must give nullopt, not a wrapped negative
    // number.
    for (const char* text : {"", "x", "1.0", "1e2", "+-1", "2147483648", "1 2", " - 1"})
        EXPECT_EQ(TryToInt(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
