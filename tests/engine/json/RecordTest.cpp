// Records to and from JSON: exact texts, field order, lenient reading, strict types, safe errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace engine::json {
namespace {

// Converts structs to JSON text and back through the functions JADDE_RECORD makes available, and
// pins the exact output and error messages. CarState has a field of each supported kind, and
// SampleCar and kSampleCarJson are the same car as a struct and as text. Wide checks field order,
// and the last tests cover refused input and the plain tree parser.
enum class Gear { Reverse = -1, Neutral = 0, First = 1 };
// An unscoped enum beside the scoped one above; both are written as their numbers, so Rainy
// becomes 5.
enum Weather { Sunny, Rainy = 5 };

struct Wheel {
    std::string Brand = "Pars";
    float Grip = 0.75f;
    bool operator==(const Wheel&) const = default;
};
// The fields are written in the order listed here, under these exact names.
JADDE_RECORD(Wheel, Brand, Grip)

struct CarState {
    int Id = 0;
    std::int64_t Coins = 0;
    bool Unlocked = false;
    float Fuel = 0.0f;
    double Odometer = 0.0;
    std::string Name;
    Gear CurrentGear = Gear::Neutral;
    Weather Sky = Sunny;
    // A byte that must be written as a number, not as a character, and is held to 0 to 255 when
    // read.
    std::uint8_t Color = 0;
    Wheel Front;
    std::vector<int> Scores;
    std::vector<Wheel> Spares;
    // Empty is written as null, and null is read back as empty.
    std::optional<int> BestLap;
    std::optional<std::string> Plate;
    bool operator==(const CarState&) const = default;
};
JADDE_RECORD(CarState, Id, Coins, Unlocked, Fuel, Odometer, Name, CurrentGear, Sky, Color, Front,
             Scores, Spares, BestLap, Plate)

struct Inventory {
    std::vector<int> Items;
};
JADDE_RECORD(Inventory, Items)

struct Note {
    std::string Text;
};
JADDE_RECORD(Note, Text)

struct Wide {
    int F1 = 1;
    int F2 = 2;
    int F3 = 3;
    int F4 = 4;
    int F5 = 5;
    int F6 = 6;
    int F7 = 7;
    int F8 = 8;
    int F9 = 9;
    int F10 = 10;
    int F11 = 11;
    int F12 = 12;
    int F13 = 13;
    int F14 = 14;
    int F15 = 15;
    int F16 = 16;
    int F17 = 17;
    int F18 = 18;
    int F19 = 19;
    int F20 = 20;
    int F21 = 21;
    int F22 = 22;
    int F23 = 23;
    int F24 = 24;
    int F25 = 25;
    int F26 = 26;
    int F27 = 27;
    int F28 = 28;
    int F29 = 29;
    int F30 = 30;
    int F31 = 31;
    int F32 = 32;
    int F33 = 33;
    int F34 = 34;
    int F35 = 35;
    int F36 = 36;
    int F37 = 37;
    int F38 = 38;
    int F39 = 39;
    int F40 = 40;
    int F41 = 41;
    int F42 = 42;
    int F43 = 43;
    int F44 = 44;
    int F45 = 45;
    int F46 = 46;
    int F47 = 47;
    int F48 = 48;
};
// Each default equals the number in its field's name, so a swapped or dropped field shows in the
// output.
JADDE_RECORD(Wide, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16, F17, F18,
             F19, F20, F21, F22, F23, F24, F25, F26, F27, F28, F29, F30, F31, F32, F33, F34, F35,
             F36, F37, F38, F39, F40, F41, F42, F43, F44, F45, F46, F47, F48)

CarState SampleCar() {
    CarState car;
    car.Id = -42;
    car.Coins = 9007199254740993;  // 2^53 + 1: not representable as a double
    car.Unlocked = true;
    car.Fuel = 0.3f;
    // As a double this is 0.30000000000000004; fewer digits in the text would not bring back the
    // same value.
    car.Odometer = 0.1 + 0.2;
    car.Name = "پیکان \"قدیمی\"";
    car.CurrentGear = Gear::Reverse;
    car.Sky = Rainy;
    car.Color = 255;
    car.Scores = {3, 1, 2};
    car.Spares = {Wheel{"Kavir", 1.0f}};
    car.Plate = "12ب345";
    return car;
}

// Fuel is a float and is written as 0.3, not with the long tail it would have as a double. Front
// was never set and shows its defaults, a whole float keeps its ".0", and the empty BestLap is
// still written.
constexpr const char* kSampleCarJson =
    R"({"Id":-42,"Coins":9007199254740993,"Unlocked":true,"Fuel":0.3,)"
    R"("Odometer":0.30000000000000004,"Name":"پیکان \"قدیمی\"","CurrentGear":-1,"Sky":5,)"
    R"("Color":255,"Front":{"Brand":"Pars","Grip":0.75},"Scores":[3,1,2],)"
    R"("Spares":[{"Brand":"Kavir","Grip":1.0}],"BestLap":null,"Plate":"12ب345"})";

TEST(RecordTest, WritesEveryFieldTypeExactly) {
    EXPECT_EQ(ToJson(SampleCar()), kSampleCarJson);
    EXPECT_EQ(ToJson(Inventory{}), R"({"Items":[]})");
    // The invalid byte FF is replaced by EF BF BD, the bytes of U+FFFD, so the output stays valid
    // UTF-8. The literals are split so that "b" is not read as part of the escape.
    EXPECT_EQ(ToJson(Note{"a\xff"
                          "b"}),
              "{\"Text\":\"a\xEF\xBF\xBD"
              "b\"}");
    EXPECT_EQ(ToJson(Note{"line\n\t\\"}), R"({"Text":"line\n\t\\"})");
}

TEST(RecordTest, KeepsDeclarationOrderForManyFields) {
    std::string expected = "{";
    // Builds {"F1":1,"F2":2,...,"F48":48}, which is also the order in which a sort by name would
    // fail, since F10 would come before F2.
    for (int i = 1; i <= 48; ++i) {
        expected += (i > 1 ? ",\"F" : "\"F") + std::to_string(i) + "\":" + std::to_string(i);
    }
    expected += "}";
    EXPECT_EQ(ToJson(Wide{}), expected);
    // Reading goes by name, not by position: the last field comes first here and the others are
    // missing.
    EXPECT_EQ(FromJson<Wide>(R"({"F48":-1,"F1":-2})").F48, -1);
}

TEST(RecordTest, RoundTripsThroughTextAndBothTreeTypes) {
    const CarState car = SampleCar();
    EXPECT_EQ(FromJson<CarState>(ToJson(car)), car);

    // The ordered tree keeps insertion order, so its dump must equal the direct text.
    const nlohmann::ordered_json ordered = car;
    EXPECT_EQ(ordered.dump(), kSampleCarJson);
    // The plain tree sorts its keys, so its text would differ; only the value read back is
    // compared.
    const nlohmann::json sorted = car;
    EXPECT_EQ(sorted.get<CarState>(), car);
}

TEST(RecordTest, ReadsLeniently) {
    // One text covers the lenient rules: an unknown key with nested content is skipped, missing
    // fields keep their defaults, and null is accepted for optionals and floats.
    const auto car = FromJson<CarState>(
        R"({"Unknown":{"deep":[1,2,{"x":null}]},"Id":7,"Front":{"Grip":2},"BestLap":null,)"
        R"("Plate":null,"Fuel":null})");
    EXPECT_EQ(car.Id, 7);
    EXPECT_EQ(car.Front, (Wheel{"Pars", 2.0f}));  // the missing Brand keeps its default
    EXPECT_EQ(car.Name, "");
    EXPECT_EQ(car.BestLap, std::nullopt);
    EXPECT_EQ(car.Plate, std::nullopt);
    EXPECT_EQ(car.Fuel, 0.0f);  // null is how a NaN was written: the default stays

    EXPECT_EQ(FromJson<Wheel>("{}"), Wheel{});
    // Here the optional has a value, so it must be filled.
    EXPECT_EQ(FromJson<CarState>(R"({"BestLap":12})").BestLap, 12);
    // The lowest 64-bit value, which a detour through a double could not be trusted to keep for
    // its neighbours.
    EXPECT_EQ(FromJson<CarState>(R"({"Coins":-9223372036854775808})").Coins, INT64_MIN);
    // An integer is accepted where a floating-point field is expected; the reverse is refused in
    // the table below.
    EXPECT_EQ(FromJson<CarState>(R"({"Odometer":5})").Odometer, 5.0);
}

TEST(RecordTest, WritesNonFiniteNumbersAsNull) {
    // JSON has no NaN, so null stands in for it.
    const Wheel wheel{"x", std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(ToJson(wheel), R"({"Brand":"x","Grip":null})");
}

TEST(RecordTest, RejectsWrongShapesWithExactMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    // 1.5 is the wrong kind of number for Id, while 3000000000 is whole but too big, so the
    // messages differ. Null is refused for a string though floats take it. Nested errors name the
    // innermost field, 'Grip' and not 'Front', and a bad array element is reported under its
    // array. Parse errors count bytes from 1: in {"Id":1,} the unexpected brace is the ninth.
    const Case cases[] = {
        {"[1]", "JSON type error: top level must be object"},
        {"42", "JSON type error: top level must be object"},
        {"null", "JSON type error: top level must be object"},
        {R"({"Id":"7"})", "JSON type error: field 'Id' must be number"},
        {R"({"Id":1.5})", "JSON type error: field 'Id' must be integer"},
        {R"({"Id":3000000000})", "JSON type error: field 'Id' is out of range"},
        {R"({"Color":256})", "JSON type error: field 'Color' is out of range"},
        {R"({"Color":-1})", "JSON type error: field 'Color' is out of range"},
        {R"({"Unlocked":1})", "JSON type error: field 'Unlocked' must be boolean"},
        {R"({"Name":5})", "JSON type error: field 'Name' must be string"},
        {R"({"Name":null})", "JSON type error: field 'Name' must be string"},
        {R"({"Fuel":"0.3"})", "JSON type error: field 'Fuel' must be number"},
        {R"({"Fuel":1e300})", "JSON type error: field 'Fuel' is out of range"},
        {R"({"CurrentGear":"First"})", "JSON type error: field 'CurrentGear' must be number"},
        {R"({"Front":[]})", "JSON type error: field 'Front' must be object"},
        {R"({"Front":{"Grip":true}})", "JSON type error: field 'Grip' must be number"},
        {R"({"Scores":{}})", "JSON type error: field 'Scores' must be array"},
        {R"({"Scores":[1,"2"]})", "JSON type error: field 'Scores' must be number"},
        {R"({"BestLap":"fast"})", "JSON type error: field 'BestLap' must be number"},
        {R"({"Id":1,})", "JSON parse error at byte 9"},
        {"", "JSON parse error at byte 1"},
    };
    for (const auto& c : cases) {
        try {
            FromJson<CarState>(c.text);
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(RecordTest, ErrorsNeverQuoteTheInput) {
    // Each text fails in its own way: a missing comma, an open string, invalid UTF-8, an
    // overflowing number, a wrong field type, a wrong top level and a bare word.
    const char* const texts[] = {
        R"({"Name":"hunter2-secret" "Id":1})",
        R"({"Name":"hunter2-secret)",
        "{\"Name\":\"hunter2-secret\xff\"}",
        R"({"Id":1e999,"Name":"hunter2-secret"})",
        R"({"Name":["hunter2-secret"]})",
        R"(["hunter2-secret"])",
        R"(hunter2-secret)",
    };
    for (const char* text : texts) {
        try {
            FromJson<CarState>(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const JsonError& e) {
            // Looks for the first part of the secret only, so a shortened quote is caught as well.
            EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
        }
    }
}

TEST(TryParseTest, GivesATreeOrNothing) {
    const auto tree = TryParse(R"({"a":[1,"دو",null]})");
    // Must stop the test when empty, because the next line dereferences the tree.
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ((*tree)["a"][1], "دو");
    EXPECT_EQ(TryParse("[1, 2]")->size(), 2u);
    // Overflowing numbers and invalid UTF-8 count as failures just as broken syntax does, and none
    // of them throws.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "1e999", "\xff"}) {
        EXPECT_EQ(TryParse(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace engine::json
