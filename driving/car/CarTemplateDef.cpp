// Reading and checking car files (format in docs/data-formats.md).
#include "driving/car/CarTemplateDef.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "engine/data/DataFileReader.h"
#include "engine/physics/PolygonDecomposition.h"

using engine::data::DataFileReader;

namespace {

// Turns one car's data file into a checked CarTemplateDef. LoadCarTemplate drives the work: it
// opens the file and hands a reader for each section to the helpers above it, which fill their
// share of the same definition. A bad value goes to the reader's Fail with the field's name, and
// the code after such a call relies on Fail not returning. Tuning is kept as pairs of a Car member
// and a value, since no Car exists yet; they are applied when a car is built.
struct TuningField {
    std::string_view name;
    // A pointer to member names the float without needing a Car; it is combined with a real car
    // later, as car.*field.
    float Car::*field;
};

/// The car's tuning fields as the data file names them; each keeps the car's default when
/// the file leaves it out.
constexpr std::array kTuningFields{
    TuningField{"basicMaxSpeed", &Car::basicMaxSpeed},
    TuningField{"valueForUpgradeSpeed", &Car::valueForUpgradeSpeed},
    TuningField{"motorTorque", &Car::motorTorque},
    TuningField{"brakeMotorTorque", &Car::brakeMotorTorque},
    TuningField{"acceleration", &Car::acceleration},
    TuningField{"basicDampingRatio_R", &Car::basicDampingRatio_R},
    TuningField{"basicDampingRatio_L", &Car::basicDampingRatio_L},
    TuningField{"frequency_R", &Car::frequency_R},
    TuningField{"frequency_L", &Car::frequency_L},
    TuningField{"valueForUpgradeDampingRatio", &Car::valueForUpgradeDampingRatio},
    TuningField{"addSpeedRotaion", &Car::addSpeedRotaion},
    TuningField{"basicMaxRotationSpeed", &Car::basicMaxRotationSpeed},
    TuningField{"valueForUpgradeMaxRotationSpeed", &Car::valueForUpgradeMaxRotationSpeed},
    TuningField{"basicStickToRoad", &Car::basicStickToRoad},
    TuningField{"valueForUpgradeStickToRoad", &Car::valueForUpgradeStickToRoad},
    TuningField{"bodyFraction", &Car::bodyFraction},
    TuningField{"bodyBouncing", &Car::bodyBouncing},
    TuningField{"basicTireFraction", &Car::basicTireFraction},
    TuningField{"tireBouncing", &Car::tireBouncing},
    TuningField{"valueForUpgradeTireFraction", &Car::valueForUpgradeTireFraction},
};

// The position of the chosen text is cast straight to PowerSide, so this order must follow the
// enum: "RL" gives 2.
constexpr std::array<std::string_view, 3> kPowerSides{"R", "L", "RL"};
// ReadPart tests for index 1, so "hinge" must stay second.
constexpr std::array<std::string_view, 2> kMounts{"fixed", "hinge"};

/// An outline the physics can split into convex pieces.
std::vector<engine::Vector2> ColliderOutline(const DataFileReader& reader, std::string_view name) {
    std::vector<engine::Vector2> points = reader.Outline(name);
    try {
        // The convex pieces are thrown away: the call is made only because it throws on an outline
        // it cannot split. That way a bad polygon is reported while the file is read, not when a
        // car is built.
        engine::DecomposeConvex(points);
    } catch (const std::invalid_argument& e) {
        // Turns the physics error into one that names the data field.
        reader.Fail(name, e.what());
    }
    return points;
}

// Used for both the sprites and the straps; the shapes stay in file order.
std::vector<ShapeDef> ReadShapes(const DataFileReader& reader, std::string_view name) {
    std::vector<ShapeDef> shapes;
    for (const DataFileReader& item : reader.Objects(name)) shapes.push_back(ReadShape(item));
    return shapes;
}

// The fallback name ("Front wheel" or "Back wheel") applies when the file gives none. The name is
// more than a label: it names the wheel's object and starts the names of its splash objects.
WheelDef ReadWheel(const DataFileReader& reader, std::string fallbackName) {
    WheelDef wheel;
    wheel.name = reader.Text("name", std::move(fallbackName));
    wheel.position = reader.Point("position");
    wheel.radius = reader.Positive("radius");
    wheel.mass = reader.Positive("mass");
    // The defaults given here are the ones that count, because these assignments overwrite the
    // initial values in WheelDef.
    wheel.angularDamping = reader.Number("angularDamping", 0.0f);
    wheel.suspensionAngle = reader.Number("suspensionAngle", 90.0f);
    wheel.tireColor = reader.Color("tireColor");
    wheel.rimColor = reader.Color("rimColor");
    return wheel;
}

// Reads a part and, by calling itself, the parts that hang on it to any depth. A child's position
// is relative to this part, not to the car body.
PartDef ReadPart(const DataFileReader& reader) {
    PartDef part;
    part.name = reader.Text("name");
    part.position = reader.Point("position");
    part.polygon = ColliderOutline(reader, "polygon");
    part.mass = reader.Positive("mass");
    part.breakForce = reader.Int("breakForce", 100);
    part.damageFactor = reader.Number("damageFactor", 0.01f);
    const DataFileReader mount = reader.Child("mount");
    part.hinge = mount.Choice("type", kMounts) == 1;
    part.anchor = mount.Point("anchor");
    part.frequency = mount.Number("frequency", 0.0f);
    part.dampingRatio = mount.Number("dampingRatio", 0.0f);
    // Checked for both mount types, although only a fixed mount uses the frequency when the part
    // is built. 0 is accepted.
    if (part.frequency < 0.0f) mount.Fail("frequency", "expected 0 or more");
    part.color = reader.Color("color");
    part.paint = reader.Flag("paint", false);
    part.order = reader.Int("order", 0);
    part.collisionSound = reader.Text("collisionSound", "");
    part.breakSound = reader.Text("breakSound", "");
    for (const DataFileReader& child : reader.OptionalObjects("children"))
        part.children.push_back(ReadPart(child));
    return part;
}

void ReadUpgradeTypes(const DataFileReader& reader, CarTemplateDef& car) {
    // The default slots are set first, so a file without the field keeps them and the loop below
    // has four slots to overwrite.
    car.upgradeTypes = {UpgradeType::Motor, UpgradeType::Tire, UpgradeType::Spring,
                        UpgradeType::StickingToRoad};
    if (!reader.Has("upgradeTypes")) return;
    const std::vector<std::string> names = reader.Texts("upgradeTypes");
    // The loop indexes exactly four names and four slots, so any other count must stop here.
    if (names.size() != 4) reader.Fail("upgradeTypes", "expected 4 slots");
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const std::optional<UpgradeType> type = UpgradeTypeNamed(names[slot]);
        if (!type) reader.Fail("upgradeTypes", "unknown upgrade '" + names[slot] + "'");
        car.upgradeTypes[slot] = *type;
    }
    // The first three slots take any known upgrade, but the fourth is limited. For example Motor,
    // Tire, Spring, Motor passes the name check above and fails here.
    const UpgradeType fourth = car.upgradeTypes[3];
    if (fourth != UpgradeType::StickingToRoad && fourth != UpgradeType::Rotate &&
        fourth != UpgradeType::Barband)
        reader.Fail("upgradeTypes", "the fourth slot must be StickingToRoad, Rotate or Barband");
}

void ReadCatalogue(const DataFileReader& reader, CarTemplateDef& car) {
    car.carID = reader.Int("carID", 0);
    // Order falls back to carID, so carID has to be read first: a car with carID 3 and no Order
    // takes catalogue position 3.
    car.Order = reader.Int("Order", car.carID);
    car.carName = reader.Text("carName");
    // The name becomes the template name under which the car is registered, so it cannot be empty.
    if (car.carName.empty()) reader.Fail("carName", "expected a non-empty text");
    car.carShowName = reader.Text("carShowName", car.carName);
    car.carWidth = reader.Int("carWidth", 0);
    // The index in kCarTypeNames is used as the enum value, so the names must be listed in the
    // order of CarType.
    car.carType = static_cast<CarType>(reader.Choice("carType", kCarTypeNames));
    car.carStory = reader.Text("carStory", "");
    car.switchToOpenCar = reader.Int("switchToOpenCar", 0);
    car.amountGemToOpenLock = reader.Int("amountGemToOpenLock", 0);
    car.carAmount = reader.Int("carAmount", 0);
    car.carUpgradesAmount = reader.Ints("carUpgradesAmount");
    if (car.carUpgradesAmount.size() != 9) reader.Fail("carUpgradesAmount", "expected 9 prices");
    // Unlike carUpgradesAmount, this list may be missing, which gives an empty list instead of an
    // error.
    car.carBarbandsUpgradesAmount = reader.Has("carBarbandsUpgradesAmount")
                                        ? reader.Ints("carBarbandsUpgradesAmount")
                                        : std::vector<int>{};
    car.changeColorAmount = reader.Int("changeColorAmount", 0);
    car.colors = reader.Colors("colors");
    car.maxSpaceKilo = reader.Int("maxSpaceKilo", 0);
    car.maxSpaceForBar = reader.Int("maxSpaceForBar", 0);

    ReadUpgradeTypes(reader, car);
}

void ReadTuning(const DataFileReader& tuning, CarTemplateDef& car) {
    // Only fields present in the file are stored, so the others keep the defaults of Car. A file
    // with just "motorTorque" gives one pair.
    for (const TuningField& field : kTuningFields)
        if (tuning.Has(field.name)) car.tuning.emplace_back(field.field, tuning.Number(field.name));
    if (tuning.Has("powerSide"))
        car.powerSide = static_cast<PowerSide>(tuning.Choice("powerSide", kPowerSides));
}

void ReadBody(const DataFileReader& body, CarTemplateDef& car) {
    car.bodyMass = body.Positive("mass");
    car.bodyLinearDamping = body.Number("linearDamping", 0.0f);
    car.bodyAngularDamping = body.Number("angularDamping", 0.0f);
    for (const DataFileReader& collider : body.Objects("colliders"))
        car.bodyColliders.emplace_back(collider.Text("name", "Main body"),
                                       ColliderOutline(collider, "polygon"));
    const DataFileReader sensor = body.Child("groundSensor");
    car.groundSensorSize = sensor.Point("size");
    // Both sides must be above 0: a size of 1.2 by 0 fails, as the box would have no area.
    if (car.groundSensorSize.x <= 0.0f || car.groundSensorSize.y <= 0.0f)
        sensor.Fail("size", "expected a size above 0");
    car.groundSensorOffset = sensor.Point("offset", {});
    car.exhaustPosition = body.Point("exhaust", {});
}

CharacterPos ReadSeat(const DataFileReader& seat) {
    // The points are matched to CharacterPos by position, so their order here must be that of its
    // fields.
    return {seat.Point("characterPos"), seat.Point("sitpos"), seat.Point("handpos"),
            seat.Point("feetPos")};
}

WheelRingsDef ReadWheelRings(const DataFileReader& reader) {
    WheelRingsDef rims;
    rims.WheelRingAmountFactor =
        static_cast<float>(reader.Within("WheelRingAmountFactor", {0, 1000}, 1.0));
    // File order is kept because the first rim is the car's own. The ids are only range-checked
    // here; they are looked up among the game's rims when the car is built.
    for (const DataFileReader& rim : reader.OptionalObjects("wheelRingInCars"))
        rims.wheelRingInCars.push_back({rim.Text("name", ""), rim.IntWithin("wheelRing", 0, 1000000),
                                        static_cast<float>(rim.Within(
                                            "scaleOnthisCar", {0, 100, true}, 1.0))});
    return rims;
}

}  // namespace

CarTemplateDef LoadCarTemplate(const std::filesystem::path& file) {
    return engine::data::ReadDataFile(file, [&](const DataFileReader& reader) {
        CarTemplateDef car;
        car.source = file.string();
        ReadCatalogue(reader, car);
        // Must follow ReadCatalogue, which reads and checks carName.
        car.templateName = car.carName;
        ReadTuning(reader.Child("tuning"), car);
        const DataFileReader tank = reader.Child("tank");
        car.bakSpace = tank.Positive("bakSpace");
        car.bakDecreaseSpeed = tank.Number("bakDecreaseSpeed");
        car.bakEmergencyValue = tank.Number("bakEmergencyValue");
        if (car.bakDecreaseSpeed < 0.0f) tank.Fail("bakDecreaseSpeed", "expected 0 or more");
        car.pivotPoint = reader.Point("pivotPoint", {});
        if (reader.Has("ropePoint")) car.ropePoint = reader.Point("ropePoint");
        ReadBody(reader.Child("body"), car);
        const DataFileReader wheels = reader.Child("wheels");
        car.front = ReadWheel(wheels.Child("front"), "Front wheel");
        car.back = ReadWheel(wheels.Child("back"), "Back wheel");
        for (const DataFileReader& seat : reader.Objects("seats"))
            car.seats.push_back(ReadSeat(seat));
        // Each entry is one strap level, so file order matters: the first becomes "Barband 1".
        for (const DataFileReader& strap : reader.OptionalObjects("straps"))
            car.straps.push_back(ReadShapes(strap, "shapes"));
        for (const DataFileReader& part : reader.OptionalObjects("parts"))
            car.parts.push_back(ReadPart(part));
        car.sprites = ReadShapes(reader, "sprites");
        // Whether this section is present also decides if the wheels are built with rim pictures.
        if (reader.Has("wheelRings")) car.wheelRings = ReadWheelRings(reader.Child("wheelRings"));
        return car;
    });
}

std::optional<UpgradeType> UpgradeTypeNamed(std::string_view name) {
    const auto it = std::find(kUpgradeTypeNames.begin(), kUpgradeTypeNames.end(), name);
    if (it == kUpgradeTypeNames.end()) return std::nullopt;
    // The position in the name table is the enum value, so both must keep the same order. The
    // match is exact: "motor" does not find "Motor" and gives none.
    return static_cast<UpgradeType>(it - kUpgradeTypeNames.begin());
}
