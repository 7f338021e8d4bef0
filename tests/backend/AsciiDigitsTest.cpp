// Digits of any script become the ASCII digits the backend reads; nothing else changes.
#include <gtest/gtest.h>

#include "backend/AsciiDigits.h"

namespace {

TEST(AsciiDigitsTest, EveryScriptsDigitsBecomeAsciiAndOtherTextStays) {
    struct Case {
        const char* typed;
        const char* sent;
    } const cases[] = {
        {"۰۹۱۲۳۴۵۶۷۸۹", "09123456789"},   // Persian (extended Arabic-Indic)
        {"٠٩١٢٣٤٥٦٧٨٩", "09123456789"},   // Arabic-Indic
        {"०१२३४५६७८९", "0123456789"},     // Devanagari
        {"０１２３", "0123"},              // full-width
        {"𝟎𝟗𝟙𝟤", "0912"},                 // mathematical bold, double-struck, sans-serif
        {"+۹۸ ۹۱۲-۳۴۵", "+98 912-345"},   // signs and blanks kept
        {"۱2٣", "123"},                   // mixed scripts
        {"کد: ۱۲", "کد: 12"},             // Persian letters kept
        {"¹²³½", "¹²³½"},                 // superscripts and fractions are not decimal digits
        {"abc\xff\xfe۱", "abc\xff\xfe" "1"},  // malformed bytes kept, the digit after them converted
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(AsciiDigits(c.typed), c.sent);
    }
}

}  // namespace
