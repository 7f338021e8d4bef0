// The server's paint texts: exactly eight hexadecimal digits RRGGBBAA, either case.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "garage/ColorHelper.h"

namespace {
using engine::render::Color;

TEST(ColorHelperTest, OnlyEightHexDigitsParseAndAFailureLeavesTheColourClear) {
    struct Case {
        std::string text;
        // An empty value marks a text that must be refused. "#FF00000" has eight characters, so a
        // length check alone would let it through.
        std::optional<Color> colour;
    } cases[] = {
        {"FF000080", Color::FromBytes(255, 0, 0, 128)},
        {"ff8800ff", Color::FromBytes(255, 136, 0, 255)},
        {"00Aa11Cc", Color::FromBytes(0, 170, 17, 204)},
        {"#FF0000FF", std::nullopt},
        {"FF0000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"GG000000", std::nullopt},
        {"FF00 0FF", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from white shows that a failed parse overwrites the colour with clear; a parser
        // that left its output untouched would fail here.
        Color colour = Color::White();
        EXPECT_EQ(ColorHelper::TryParseHex8(c.text, colour), c.colour.has_value());
        EXPECT_EQ(colour, c.colour.value_or(Color::Clear()));
    }
}

}  // namespace
