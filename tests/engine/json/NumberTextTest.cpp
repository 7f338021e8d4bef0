// Float and integer text: the 7-digit general form, its independence from the locale, strict
// parsing.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>

#include "engine/json/NumberText.h"

namespace engine::json {
namespace {

// Runs one table of floats and their texts through FormatFloat under the default, a C++ and a C
// locale, then back through ParseFloat. The parsers return an empty optional for anything but a
// complete number, so their tables pair each text with a value or nothing.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct FormatCase {
    float value;
    const char* text;
};

// Seven digits hide the float error in 0.3f * 100. 9999999 still fits and stays plain, while 1e7
// needs eight digits and gets an exponent; 12345678 is rounded to 1.234568E+07. Small numbers
// switch between 0.0001 and 1E-05. Exponents have a sign and at least two digits, and negative
// zero keeps its sign.
const FormatCase kFormatCases[] = {
    {0.3f * 100, "30"},
    {0.1f, "0.1"},
    {1234567.0f, "1234567"},
    {12345678.0f, "1.234568E+07"},
    {-0.5f, "-0.5"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {kInfinity, "Infinity"},
    {-kInfinity, "-Infinity"},
    {0.0f, "0"},
    {-0.0f, "-0"},
    {100.0f, "100"},
    {1.0f / 3.0f, "0.3333333"},
    {123.456f, "123.456"},
    {9999999.0f, "9999999"},
    {1e7f, "1E+07"},
    {0.0001f, "0.0001"},
    {0.000123456f, "0.000123456"},
    {1e-5f, "1E-05"},
    {-1.5e-10f, "-1.5E-10"},
    {std::numeric_limits<float>::max(), "3.402823E+38"},
    {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
};

// Shared by the plain test and both locale tests, so no row may change with the locale.
void ExpectFormatTable() {
    for (const auto& c : kFormatCases) EXPECT_EQ(FormatFloat(c.value), c.text);
}

TEST(FormatFloatTest, WritesSevenSignificantDigitsInGeneralForm) { ExpectFormatTable(); }

// A decimal comma in the C++ global locale, as a European system setting would bring.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    // "\3" is a byte with the value three, not the digit: groups of three, which would turn
    // 1234567 into 1.234.567.
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(FormatFloatTest, IgnoresTheGlobalCppLocale) {
    // The new locale owns the facet, so it is not deleted here. The call returns the old global
    // locale for the restore below.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectFormatTable();
    EXPECT_EQ(ParseFloat("0.5"), 0.5f);
    // The global locale belongs to the whole process; left in place, it would reach later tests.
    std::locale::global(previous);
}

TEST(FormatFloatTest, IgnoresTheCLocale) {
    // A null name only asks for the current locale. The answer is copied because a later setlocale
    // call may overwrite it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    // An uninstalled locale gives null and changes nothing, so trying several names is harmless
    // and a skip has nothing to restore.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fa_IR.UTF-8"}) {
        if ((found = std::setlocale(LC_ALL, name)) != nullptr) break;
    }
    if (found == nullptr) GTEST_SKIP() << "no C locale with a decimal comma installed";
    ExpectFormatTable();
    EXPECT_EQ(ParseFloat("0.5"), 0.5f);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(ParseIntTest, AcceptsOnlyAWholeInvariantInteger) {
    // One past either end of the int range gives nothing, not a clamped value. One leading sign is
    // allowed, spaces are not, and only ASCII digits count, so the Persian three is refused.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+12", 12},
        {"-7", -7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"۳", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInt(text), expected) << text;
}

TEST(ParseFloatTest, AcceptsOnlyAWholeInvariantNumber) {
    // Infinity is accepted only in the spelling FormatFloat writes, while 1e39, too big for a
    // float, gives nothing and does not become infinite. 1.234568E+07 is read as 12345680.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.1", 0.1f},
        {"-0.5", -0.5f},
        {"+2.5", 2.5f},
        {".5", 0.5f},
        {"30", 30.0f},
        {"1.234568E+07", 12345680.0f},
        {"1E-05", 1e-5f},
        {"1e5", 1e5f},
        {"Infinity", kInfinity},
        {"-Infinity", -kInfinity},
        {"3.402823E+38", 3.402823e38f},
        {"1e39", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-NaN", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"1.5f", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x1p3", std::nullopt},
        {"+-1", std::nullopt},
        {"1e", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseFloat(text), expected) << text;
    // NaN is unequal to itself, so it cannot be a table row. The fallback of 0 makes an empty
    // result fail.
    EXPECT_TRUE(std::isnan(ParseFloat("NaN").value_or(0.0f)));
}

TEST(ParseFloatTest, ReadsBackWhatFormatFloatWrites) {
    for (const auto& c : kFormatCases) {
        const auto parsed = ParseFloat(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        // Texts are compared because values may differ: 12345678 comes back as 12345680, which is
        // still written 1.234568E+07. This also covers NaN.
        EXPECT_EQ(FormatFloat(*parsed), c.text);
    }
}

}  // namespace
}  // namespace engine::json
