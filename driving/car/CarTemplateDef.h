// A car template as designers write it in data/cars/: catalogue values, tuning, tank, seats,
// bodies, wheels, joints, breakable parts and the shapes and colours it is drawn with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "driving/car/Car.h"
#include "engine/render/Color.h"
#include "engine/render/ShapeSprites.h"

namespace engine::data {
class DataFileReader;
}

using engine::render::ReadShape;
using engine::render::ShapeDef;

struct WheelDef {
    std::string name;
    /// Wheel centre in the body's space, units.
    engine::Vector2 position;
    float radius = 0.4f;
    float mass = 1.0f;
    float angularDamping = 0.0f;
    /// Suspension direction in the body's space, degrees; 90 is the body's up.
    float suspensionAngle = 90.0f;
    engine::render::Color tireColor;
    engine::render::Color rimColor;
};

/// A breakable part on a fixed or hinge mount.
struct PartDef {
    std::string name;
    /// Where the part's origin sits on its parent (the body or a part), units.
    engine::Vector2 position;
    std::vector<engine::Vector2> polygon;  ///< the part's outline in its own space
    float mass = 1.0f;
    int breakForce = 100;
    float damageFactor = 0.01f;
    bool hinge = false;
    /// The mount's point in the part's space.
    engine::Vector2 anchor;
    float frequency = 0.0f;
    float dampingRatio = 0.0f;
    engine::render::Color color;
    bool paint = false;
    int order = 0;
    std::string collisionSound;
    std::string breakSound;
    std::vector<PartDef> children;
};

/// The rims a car accepts: the rim ids of data/garage/wheel-rings.json, in display order (the
/// first is the car's own), each with the scale its pictures take on this car.
struct WheelRingsDef {
    struct Accepted {
        std::string name;
        int wheelRing = 0;
        float scaleOnthisCar = 1.0f;
    };
    float WheelRingAmountFactor = 1.0f;
    std::vector<Accepted> wheelRingInCars;
};

struct CarTemplateDef {
    /// The file it came from; names it in messages.
    std::string source;
    /// The engine template's name.
    std::string templateName;

    // Catalogue.
    int carID = 0;
    int Order = 0;
    std::string carName;
    std::string carShowName;
    int carWidth = 0;
    CarType carType = CarType::Taxi;
    std::string carStory;
    int switchToOpenCar = 0;
    int amountGemToOpenLock = 0;
    int carAmount = 0;
    std::vector<int> carUpgradesAmount;
    std::vector<int> carBarbandsUpgradesAmount;
    int changeColorAmount = 0;
    std::vector<UpgradeType> upgradeTypes;
    std::vector<engine::render::Color> colors;
    int maxSpaceKilo = 0;
    int maxSpaceForBar = 0;

    // Tuning: every float field of the car that designers set, by its field name.
    std::vector<std::pair<float Car::*, float>> tuning;
    PowerSide powerSide = PowerSide::Right;

    // Tank.
    float bakSpace = 100.0f;
    float bakDecreaseSpeed = 1.0f;
    float bakEmergencyValue = 30.0f;

    // Bodies.
    engine::Vector2 pivotPoint;
    float bodyMass = 1.0f;
    float bodyLinearDamping = 0.0f;
    float bodyAngularDamping = 0.0f;
    /// Body colliders (each a named outline in the body's space); they take the body material.
    std::vector<std::pair<std::string, std::vector<engine::Vector2>>> bodyColliders;
    engine::Vector2 groundSensorSize;
    engine::Vector2 groundSensorOffset;
    WheelDef front;  ///< on wjRight
    WheelDef back;   ///< on wjLeft
    engine::Vector2 exhaustPosition;
    /// Where the rope bar ties the cargo, in the body's space; only cargo cars have one.
    std::optional<engine::Vector2> ropePoint;

    std::vector<CharacterPos> seats;
    /// One list of shapes per strap level.
    std::vector<std::vector<ShapeDef>> straps;
    std::vector<PartDef> parts;
    std::vector<ShapeDef> sprites;
    /// None for a car that cannot change rims.
    std::optional<WheelRingsDef> wheelRings;
};

/// Reads and checks one car file. Throws engine::data::DataFileError naming the file and the field.
CarTemplateDef LoadCarTemplate(const std::filesystem::path& file);

/// The upgrade type a data file names ("Motor", "Tire", ...), or none for an unknown name.
std::optional<UpgradeType> UpgradeTypeNamed(std::string_view name);
