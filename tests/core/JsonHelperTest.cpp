// The JSON envelope of stored arrays and single values.
#include <gmock/gmock.h>

#include "core/JsonHelper.h"

namespace {

struct Sample {
    int id = 0;
    std::string name;
    float speed = 0.0f;
};
JADDE_RECORD(Sample, id, name, speed)

TEST(JsonHelperTest, ArrayEnvelope) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), R"({"Items":[]})");
    // Bytes have to come out as a list of numbers; 255 must not be treated as a character or as
    // text.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<std::uint8_t>{0, 255}), R"({"Items":[0,255]})");
    // Widened to a double, 0.3f would print as 0.30000001192092896, so the expected 0.3 needs the
    // shortest form of the float itself.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Sample>{{3, "سمند", 0.3f}}),
              R"({"Items":[{"id":3,"name":"سمند","speed":0.3}]})");
    // An empty "Items" gives a list with no elements, while an object without the key gives
    // nullopt, so a caller can tell the two apart.
    EXPECT_THAT(JsonHelper::FromJsonArray<int>(R"({"Items":[]})"), testing::Optional(testing::IsEmpty()));
    EXPECT_EQ(JsonHelper::FromJsonArray<int>("{}"), std::nullopt);
    EXPECT_THAT(JsonHelper::FromJsonArray<int>(R"({"Items":[4,5],"extra":1})"),
                testing::Optional(testing::ElementsAre(4, 5)));
}

TEST(JsonHelperTest, SingleValueEnvelope) {
    EXPECT_EQ(JsonHelper::ToJson(7), R"({"item":7})");
    EXPECT_EQ(JsonHelper::ToJson(Sample{1, "a", 2.0f}), R"({"item":{"id":1,"name":"a","speed":2.0}})");
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"item":7})"), 7);
    EXPECT_EQ(JsonHelper::FromJson<int>("{}"), std::nullopt);
    const auto sample = JsonHelper::FromJson<Sample>(R"({"item":{"name":"b"}})");
    // Stops the test here, because dereferencing an empty optional below would be undefined
    // behaviour.
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->name, "b");
    EXPECT_EQ(sample->id, 0);  // missing fields keep their defaults
}

TEST(JsonHelperTest, TextThatIsNotAnObjectFailsWithoutQuotingIt) {
    // "[1,2]" and the quoted string are valid JSON but not objects; the other two do not parse.
    for (const char* text : {"not json", "[1,2]", R"({"Items":[1,)", "\"secret-token\""}) {
        try {
            JsonHelper::FromJsonArray<int>(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const engine::json::JsonError& e) {
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
        }
    }
}

}  // namespace
