// The engine's one UTF-8 codec on malformed input: each maximal ill-formed part reads as one
// U+FFFD and decoding resumes at the byte that broke it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Runs byte strings through DecodeUtf8 from a table, then checks EncodeUtf8 on its own and as the
// inverse of decoding. The name in each row labels a failure.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

// E2 82 is a valid start of a sequence, so it reads as one U+FFFD; in E0 80 AF the 80 may not
// follow E0, so each byte gets its own. Literals are split before "a" and "b" because a hex escape
// would swallow those letters as digits.
const DecodeCase kDecodeCases[] = {
    {"Persian and digits", "باشه 12", U"باشه 12"},
    {"stray continuation byte", "a\x80" "b", U"a\uFFFDb"},
    {"byte that never starts a sequence", "a\xff" "b", U"a\uFFFDb"},
    {"cut off at the end", "b\xd8", U"b\uFFFD"},
    {"cut off before ASCII", "\xe2\x82" "a", U"\uFFFDa"},
    {"cut off before a good sequence", "\xe2\x82" "\xd8\xa8", U"\uFFFD\u0628"},
    {"overlong two-byte form", "\xc0\xaf", U"\uFFFD\uFFFD"},
    {"overlong three-byte form", "\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},
    {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"four-byte sequence", "\xf0\x9f\x9a\x97", U"\U0001F697"},
    {"cut-off four-byte sequence", "\xf0\x9f\x9a", U"\uFFFD"},
};

TEST(Utf8Test, MalformedInputReadsAsOneReplacementPerIllFormedPart) {
    for (const DecodeCase& c : kDecodeCases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8Test, EncodingRoundTripsAndReplacesWhatIsNotACharacter) {
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("سلام \U0001F697 ok")), "سلام \U0001F697 ok");
    // D800 is a surrogate and 110000 is one past the last code point; both come out as EF BF BD,
    // the bytes of U+FFFD.
    EXPECT_EQ(EncodeUtf8(U"a\xD800" "b"), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0x110000})), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace engine
