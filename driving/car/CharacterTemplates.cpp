// Reading and building character ragdolls.
#include "driving/car/CharacterTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "driving/car/Character.h"
#include "driving/car/CheckOfDeadCharacter.h"
#include "driving/level/DrivingLayers.h"
#include "engine/core/Engine.h"
#include "engine/data/DataFileReader.h"
#include "engine/physics/InterpolatedBody.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/ShapeSprites.h"

using engine::data::DataFileReader;

namespace CharacterTemplates {
namespace {

namespace ShapeSprites = engine::render::ShapeSprites;
using engine::GameObject;
using engine::Vector2;

// Turns character files into ragdolls in two stages. Load reads and checks a file into plain data,
// and Build later creates one object per part, hinges the parts together and adds the Character
// with its three car joints. RegisterFolder links the stages by registering a template that keeps
// the loaded data and calls Build for each instance. Points stay in the character's space until
// Build converts each anchor into the space of the part that carries it.
constexpr const char* kCharacterLayer = "character";
/// How far a limb's picture and collider reach past its end points, in thicknesses, so that
/// neighbouring limbs overlap at their joints.
constexpr float kLimbOverlap = 0.5f;

// A part with a centre is round: both ends are put at that centre and the radius is doubled into
// the width, so a radius of 0.2 is stored as a width of 0.4. Code that needs the radius halves the
// width again.
BodyPartDef ReadPart(const DataFileReader& reader) {
    BodyPartDef part;
    part.name = reader.Text("name");
    part.round = reader.Has("center");
    if (part.round) {
        part.from = part.to = reader.Point("center");
        part.width = 2.0f * reader.Positive("radius");
    } else {
        part.from = reader.Point("from");
        part.to = reader.Point("to");
        part.width = reader.Positive("width");
    }
    part.mass = reader.Positive("mass");
    part.color = reader.Color("color");
    part.order = reader.Int("order", 0);
    part.deathSensor = reader.Flag("deathSensor", false);
    for (const DataFileReader& detail : reader.OptionalObjects("details"))
        part.details.push_back(ReadShape(detail));
    return part;
}

/// Checks that `field` names one of the parts.
std::string PartName(const DataFileReader& reader, std::string_view field,
                     const std::set<std::string>& parts) {
    // The name is checked while the file is being read, so a misspelt part is reported with its
    // field instead of failing later in Build's lookup.
    std::string name = reader.Text(field);
    if (!parts.contains(name)) reader.Fail(field, "no part is named '" + name + "'");
    return name;
}

HoldDef ReadHold(const DataFileReader& reader, const std::set<std::string>& parts) {
    return {PartName(reader, "part", parts), reader.Point("at")};
}

// Both ends must name parts already read, which is why Load reads the parts before the hinges.
BodyHingeDef ReadHinge(const DataFileReader& reader, const std::set<std::string>& parts) {
    BodyHingeDef hinge{PartName(reader, "part", parts), PartName(reader, "to", parts),
                        reader.Point("at")};
    if (reader.Has("limits")) {
        // The pair is read as a point, x being the minimum and y the maximum: [-30, 45] gives -30
        // to 45 degrees. Equal values pass the check.
        const Vector2 limits = reader.Point("limits");
        if (limits.x > limits.y) reader.Fail("limits", "expected [min, max] with min <= max");
        hinge.limited = true;
        hinge.minAngle = limits.x;
        hinge.maxAngle = limits.y;
    }
    return hinge;
}

/// A part's body pose in the character's space.
struct PartPose {
    Vector2 position;
    float degrees = 0.0f;
    float length = 0.0f;
};

// The body sits at the middle of the limb with its x axis along it. A limb from (0, 0) to (0, 1)
// gets position (0, 0.5), 90 degrees and length 1. A round part has equal ends, so its angle and
// length are both 0.
PartPose PoseOf(const BodyPartDef& part) {
    const Vector2 along = part.to - part.from;
    return {(part.from + part.to) * 0.5f,
            std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>,
            std::hypot(along.x, along.y)};
}

/// A point of the character's space in the part's own space.
Vector2 ToPart(const PartPose& pose, Vector2 point) {
    // Undoes the pose: the shift first, then the rotation by the opposite angle. For a pose at (0,
    // 0.5) turned 90 degrees, the point (0, 1) gives d = (0, 0.5) and the result (0.5, 0), the far
    // end of a limb of length 1.
    const Vector2 d = point - pose.position;
    const float r = -pose.degrees * std::numbers::pi_v<float> / 180.0f;
    return {d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
}

// What Build keeps of a finished part. The pose is the one from the file, so anchors are worked
// out from the designed stance and not from wherever the body is now.
struct BuiltPart {
    GameObject* object = nullptr;
    engine::Rigidbody2D* body = nullptr;
    PartPose pose;
};

// Creates one part as a child of the root, with collider, body and pictures. The pose is set as a
// local one, so the whole ragdoll follows the place where the root is put.
BuiltPart AddPart(GameObject& root, const BodyPartDef& part) {
    GameObject& object = root.engine().CreateObject(part.name, &root.transform());
    object.SetLayer(DrivingLayers::Layer(kCharacterLayer));
    const PartPose pose = PoseOf(part);
    object.transform().SetLocalPosition({pose.position.x, pose.position.y, 0.0f});
    object.transform().SetLocalRotation(pose.degrees);
    engine::Collider2DDef colliderDef;
    colliderDef.material = {0.6f, 0.0f};
    // The look starts as a circle of half the width, which is already right for a round part; a
    // limb changes it to a box below.
    ShapeDef look{
        part.name, ShapeDef::Kind::Circle, {}, {}, part.width * 0.5f, {}, part.color, false,
        part.order};
    if (part.round) {
        object.AddComponent<engine::CircleCollider2D>(part.width * 0.5f, colliderDef);
    } else {
        look.kind = ShapeDef::Kind::Box;
        // Collider and picture share this size. A limb of length 1 and width 0.2 becomes a 1.1 by
        // 0.2 box, 0.05 longer at each end.
        look.size = {pose.length + part.width * kLimbOverlap, part.width};
        look.radius = part.width * 0.5f;
        object.AddComponent<engine::BoxCollider2D>(look.size, colliderDef);
    }
    engine::Rigidbody2DDef bodyDef;
    bodyDef.mass = part.mass;
    auto& body = object.AddComponent<engine::Rigidbody2D>(bodyDef);
    object.AddComponent<engine::InterpolatedBody>();
    ShapeSprites::Add(object, look);
    // Details hang under the part's object, so they move and turn with it.
    for (const ShapeDef& detail : part.details)
        ShapeSprites::Add(root.engine().CreateObject(detail.name, &object.transform()), detail);
    if (part.deathSensor) object.AddComponent<CheckOfDeadCharacter>();
    return {&object, &body, pose};
}

/// A joint that holds a part to the car, connected when the character is seated.
template <typename Joint, typename Def>
Joint& AddHold(const BuiltPart& part, const HoldDef& hold, Def def) {
    // Only the part's side of the joint is filled in here; Character::JoinToCar supplies the car
    // body and its anchor.
    def.anchor = ToPart(part.pose, hold.at);
    return part.object->AddComponent<Joint>(def);
}

}  // namespace

CharacterTemplateDef Load(const std::filesystem::path& file) {
    return engine::data::ReadDataFile(file, [&](const DataFileReader& reader) {
        CharacterTemplateDef data;
        data.name = reader.Text("name");
        data.ID = reader.Int("ID", 0);
        // Collects the part names as they are read, both to catch duplicates and to check the
        // hinges and holds that follow.
        std::set<std::string> names;
        for (const DataFileReader& part : reader.Objects("parts")) {
            data.parts.push_back(ReadPart(part));
            // Names must be unique because Build finds parts by name; insert reports false for one
            // that is already there.
            if (!names.insert(data.parts.back().name).second)
                part.Fail("name", "another part has this name");
        }
        for (const DataFileReader& hinge : reader.OptionalObjects("hinges"))
            data.hinges.push_back(ReadHinge(hinge, names));
        // The seat is kept in a variable because its spring settings are read from the same object
        // as its hold.
        const DataFileReader seat = reader.Child("seat");
        data.seat = ReadHold(seat, names);
        data.seatFrequency = seat.Positive("frequency");
        data.seatDampingRatio = seat.Number("dampingRatio", 1.0f);
        data.hand = ReadHold(reader.Child("hand"), names);
        data.feet = ReadHold(reader.Child("feet"), names);
        return data;
    });
}

void Build(GameObject& root, const CharacterTemplateDef& data) {
    // Lives only during the build. All parts are created before the first hinge, so a hinge may
    // name a part that stands later in the file.
    std::map<std::string, BuiltPart, std::less<>> parts;
    for (const BodyPartDef& part : data.parts) parts[part.name] = AddPart(root, part);
    for (const BodyHingeDef& hinge : data.hinges) {
        const BuiltPart& own = parts.at(hinge.part);
        const BuiltPart& other = parts.at(hinge.to);
        engine::HingeJoint2DDef def;
        def.connectedBody = other.body;
        // One point of the character's space is written in the space of each of the two parts, so
        // both anchors meet at the same spot in the built stance.
        def.anchor = ToPart(own.pose, hinge.at);
        def.connectedAnchor = ToPart(other.pose, hinge.at);
        def.useLimits = hinge.limited;
        def.limits = {hinge.minAngle, hinge.maxAngle};
        own.object->AddComponent<engine::HingeJoint2D>(def);
    }
    auto& character = root.AddComponent<Character>();
    character.ID = data.ID;
    engine::SpringJoint2DDef seat;
    seat.spring = {0.005f, 0.0f, std::numeric_limits<float>::max(), data.seatFrequency,
                   data.seatDampingRatio};
    // The three joints are handed to the Character, which connects them on seating and disables
    // them on death.
    character.sitJoint = &AddHold<engine::SpringJoint2D>(parts.at(data.seat.part), data.seat, seat);
    character.handJointFront = &AddHold<engine::FixedJoint2D>(parts.at(data.hand.part), data.hand,
                                                              engine::FixedJoint2DDef{});
    character.feetJointFront = &AddHold<engine::FixedJoint2D>(parts.at(data.feet.part), data.feet,
                                                              engine::FixedJoint2DDef{});
}

void RegisterFolder(engine::Engine& engine, const std::filesystem::path& folder) {
    // Layers get their names before a template can be built, since each part looks up its layer by
    // name.
    DrivingLayers::NameLayers();
    const std::vector<std::filesystem::path> files = DataFileReader::FilesIn(folder, ".json");
    for (const auto& file : files) {
        // The template's function holds a share of the data, which keeps it alive after this loop
        // and lets all instances read one copy. If a file fails to load, the templates registered
        // before it remain.
        auto data = std::make_shared<const CharacterTemplateDef>(Load(file));
        engine.templates().Register(data->name, [data](GameObject& root) { Build(root, *data); });
    }
}

engine::Template DefaultDriver(engine::Engine& engine) {
    return engine.templates().Find(kDefaultDriver);
}

}  // namespace CharacterTemplates
