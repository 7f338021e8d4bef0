// Building cars from their data.
#include "driving/car/CarTemplates.h"

#include <algorithm>
#include <set>

#include "driving/car/CarChildObjects.h"
#include "driving/car/CarMarkers.h"
#include "driving/car/CarRopeSystem.h"
#include "driving/car/CarSoundLibrary.h"
#include "driving/car/CheckOnGroud.h"
#include "driving/car/NitroLook.h"
#include "driving/car/Wheel.h"
#include "driving/car/WheelLook.h"
#include "driving/level/DrivingLayers.h"
#include "engine/core/Engine.h"
#include "engine/data/DataFileReader.h"
#include "engine/physics/InterpolatedBody.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/ShapeSprites.h"
#include "garage/WheelRingsHub.h"
#include "garage/WheelRingsManager.h"

using engine::data::DataFileError;
using engine::data::DataFileReader;

namespace CarTemplates {
namespace {

namespace ShapeSprites = engine::render::ShapeSprites;
using engine::GameObject;
using engine::Vector2;
using engine::render::Color;

/// Drawing orders of the wheel pictures, above the body shapes.
constexpr int kTireOrder = 40;
/// The nitro's flames, behind the body shapes.
constexpr int kNitroOrder = 2;

/// The cars of the engine's latest RegisterFolder.
struct RegisteredCars {
    // These are the same definitions that the registered builders hold, shared by pointer. A later
    // RegisterFolder that succeeds replaces the whole list.
    std::vector<std::shared_ptr<CarTemplateDef>> cars;
};

// The position is in the parent's space, and depth is set to 0.
void Place(GameObject& object, Vector2 position) {
    object.transform().SetLocalPosition({position.x, position.y, 0.0f});
}

// The layer is passed in because it is not always the parent's: wheels and breakable parts have
// layers of their own.
GameObject& Child(GameObject& parent, const std::string& name, int layer) {
    GameObject& child = parent.engine().CreateObject(name, &parent.transform());
    child.SetLayer(layer);
    return child;
}

void AddShapes(GameObject& parent, const std::vector<ShapeDef>& shapes, Car& car) {
    for (const ShapeDef& shape : shapes) {
        GameObject& object = Child(parent, shape.name, parent.layer());
        auto& renderer = ShapeSprites::Add(object, shape);
        // Remembers the renderers of painted shapes in the car, so that a colour change can reach
        // them without searching the object tree.
        if (shape.paint) car.variableColorObjects.push_back(&renderer);
    }
}

engine::render::ParticleSystem& AddParticles(GameObject& object, const Color& color,
                                             float direction, float rate) {
    auto& particles = object.AddComponent<engine::render::ParticleSystem>();
    auto& settings = particles.settings();
    settings.rate = rate;
    settings.lifetime = 0.6f;
    settings.speed = 1.5f;
    settings.direction = direction;
    settings.spread = 50.0f;
    settings.startSize = 0.15f;
    settings.endSize = 0.4f;
    settings.startColor = color;
    // The end colour is the start colour at zero opacity, so the particles fade out instead of
    // changing hue.
    settings.endColor = color.Faded(0.0f);
    // Gives 50, ten above the tire order the wheels are built with.
    particles.SetSortingOrder(kTireOrder + 10);
    // Particles start switched off; whoever uses them has to turn emission on.
    particles.SetEmitting(false);
    return particles;
}

/// A splash thrown up by a wheel: off until the wheel starts it.
engine::Ref<GameObject> Splash(GameObject& car, const std::string& name, const Color& color) {
    GameObject& object = Child(car, name, car.layer());
    // The stop action disables the object once the effect ends, which brings it back to the
    // inactive state it is given below.
    AddParticles(object, color, 150.0f, 40.0f)
        .SetStopAction(engine::render::ParticleStopAction::Disable);
    object.SetActive(false);
    return &object;
}

// Builds a wheel as its own body, joined to the car by a wheel joint that sits on the root. It
// reads the ground sensor and the brake torque from the car, so Build must have set both before
// calling it. The wheel object goes back through wheelObject and the joint is the return value.
engine::Ref<engine::WheelJoint2D> AddWheel(GameObject& root, Car& car, const WheelDef& wheelData,
                                           float frequency, float dampingRatio, bool rimPictures,
                                           engine::Ref<GameObject>& wheelObject) {
    GameObject& wheel = Child(root, wheelData.name, DrivingLayers::Layer(DrivingLayers::kWheel));
    Place(wheel, wheelData.position);
    wheel.AddComponent<engine::CircleCollider2D>(wheelData.radius);
    engine::Rigidbody2DDef bodyDef;
    bodyDef.mass = wheelData.mass;
    bodyDef.angularDamping = wheelData.angularDamping;
    auto& body = wheel.AddComponent<engine::Rigidbody2D>(bodyDef);
    wheel.AddComponent<engine::InterpolatedBody>();
    WheelLook::Add(wheel, wheelData.radius, wheelData.tireColor, wheelData.rimColor, kTireOrder,
                   rimPictures);

    auto& sensorWheel = wheel.AddComponent<Wheel>();
    sensorWheel._chechOnGroud = car.ChechOnGroud;
    // Keeps the two wheels' splash objects apart: with "Front wheel" the first is named "Front
    // wheel Dust splach Particle".
    const std::string side = wheelData.name + " ";
    // The splashes are children of the car root and not of the wheel, so they do not spin with it.
    sensorWheel._dustBoxBad =
        Splash(root, side + "Dust splach Particle", Color::FromBytes(196, 170, 120));
    sensorWheel._mudBoxBad =
        Splash(root, side + "Mud splach  Particle", Color::FromBytes(92, 70, 48));
    sensorWheel._asphaltBoxBad =
        Splash(root, side + "Tire asphalt splach Particle", Color::FromBytes(90, 90, 96));
    sensorWheel._farmColor = Color::FromBytes(170, 140, 90);
    sensorWheel._desertColor = Color::FromBytes(222, 196, 140);
    sensorWheel._jungelColor = Color::FromBytes(80, 64, 40);
    sensorWheel._mountainColor = Color::FromBytes(150, 140, 130);
    sensorWheel._beachColor = Color::FromBytes(236, 220, 170);
    wheelObject = &wheel;

    engine::WheelJoint2DDef joint;
    joint.connectedBody = &body;
    // The same point as the wheel's own position, so the joint starts with the wheel centre
    // exactly on its anchor.
    joint.anchor = wheelData.position;
    joint.suspension = {frequency, dampingRatio, wheelData.suspensionAngle};
    // The motor's limit starts at the brake torque, not motorTorque. The value comes from tuning,
    // which must already be applied.
    joint.motor.maxMotorTorque = car.brakeMotorTorque;
    return &root.AddComponent<engine::WheelJoint2D>(joint);
}

// Builds a part as a separate body mounted on parentBody, then calls itself for the part's
// children with this part as the parent. A child is therefore jointed to its parent part and not
// to the car body. The car is passed down only to collect painted renderers.
void AddPart(GameObject& parent, engine::Rigidbody2D& parentBody, const PartDef& part, Car& car) {
    GameObject& object = Child(parent, part.name, DrivingLayers::Layer(DrivingLayers::kCarParts));
    Place(object, part.position);
    engine::Collider2DDef colliderDef;
    colliderDef.material = {0.6f, 0.0f};
    object.AddComponent<engine::PolygonCollider2D>(part.polygon, colliderDef);
    engine::Rigidbody2DDef bodyDef;
    bodyDef.mass = part.mass;
    auto& body = object.AddComponent<engine::Rigidbody2D>(bodyDef);
    object.AddComponent<engine::InterpolatedBody>();
    // The picture uses the same polygon as the collider, so what is drawn is what collides. The
    // values fill ShapeDef by position and must follow its field order.
    ShapeDef look{
        part.name, ShapeDef::Kind::Polygon, part.polygon, {}, 0.0f, {}, part.color, part.paint,
        part.order};
    auto& renderer = ShapeSprites::Add(object, look);
    if (part.paint) car.variableColorObjects.push_back(&renderer);

    // The mount sits on the part; its other end is the same point on the parent.
    const Vector2 onParent = part.position + part.anchor;
    // With position (1.5, 0.2) and anchor (-0.3, 0), onParent is (1.2, 0.2). Plain addition is
    // enough because the part is placed without rotation or scale; a part turned on its parent
    // would need its anchor turned first.
    if (part.hinge) {
        engine::HingeJoint2DDef mount;
        mount.connectedBody = &parentBody;
        mount.anchor = part.anchor;
        mount.connectedAnchor = onParent;
        object.AddComponent<engine::HingeJoint2D>(mount);
    } else {
        engine::FixedJoint2DDef mount;
        mount.connectedBody = &parentBody;
        mount.anchor = part.anchor;
        mount.connectedAnchor = onParent;
        // Frequency and damping exist only on the fixed mount; a hinge is created without them.
        mount.frequency = part.frequency;
        mount.dampingRatio = part.dampingRatio;
        object.AddComponent<engine::FixedJoint2D>(mount);
    }
    auto& breakable = object.AddComponent<CarChildObjects>();
    breakable.breakForce = part.breakForce;
    breakable.damageFactor = part.damageFactor;
    breakable._collisionSoundName = part.collisionSound;
    breakable._breakSoundName = part.breakSound;
    // A hinge has no mount spring, so its frequency is passed as 0 even if the file gives one.
    breakable.mountFrequency = part.hinge ? 0.0f : part.frequency;
    breakable.mountDampingRatio = part.dampingRatio;
    for (const PartDef& child : part.children) AddPart(object, body, child, car);
}

/// The rim component over both wheels' rim pictures. Rims the game does not have are left out
/// (the start checks every car file against the game's rims).
void AddWheelRings(GameObject& root, const Car& car, const WheelRingsDef& data) {
    // Needs both wheels to exist, as it follows car.rightWheel and car.leftWheel below, and they
    // must have been built with rim pictures for the lookups to find anything.
    auto& rims = root.AddComponent<WheelRingsManager>();
    rims.WheelRingAmountFactor = data.WheelRingAmountFactor;
    for (const WheelRingsDef::Accepted& accepted : data.wheelRingInCars)
        if (auto rim = WheelRingsHub::Find(root.engine(), accepted.wheelRing))
            rims.wheelRingInCars.push_back({accepted.name, rim, accepted.scaleOnthisCar});
    // Without the wheel's look (data not loaded) there is nothing to draw the rim on.
    const auto renderer = [](GameObject& wheel, const char* name) {
        const engine::Transform* part = wheel.transform().Find(name);
        return part ? part->gameObject().GetComponent<engine::render::SpriteRenderer>() : nullptr;
    };
    rims.rightWheelRingSpr = renderer(*car.rightWheel, WheelLook::kRing);
    rims.leftWheelRingSpr = renderer(*car.leftWheel, WheelLook::kRing);
    rims.rightWheelHighlightRing = renderer(*car.rightWheel, WheelLook::kRingHighlight);
    rims.leftWheelHighlightRing = renderer(*car.leftWheel, WheelLook::kRingHighlight);
    // If the wheel has no disk object, the field keeps its initial value.
    if (engine::Transform* disk = car.rightWheel->transform().Find(WheelLook::kDisk))
        rims.rightWheelDisk = &disk->gameObject();
    if (engine::Transform* disk = car.leftWheel->transform().Find(WheelLook::kDisk))
        rims.leftWheelDisk = &disk->gameObject();
}

// Copies the catalogue values one by one, so a field added to CarTemplateDef needs a line here
// too, or the built car keeps the default from Car. The definition itself stays unchanged, as it
// is shared by all cars built from it.
void SetCatalogue(Car& car, const CarTemplateDef& data) {
    car.carID = data.carID;
    car.Order = data.Order;
    car.carName = data.carName;
    car.carShowName = data.carShowName;
    car.carWidth = data.carWidth;
    car.carType = data.carType;
    car.carStory = data.carStory;
    car.switchToOpenCar = data.switchToOpenCar;
    car.amountGemToOpenLock = data.amountGemToOpenLock;
    car.carAmount = data.carAmount;
    car.carUpgradesAmount = data.carUpgradesAmount;
    car.carBarbandsUpgradesAmount = data.carBarbandsUpgradesAmount;
    car.changeColorAmount = data.changeColorAmount;
    car.upgradeTypes = data.upgradeTypes;
    car.colors = data.colors;
    car.maxSpaceKilo = data.maxSpaceKilo;
    car._maxSpaceForBar = data.maxSpaceForBar;
}

/// The garage shows each car at its Order: the Orders must be 0..N-1, each once.
void CheckCatalogueOrders(const std::vector<std::shared_ptr<CarTemplateDef>>& cars) {
    // One slot per catalogue position. With N cars, all in range and none sharing a slot, the
    // positions must all be filled, so gaps need no check of their own. Orders 0, 1, 1 fail as a
    // duplicate and 0, 1, 3 fail as out of range. An empty list passes.
    std::vector<const CarTemplateDef*> byOrder(cars.size(), nullptr);
    for (const auto& car : cars) {
        if (car->Order < 0 || car->Order >= static_cast<int>(cars.size()))
            throw DataFileError(car->source + ": Order: " + std::to_string(car->Order) +
                                " is outside 0.." + std::to_string(cars.size() - 1) +
                                ", the catalogue positions of the " +
                                std::to_string(cars.size()) + " cars");
        // A reference to the slot itself, so assigning holder below marks the position as taken.
        const CarTemplateDef*& holder = byOrder[static_cast<std::size_t>(car->Order)];
        if (holder)
            throw DataFileError(car->source + ": Order: " + std::to_string(car->Order) +
                                " is also the Order of " + holder->source);
        holder = car.get();
    }
}

}  // namespace

// Assembles a whole car on root from its definition. The order of steps matters: layer first, then
// the body, the Car with its tuning, the ground sensor, the wheels and the rims, because later
// steps read what earlier ones set.
void Build(GameObject& root, const CarTemplateDef& data) {
    // Set before any child is made, since many children below take root.layer() as their own.
    root.SetLayer(DrivingLayers::Layer(DrivingLayers::kCarBody));
    engine::Rigidbody2DDef bodyDef;
    bodyDef.mass = data.bodyMass;
    bodyDef.linearDamping = data.bodyLinearDamping;
    bodyDef.angularDamping = data.bodyAngularDamping;
    auto& body = root.AddComponent<engine::Rigidbody2D>(bodyDef);
    root.AddComponent<engine::InterpolatedBody>();
    root.AddComponent<CarControler>();
    auto& car = root.AddComponent<Car>();
    SetCatalogue(car, data);
    // Must come before the wheels: the frequencies, damping ratios and brake torque passed to the
    // joints are among these fields. Those not listed keep their defaults.
    for (const auto& [field, value] : data.tuning) car.*field = value;
    car.powerSide = data.powerSide;
    car.bakSpace = data.bakSpace;
    car.bakDecreaseSpeed = data.bakDecreaseSpeed;
    car.bakEmergencyValue = data.bakEmergencyValue;
    car.pivotPoint = data.pivotPoint;
    car.charactgerItemPos = data.seats;

    for (const auto& [name, outline] : data.bodyColliders) {
        GameObject& collider = Child(root, name, root.layer());
        car.partsOfBody.push_back(&collider.AddComponent<engine::PolygonCollider2D>(outline));
    }
    GameObject& sensor = Child(root, "On Ground", root.layer());
    engine::Collider2DDef sensorDef;
    // As a trigger, the sensor reports contact without pushing the car off the ground.
    sensorDef.isTrigger = true;
    sensorDef.offset = data.groundSensorOffset;
    sensor.AddComponent<engine::BoxCollider2D>(data.groundSensorSize, sensorDef);
    // AddWheel hands this sensor to each wheel, so it has to be set before the first wheel is
    // added.
    car.ChechOnGroud = &sensor.AddComponent<CheckOnGroud>();

    const bool rims = data.wheelRings.has_value();
    // The front wheel takes the right-hand joint and the _R tuning, the back wheel the left-hand
    // joint and the _L tuning.
    car.wjRight = AddWheel(root, car, data.front, car.frequency_R, car.basicDampingRatio_R, rims,
                           car.rightWheel);
    car.wjLeft = AddWheel(root, car, data.back, car.frequency_L, car.basicDampingRatio_L, rims,
                          car.leftWheel);
    if (rims) AddWheelRings(root, car, *data.wheelRings);

    GameObject& exhaust = Child(root, "Exhaust", root.layer());
    Place(exhaust, data.exhaustPosition);
    exhaust.AddComponent<Exhaust>();
    // Created with emission off, like the splashes, but its object stays active.
    car.exhaust = &AddParticles(exhaust, Color{0.85f, 0.85f, 0.88f, 0.6f}, 180.0f, 12.0f);
    NitroLook::Add(root, exhaust, kNitroOrder);

    AddShapes(root, data.sprites, car);
    // Without straps neither the parent object nor any entry in barbands is made. Entries follow
    // the strap levels, so barbands[0] is "Barband 1".
    if (!data.straps.empty()) {
        GameObject& straps = Child(root, "Barbands parent", root.layer());
        for (std::size_t level = 0; level < data.straps.size(); ++level) {
            GameObject& strap = Child(straps, "Barband " + std::to_string(level + 1), root.layer());
            AddShapes(strap, data.straps[level], car);
            car.barbands.push_back(&strap);
        }
    }
    for (const PartDef& part : data.parts) AddPart(root, body, part, car);
    // Only a car whose file gives a rope point gets the rope component.
    if (data.ropePoint) {
        GameObject& point = Child(root, "Rope point", root.layer());
        Place(point, *data.ropePoint);
        root.AddComponent<carRopeSystem>().carRopeBarPoint = &point;
    }
    // Last, so that it wakes after the car has picked its driven wheels.
    CarSoundLibrary::Attach(root, data.templateName);
}

// Loads each car file in the folder, registers a builder under its template name and returns the
// definitions. It throws on a bad file, a repeated name or a wrong Order.
std::vector<std::shared_ptr<CarTemplateDef>> RegisterFolder(engine::Engine& engine,
                                                             const std::filesystem::path& folder) {
    // The builders look up layers by name when they run, so the names are set up first.
    DrivingLayers::NameLayers();
    const std::vector<std::filesystem::path> files = DataFileReader::FilesIn(folder, ".json");
    std::vector<std::shared_ptr<CarTemplateDef>> cars;
    std::set<std::string> names;
    for (const auto& file : files) {
        auto data = std::make_shared<CarTemplateDef>(LoadCarTemplate(file));
        // insert reports false when the name is already in the set, so a second car with the same
        // carName stops the load instead of reusing a template name.
        if (!names.insert(data->templateName).second)
            throw DataFileError(file.string() + ": carName: '" + data->templateName +
                                "' is used by another car");
        // The builder holds its own shared pointer, so the definition lives as long as the
        // template needs it. The capture has to come before data is moved into the list below.
        engine.templates().Register(data->templateName,
                                    [data](GameObject& root) { Build(root, *data); });
        cars.push_back(std::move(data));
    }
    // Can only run after the loop, because the allowed range depends on how many cars were loaded.
    // The stored list is replaced only once this check has passed.
    CheckCatalogueOrders(cars);
    engine.Registry<RegisteredCars>().cars = cars;
    return cars;
}

// Returns a reference to the stored list, whose contents change with the next successful
// RegisterFolder; copy it to keep the current cars.
const std::vector<std::shared_ptr<CarTemplateDef>>& Registered(engine::Engine& engine) {
    return engine.Registry<RegisteredCars>().cars;
}

}  // namespace CarTemplates
