// The server's car tables written into car templates: every position of a full row, the texts
// that do not parse, short rows, catalogue positions that would collide, and the stored tables
// reaching the cars the game builds.
#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "core/DataManager.h"
#include "driving/car/CarChildObjects.h"
#include "driving/car/CarTemplates.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "garage/CarServerTables.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"

namespace {
using Cars = std::vector<std::shared_ptr<CarTemplateDef>>;

// Hands small server tables to CarServerTables::ApplyTo and checks the car templates, which it
// changes in place. FixtureCar supplies a car with known values, and ValuesRow, WithValues and
// WithAmounts build tables holding just the rows under test, so a value that no row replaces must
// still be the fixture's. Rows find their car by id. The last test takes the whole path instead:
// JSON saved in a DataManager, read back by Stored, applied to the registered templates and seen
// on a car instantiated afterwards.
PartDef Part(std::string name, std::vector<PartDef> children = {}) {
    PartDef part;
    part.name = std::move(name);
    part.mass = 1.0f;
    part.breakForce = 100;
    part.children = std::move(children);
    return part;
}

// The id also serves as Order and name, so cars numbered from 0 without gaps form a valid
// catalogue. The tests repeat these numbers as the values a car keeps, so a change here must be
// made there too. The default kind is a cargo car, which can take strap prices.
std::shared_ptr<CarTemplateDef> FixtureCar(int id, CarType kind = CarType::Pickup) {
    auto car = std::make_shared<CarTemplateDef>();
    car->carID = id;
    car->Order = id;
    car->carName = "Car " + std::to_string(id);
    car->carType = kind;
    car->amountGemToOpenLock = 5;
    car->carAmount = 500;
    car->carUpgradesAmount = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    car->carBarbandsUpgradesAmount = {300, 600, 900};
    car->changeColorAmount = 50;
    car->bodyMass = 10.0f;
    car->bakSpace = 100.0f;
    car->front.mass = 1.0f;
    car->back.mass = 1.0f;
    // Motor torque is the one tuning entry. Any other tuned field is absent until a row adds it,
    // which lets a test tell an added value from a kept one.
    car->tuning = {{&Car::motorTorque, 55.0f}};
    // The roof carries a door, so the door is found below another part.
    car->parts = {Part("Roof", {Part("Back door")}), Part("Front light")};
    return car;
}

/// A tuning row of 40 texts: blank decimals (which keep the car's values), kind "Bari", and
/// the given positions.
CarVariableConfigsData ValuesRow(int id, const std::map<std::size_t, std::string>& set,
                                 std::size_t length = 40) {
    std::vector<std::string> values(length, "");
    // The kind needs a real text because a blank one is not ignored: it turns the car into
    // TaxiAndPickup. The length checks here and below let a test ask for a row too short to hold
    // these positions.
    if (length > 2) values[2] = "Bari";
    if (length > 0) values[0] = std::to_string(id);
    // Runs after the defaults, so a test can replace the kind or the Order text at position 0.
    // Positions past the row's length are dropped.
    for (const auto& [position, text] : set)
        if (position < length) values[position] = text;
    return {id, values};
}

// The other tables stay empty, so nothing but the tuning rows can change a car.
CarServerTables WithValues(std::vector<CarVariableConfigsData> rows) {
    CarServerTables tables;
    tables.values = std::move(rows);
    return tables;
}

CarServerTables WithAmounts(std::vector<CarAmountsConfigsData> rows) {
    CarServerTables tables;
    tables.amounts = std::move(rows);
    return tables;
}

// Returns the first entry for the field, or NaN when there is none. NaN equals nothing, so an
// equality check on a missing field fails instead of matching by chance.
float Tuned(const CarTemplateDef& car, float Car::*field) {
    for (const auto& [f, value] : car.tuning)
        if (f == field) return value;
    return NAN;
}

TEST(CarServerTablesTest, EveryPositionOfAFullTuningRowReachesItsField) {
    // These are the positions that do not go to a tuning entry: body mass, kind, driven axle,
    // tank, part masses and break forces, and wheel masses. The loop below adds the tuning ones.
    std::map<std::size_t, std::string> set{{1, "12.5"}, {2, "Taxi"}, {8, "RL"},   {25, "80"},
                                           {26, "0.7"}, {27, "150"}, {28, "0.3"}, {29, "90"},
                                           {38, "2.5"}, {39, "3.5"}};
    // Index i stands for row position 4 + i, so the 21 entries cover positions 4 to 24 and their
    // order must follow the row.
    const std::array<float Car::*, 21> fields{&Car::basicMaxSpeed,
                                              &Car::valueForUpgradeSpeed,
                                              &Car::motorTorque,
                                              &Car::acceleration,
                                              nullptr,  // 8, the driven axle
                                              &Car::brakeMotorTorque,
                                              &Car::basicDampingRatio_R,
                                              &Car::frequency_R,
                                              &Car::basicDampingRatio_L,
                                              &Car::frequency_L,
                                              &Car::valueForUpgradeDampingRatio,
                                              &Car::addSpeedRotaion,
                                              &Car::basicMaxRotationSpeed,
                                              &Car::valueForUpgradeMaxRotationSpeed,
                                              &Car::basicStickToRoad,
                                              &Car::valueForUpgradeStickToRoad,
                                              &Car::bodyFraction,
                                              &Car::bodyBouncing,
                                              &Car::basicTireFraction,
                                              &Car::tireBouncing,
                                              &Car::valueForUpgradeTireFraction};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Each position gets its own number, so two swapped fields would show. Motor torque at
        // index 2 is position 6 and gets 102.5. Halves are exact in a float, which allows the
        // plain equality check below.
        if (fields[i]) set[4 + i] = std::to_string(100 + i) + ".5";
    }
    const Cars cars{FixtureCar(0)};
    WithValues({ValuesRow(0, set)}).ApplyTo(cars);
    const CarTemplateDef& car = *cars[0];
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i]) continue;
        EXPECT_EQ(Tuned(car, fields[i]), 100.5f + static_cast<float>(i)) << "position " << 4 + i;
    }
    EXPECT_EQ(car.bodyMass, 12.5f);
    EXPECT_EQ(car.carType, CarType::Taxi);
    EXPECT_EQ(car.powerSide, PowerSide::TwoPower);
    EXPECT_EQ(car.bakSpace, 80.0f);
    EXPECT_EQ(car.parts[0].mass, 0.7f);
    EXPECT_EQ(car.parts[0].breakForce, 150);
    EXPECT_EQ(car.parts[0].children[0].mass, 0.3f) << "the back door, below the roof";
    EXPECT_EQ(car.parts[0].children[0].breakForce, 90);
    // Blank texts for the second part leave its mass at the fixture's 1.0.
    EXPECT_EQ(car.parts[1].mass, 1.0f) << "the lights' positions were blank";
    EXPECT_EQ(car.back.mass, 2.5f) << "38 is the left, back wheel";
    EXPECT_EQ(car.front.mass, 3.5f);
}

// One text at one position, with a check that the field it aims at is unchanged. The name becomes
// part of the generated test's name, so it must be unique and hold only letters and digits.
struct ValueCase {
    const char* name;
    std::size_t position;
    std::string text;
    std::function<bool(const CarTemplateDef&)> kept;
};

class TuningTextTest : public testing::TestWithParam<ValueCase> {};

TEST_P(TuningTextTest, AValueThatDoesNotParseOrCannotBeKeepsTheCarsOwn) {
    const ValueCase& c = GetParam();
    const Cars cars{FixtureCar(0)};
    // All other decimals in the row are blank, so the text under test is the only one that could
    // change the checked field.
    WithValues({ValuesRow(0, {{c.position, c.text}})}).ApplyTo(cars);
    EXPECT_TRUE(c.kept(*cars[0]));
}

// Compares with the 55 that FixtureCar sets. An entry that was removed would read as NaN and fail
// here too.
const auto kTorqueKept = [](const CarTemplateDef& car) {
    return Tuned(car, &Car::motorTorque) == 55.0f;
};
const auto kBodyMassKept = [](const CarTemplateDef& car) { return car.bodyMass == 10.0f; };

// The texts fail for different reasons: a decimal comma, values that are not finite, 1e39 above
// the largest float (about 3.4e38), masses and a tank size that must be above zero, a break force
// that must be a whole number, and an axle text in the wrong case.
INSTANTIATE_TEST_SUITE_P(
    Texts, TuningTextTest,
    testing::Values(
        ValueCase{"Comma", 6, "60,5", kTorqueKept}, ValueCase{"NaN", 6, "NaN", kTorqueKept},
        ValueCase{"Infinity", 6, "Infinity", kTorqueKept},
        ValueCase{"Overflow", 6, "1e39", kTorqueKept},
        ValueCase{"ZeroBodyMass", 1, "0", kBodyMassKept},
        ValueCase{"NegativeBodyMass", 1, "-3", kBodyMassKept},
        ValueCase{"ZeroWheelMass", 38, "0", [](const auto& car) { return car.back.mass == 1.0f; }},
        ValueCase{"ZeroPartMass", 26, "0",
                  [](const auto& car) { return car.parts[0].mass == 1.0f; }},
        ValueCase{"BadBreakForce", 27, "1.5",
                  [](const auto& car) { return car.parts[0].breakForce == 100; }},
        ValueCase{"ZeroTank", 25, "0", [](const auto& car) { return car.bakSpace == 100.0f; }},
        ValueCase{"LowerCaseAxle", 8, "rl",
                  [](const auto& car) { return car.powerSide == PowerSide::Right; }},
        ValueCase{"UnparsableOrder", 0, "x", [](const auto& car) { return car.Order == 0; }}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(CarServerTablesTest, TheKindTextIsMatchedExactly) {
    const std::pair<std::string, CarType> kinds[] = {{"Taxi", CarType::Taxi},
                                                     {"Bari", CarType::Pickup},
                                                     {"Taxi ", CarType::TaxiAndPickup},
                                                     {"", CarType::TaxiAndPickup}};
    for (const auto& [text, kind] : kinds) {
        // Starts as JustDriver, which no row here produces, so each expected kind proves that the
        // text was applied. The trailing space in the third text is not trimmed, and it ends as
        // TaxiAndPickup just like the blank.
        const Cars cars{FixtureCar(0, CarType::JustDriver)};
        WithValues({ValuesRow(0, {{2, text}})}).ApplyTo(cars);
        EXPECT_EQ(cars[0]->carType, kind) << '"' << text << '"';
    }
}

TEST(CarServerTablesTest, AShortTuningRowAppliesWhatItHasAndIsLogged) {
    test_support::LogCapture log;
    const Cars cars{FixtureCar(0)};
    // Seven texts are positions 0 to 6, so motor torque at 6 is the last one to arrive. ValuesRow
    // drops the brake torque at position 9, and the field stays without an entry.
    WithValues({ValuesRow(0, {{1, "20"}, {6, "70"}, {9, "900"}}, 7)}).ApplyTo(cars);
    EXPECT_EQ(cars[0]->bodyMass, 20.0f);
    EXPECT_EQ(Tuned(*cars[0], &Car::motorTorque), 70.0f);
    EXPECT_TRUE(std::isnan(Tuned(*cars[0], &Car::brakeMotorTorque)));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning, "car_values row of car 0 (Car 0) has 7 of 40"));
}

TEST(CarServerTablesTest, PricesGoToTheirPositionsAndStrapPricesOnlyToCargoCarsWithALongerRow) {
    // Position 0 is the gem price, 1 the car's price, 2 to 10 the nine upgrades, 11 the colour
    // change and 12 to 14 the straps.
    std::vector<int> full{7, 900, 1, 2, 3, 4, 5, 6, 7, 8, 9, 60, 310, 620, 930};
    // Ends with the colour price 60, so it has everything but the straps.
    const std::vector<int> twelve(full.begin(), full.begin() + 12);
    struct Case {
        CarType kind;
        std::vector<int> row;
        std::vector<int> straps;
    } cases[] = {{CarType::Pickup, full, {310, 620, 930}},
                 {CarType::TaxiAndPickup, full, {310, 620, 930}},
                 {CarType::Taxi, full, {300, 600, 900}},
                 {CarType::Pickup, twelve, {300, 600, 900}}};
    // Everything up to the colour price must arrive in all four cases. Only the strap prices
    // depend on the kind and on the row's length: a Taxi ignores them even in a full row.
    for (const Case& c : cases) {
        const Cars cars{FixtureCar(3, c.kind)};
        WithAmounts({{3, c.row}}).ApplyTo(cars);
        const CarTemplateDef& car = *cars[0];
        EXPECT_EQ(car.amountGemToOpenLock, 7);
        EXPECT_EQ(car.carAmount, 900);
        EXPECT_THAT(car.carUpgradesAmount, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
        EXPECT_EQ(car.changeColorAmount, 60);
        EXPECT_EQ(car.carBarbandsUpgradesAmount, c.straps);
    }
}

TEST(CarServerTablesTest, AShortPriceRowAppliesWhatItHasAndIsLogged) {
    test_support::LogCapture log;
    const Cars cars{FixtureCar(3), FixtureCar(4)};
    // Lists are replaced one element at a time. Four numbers reach only the first two upgrades, so
    // 11 and 12 are followed by the old 30 to 90, and 13 numbers reach only the first strap price,
    // giving 310, 600, 900.
    WithAmounts({{3, {7, 900, 11, 12}}, {4, {7, 900, 1, 2, 3, 4, 5, 6, 7, 8, 9, 60, 310}}})
        .ApplyTo(cars);
    EXPECT_EQ(cars[0]->carAmount, 900);
    EXPECT_THAT(cars[0]->carUpgradesAmount,
                testing::ElementsAre(11, 12, 30, 40, 50, 60, 70, 80, 90));
    EXPECT_EQ(cars[0]->changeColorAmount, 50);
    EXPECT_THAT(cars[1]->carBarbandsUpgradesAmount, testing::ElementsAre(310, 600, 900));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning, "car_amounts row of car 3 (Car 3) has 4 of 15"));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning, "car_amounts row of car 4 (Car 4) has 13 of 15"));
}

TEST(CarServerTablesTest, SwitchesAndTheFirstRowOfACarApplyAndOtherCarsKeepTheirOwn) {
    const Cars cars{FixtureCar(0), FixtureCar(1)};
    // No car has id 5, so this row must change nothing, and car 1 keeps its 500.
    CarServerTables tables = WithAmounts({{5, {1, 2}}});
    // Two rows for the same car: the first one counts and 99 is ignored.
    tables.switches = {{0, 12}, {0, 99}};
    tables.ApplyTo(cars);
    EXPECT_EQ(cars[0]->switchToOpenCar, 12);
    EXPECT_EQ(cars[1]->switchToOpenCar, 0);
    EXPECT_EQ(cars[1]->carAmount, 500);
}

TEST(CarServerTablesTest, CatalogueGapsOrCollisionsPutEveryCarBackInItsPlace) {
    // The wanted positions are judged as a set: for three cars they must be 0, 1 and 2, each once.
    // A swap meets that and is taken. In the other cases the expected numbers are the Orders the
    // cars had from FixtureCar.
    struct Case {
        const char* name;
        std::vector<std::string> orders;
        std::vector<int> expected;
    } cases[] = {{"Swap", {"1", "0", "2"}, {1, 0, 2}},
                 {"Collision", {"0", "0", "2"}, {0, 1, 2}},
                 {"OutOfRange", {"0", "1", "3"}, {0, 1, 2}},
                 {"Negative", {"-1", "1", "2"}, {0, 1, 2}}};
    for (const Case& c : cases) {
        test_support::LogCapture log;
        const Cars cars{FixtureCar(0), FixtureCar(1), FixtureCar(2)};
        CarServerTables tables;
        for (int id = 0; id < 3; ++id)
            tables.values.push_back(ValuesRow(id, {{0, c.orders[static_cast<std::size_t>(id)]}}));
        tables.ApplyTo(cars);
        for (int id = 0; id < 3; ++id)
            EXPECT_EQ(cars[static_cast<std::size_t>(id)]->Order,
                      c.expected[static_cast<std::size_t>(id)])
                << c.name;
        // The error must appear for each refused set and must be absent for the accepted swap.
        EXPECT_EQ(log.Contains(engine::LogType::Error, "not 0..2 each once"),
                  std::string(c.name) != "Swap")
            << c.name;
    }
}

TEST(CarServerTablesTest, PaintTextsReplaceTheirColoursUnlessTheRowIsShortOrTheTextIsBad) {
    using engine::render::Color;
    const Color red = Color::FromBytes(255, 0, 0);
    const Color green = Color::FromBytes(0, 255, 0);
    const Color blue = Color::FromBytes(0, 0, 255);
    // The bytes of the text 11223380, where the last pair is the alpha: hex 11, 22, 33 and 80 are
    // 17, 34, 51 and 128.
    const Color half = Color::FromBytes(17, 34, 51, 128);
    // In Full, the nine-digit text is refused with an error and the blank keeps green silently,
    // while the other two texts still apply. In Longer, the fifth text has no colour to go to and
    // is ignored. In Short, three texts for four colours change none of them, not even the first
    // three.
    struct Case {
        const char* name;
        std::vector<std::string> row;
        std::vector<Color> colours;
        const char* error;
    } cases[] = {
        {"Full", {"112233800", "", "11223380", "00FF00FF"}, {red, green, half, green},
         "Color 112233800 from server config is invalid for car Car 0"},
        {"Longer", {"00FF00FF", "0000FFFF", "FF0000FF", "0000FFFF", "FFFFFFFF"},
         {green, blue, red, blue}, nullptr},
        {"Short", {"00FF00FF", "00FF00FF", "00FF00FF"}, {red, green, blue, red},
         "values length is < cs.colors.Length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::LogCapture log;
        const Cars cars{FixtureCar(0)};
        cars[0]->colors = {red, green, blue, red};
        CarServerTables tables;
        // The second row for the same car would turn everything white. It must be ignored even
        // when the first row was refused for being short.
        tables.colors = {{0, c.row}, {0, {"FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF"}}};
        tables.ApplyTo(cars);
        EXPECT_EQ(cars[0]->colors, c.colours);
        // Exactly one error or none, so the blank text in Full must not add a second one.
        EXPECT_EQ(log.Of(engine::LogType::Error).size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        }
    }
}

class StoredCarTablesTest : public test_support::HeadlessEngineTest {};

TEST_F(StoredCarTablesTest, TheKeptTablesReachTheCarsBuiltAfterwards) {
    engine().AddModule(std::make_unique<engine::PhysicsWorld>());
    auto& root = engine().CreateObject("GameManager");
    auto& save = root.AddComponent<DataSaving::DataManager>();
    DataSaving::DataManager::Instance = &save;
    // Registered before the tables are applied, because ApplyTo works on templates that already
    // exist.
    const Cars& cars = CarTemplates::RegisterFolder(engine(), JADDE_DATA_DIR "/cars");
    // Positions left blank keep what the car's file says. 32 and 33 are the mass and break force
    // shared by both bumpers.
    std::vector<std::string> values(40, "");
    values[0] = "0";
    values[1] = "14";
    values[2] = "Taxi";
    values[6] = "75.5";
    values[32] = "0.9";
    values[33] = "85";
    save.SaveCarVariablesConfigsWithJsonArrayString(
        JsonHelper::ToJson(std::vector<CarVariableConfigsData>{{0, values}}));
    save.SaveCarNeedSwitchOpenJsonArrayString(R"({"Items":[{"id":0,"ns":3}]})");
    save.SaveCarAmountWithJsonArrayString(R"({"Items":[{"id":0,"amounts":[1,2]}]})");
    // The raw string breaks inside the array, which JSON allows between elements. The first text
    // is red with alpha 128, and the blanks keep the car's own paints.
    save.SaveCarColorsConfigsArrayString(R"({"Items":[{"id":0,"values":["FF000080","","","","",
        "","","","FFFFFFFF"]}]})");
    // Must come before Instantiate below, since the built car takes its values from the template.
    CarServerTables::Stored(save).ApplyTo(CarTemplates::Registered(engine()));

    const auto taxi =
        std::find_if(cars.begin(), cars.end(), [](const auto& c) { return c->carID == 0; });
    ASSERT_NE(taxi, cars.end());
    engine::GameObject& built =
        engine().Instantiate(engine().templates().Find((*taxi)->templateName));
    const Car& car = *built.GetComponent<Car>();
    EXPECT_EQ(car.motorTorque, 75.5f);
    EXPECT_EQ(car.switchToOpenCar, 3);
    // The second number of the short price row [1,2], so a short row also applies through the
    // stored path.
    EXPECT_EQ(car.carAmount, 2);
    EXPECT_EQ(car.colors.front(), engine::render::Color::FromBytes(255, 0, 0, 128));
    // The body mass from position 1 has to reach the physics body, not just the template.
    EXPECT_FLOAT_EQ(built.GetComponent<engine::Rigidbody2D>()->mass(), 14.0f);
    int bumpers = 0;
    for (const CarChildObjects* part : built.GetComponentsInChildren<CarChildObjects>()) {
        if (part->gameObject().name() != "Front bumper" &&
            part->gameObject().name() != "Back bumper")
            continue;
        ++bumpers;
        EXPECT_EQ(part->breakForce, 85);
        EXPECT_FLOAT_EQ(part->GetComponent<engine::Rigidbody2D>()->mass(), 0.9f);
    }
    // Without this count the loop would also pass if no bumper had been found.
    EXPECT_EQ(bumpers, 2);
}

}  // namespace
