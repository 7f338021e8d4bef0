// Setting one member of an object in JSON text, every other byte kept.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/json/JsonSplice.h"

namespace engine::json::JsonSplice {
namespace {

// Edits JSON as text: SetMember replaces or adds one member, and FindMember gives the offset where
// a member's value starts. Both take the offset of the object's opening brace, so a nested object
// can be addressed too.
struct SetCase {
    const char* what;
    const char* text;
    const char* expected;
};

class SetMemberTest : public testing::TestWithParam<SetCase> {};

TEST_P(SetMemberTest, SetsTheMemberAndKeepsTheRestOfTheText) {
    const SetCase& c = GetParam();
    // The new value is raw JSON, and the last argument is the indent used when the member has to
    // be added.
    EXPECT_EQ(SetMember(c.text, 0, "coins", "[1, 2]", "  "), c.expected) << c.what;
}

// A nested "coins" and the spacing before the value stay as they were. The second case holds a
// brace and an escaped quote inside a string, which must not end the object early.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetMemberTest,
    testing::Values(SetCase{"replaced in place",
                            "{\"a\": {\"coins\": [] },\n  \"coins\":  [\n 9\n],\"z\":1}",
                            "{\"a\": {\"coins\": [] },\n  \"coins\":  [1, 2],\"z\":1}"},
                    SetCase{"added last", "{\n  \"a\": \"}\\\"\",\n  \"b\": 2\n}",
                            "{\n  \"a\": \"}\\\"\",\n  \"b\": 2,\n  \"coins\": [1, 2]\n}"},
                    SetCase{"added to an empty object", "{}", "{\n  \"coins\": [1, 2]\n}"}));

TEST(JsonSpliceTest, FindsAMemberOfTheObjectItIsGivenOnly) {
    const std::string text = R"({"a": {"coins": 1}, "coins": 2})";
    EXPECT_EQ(FindMember(text, 0, "coins"), text.rfind('2'));
    // Starting the search at 1 skips the outer brace and gives the inner object.
    EXPECT_EQ(FindMember(text, text.find('{', 1), "coins"), text.find('1'));
    EXPECT_EQ(FindMember(text, 0, "gems"), std::string::npos);
}

TEST(JsonSpliceTest, TextThatIsNotAWellFormedObjectThereIsRefused) {
    // Cut-off text is refused too, so the object has to be read to its closing brace before
    // anything is changed.
    for (const char* bad :
         {"[1]", "{\"a\" 1}", "{\"a\": [1, 2}", "{\"a\": \"open", "{\"a\": 1", ""})
        EXPECT_THROW(SetMember(bad, 0, "coins", "1", ""), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace engine::json::JsonSplice
