// The "props" level section.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/EnvironmentManager.h"
#include "driving/level/DrivingLayers.h"
#include "driving/level/LevelFile.h"
#include "driving/props/Barrier.h"
#include "driving/props/EnvironmentTrigger.h"
#include "driving/props/FailItemDisabaler.h"
#include "driving/props/PropLayers.h"
#include "driving/props/PropLooks.h"
#include "driving/props/PropSections.h"
#include "driving/props/RopeRenderer.h"
#include "driving/props/TriggerBarrier.h"
#include "driving/run/EndLevelCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/ShapeSprites.h"

using engine::data::DataFileReader;

namespace PropSections {
namespace {

namespace ShapeSprites = engine::render::ShapeSprites;
using engine::GameObject;
using engine::Vector2;
using engine::render::Color;
using engine::render::ShapeData;

// Turns a level's "props" section into game objects in two stages. Read parses the section into a
// PropsDef of plain data and refuses bad sizes and clashing trigger positions; Build later creates
// the objects from that data, when the layers have their names. CheckWith compares the section
// with the rest of the level. Build looks up the backdrop's manager in the engine, so the backdrop
// has to exist by then for the environment triggers to be attached to it.
constexpr std::array<std::string_view, 2> kVisiable{"ShowFromAwake", "ShowOnTriggerActivator"};
constexpr std::array<std::string_view, 2> kPhysics{"FromAwake", "OnEnabalerTrriger"};
// Prop looks are sorted from this order up. Ropes take 29, one below the parts they hold, and the
// debug boxes of trigger areas take 40.
constexpr int kPropOrder = 30;

/// A box of the section placed in the world: "position" is its centre, "size" its extent.
struct Area {
    Vector2 position;
    Vector2 size;
};

/// A trigger box, drawn in `color` when the data gives one.
struct TriggerBox {
    Area area;
    std::optional<Color> color;
};

/// One moving part of a barrier, with a rope to a fixed point when the data gives one.
struct BarrierPart {
    std::string name;
    Area area;
    float rotation = 0.0f;  ///< degrees
    float mass = 1.0f;
    Color color;
    std::optional<Vector2> ropeFrom;
    /// Index into PropLooks::kBarrierLooks.
    int look = 0;
};

// One barrier as read. AddBarrier makes three things from it: a root object, a "Parts" object
// under the root, and a trigger that stands apart from both.
struct BarrierDef {
    std::string name;
    BarrierVisiableType visiable = BarrierVisiableType::ShowFromAwake;
    EnablePhysicsWhen physics = EnablePhysicsWhen::FromAwake;
    std::vector<BarrierPart> parts;
    TriggerBox trigger;
    /// The layer whose colliders fire the trigger.
    std::string triggerLayer;
    /// The trigger's "layer" field, named when the layer is unknown as the scene builds.
    std::string triggerLayerPath;
};

// The parsed section. Props hands it out as a pointer to const and Build is const too, so building
// a scene leaves the data unchanged.
struct PropsDef final : LevelSectionDef {
    std::optional<TriggerBox> finish;
    std::vector<TriggerBox> killZones;
    std::vector<BarrierDef> barriers;
    /// Numbered by their x, left to right.
    std::vector<TriggerBox> environmentTriggers;

    void CheckWith(const LevelFile& level, const DataFileReader& section) const override;
    void Build(engine::Engine& e, const LevelFile& level) const override;
};

Area ReadArea(const DataFileReader& reader) {
    const Vector2 size = reader.Point("size");
    // A size of 4 by 0 is refused like a negative one, because colliders, looks and debug boxes
    // are all made from it.
    if (size.x <= 0.0f || size.y <= 0.0f) reader.Fail("size", "expected a size above 0");
    return {reader.Point("position"), size};
}

TriggerBox ReadTriggerBox(const DataFileReader& reader) {
    TriggerBox box{ReadArea(reader), std::nullopt};
    // A box without a colour stays undrawn even in the debug view, as TriggerArea asks for both
    // the view and a colour.
    if (reader.Has("color")) box.color = reader.Colour("color");
    return box;
}

BarrierDef ReadBarrier(const DataFileReader& reader) {
    BarrierDef barrier;
    barrier.name = reader.Text("name", "Barrier");
    // The choice is an index into the name list and is cast straight to the enum, so kVisiable and
    // kPhysics must keep the order of the enum values: "ShowOnTriggerActivator" is at index 1 and
    // has the value 1.
    barrier.visiable = static_cast<BarrierVisiableType>(reader.Choice("visiable", kVisiable));
    barrier.physics = static_cast<EnablePhysicsWhen>(reader.Choice("physics", kPhysics));
    for (const DataFileReader& part : reader.Objects("parts")) {
        // The values follow the order of BarrierPart's fields, so a field added in the middle must
        // be added here as well. The look is not listed and keeps its default 0, the crate.
        BarrierPart read{part.Text("name", "Part"), ReadArea(part), part.Number("rotation", 0.0f),
                         part.Positive("mass"), part.Colour("color"), std::nullopt};
        if (part.Has("ropeFrom")) read.ropeFrom = part.Point("ropeFrom");
        if (part.Has("look")) read.look = part.Choice("look", PropLooks::kBarrierLooks);
        barrier.parts.push_back(std::move(read));
    }
    const DataFileReader trigger = reader.Child("trigger");
    barrier.trigger = ReadTriggerBox(trigger);
    barrier.triggerLayer = trigger.Text("layer", DrivingLayers::kCarBody);
    barrier.triggerLayerPath = trigger.PathOf("layer");
    return barrier;
}

/// Triggers are numbered by their x, so no two may share one.
std::vector<TriggerBox> ReadEnvironmentTriggers(const DataFileReader& section) {
    std::vector<TriggerBox> triggers;
    for (const DataFileReader& trigger : section.OptionalObjects("environmentTriggers")) {
        if (trigger.Has("next"))
            trigger.Fail("next", "not read: triggers are numbered from the left");
        const TriggerBox box = ReadTriggerBox(trigger);
        // Each new trigger is compared with those already read, which covers every pair. The
        // comparison is exact: 10 and 10 clash, while 10 and 10.5 still have a clear order.
        for (const TriggerBox& other : triggers)
            if (other.area.position.x == box.area.position.x)
                trigger.Fail("position", "another environment trigger stands at this x");
        triggers.push_back(box);
    }
    return triggers;
}

// Lists missing from the data stay empty and a missing finish stays unset, so Build simply creates
// nothing for them.
PropsDef Read(const DataFileReader& section) {
    PropsDef props;
    if (section.Has("finish")) props.finish = ReadTriggerBox(section.Child("finish"));
    for (const DataFileReader& zone : section.OptionalObjects("killZones"))
        props.killZones.push_back(ReadTriggerBox(zone));
    for (const DataFileReader& barrier : section.OptionalObjects("barriers"))
        props.barriers.push_back(ReadBarrier(barrier));
    props.environmentTriggers = ReadEnvironmentTriggers(section);
    return props;
}

GameObject& Object(engine::Engine& e, const std::string& name, Vector2 at,
                   engine::Transform* parent = nullptr) {
    GameObject& object = e.CreateObject(name, parent);
    object.transform().SetPosition({at.x, at.y, 0.0f});
    return object;
}

/// A trigger box on `layer`; its "color" draws it in the debug view only.
GameObject& TriggerArea(engine::Engine& e, const std::string& name, const TriggerBox& box,
                        const char* layer, engine::Transform* parent = nullptr) {
    GameObject& object = Object(e, name, box.area.position, parent);
    object.SetLayer(DrivingLayers::Layer(layer));
    engine::Collider2DDef def;
    // A trigger collider reports overlaps without pushing back, so the box can span the road and
    // the car drives through it.
    def.isTrigger = true;
    object.AddComponent<engine::BoxCollider2D>(box.area.size, def);
    if (PropLooks::showTriggerAreas && box.color)
        ShapeSprites::Add(object, {name,
                                   ShapeData::Kind::Box,
                                   {},
                                   box.area.size,
                                   0.0f,
                                   {},
                                   *box.color,
                                   false,
                                   kPropOrder + 10});
    return object;
}

/// The finish line with its gate; the gate's tape fades once the car is through.
void AddFinish(engine::Engine& e, const TriggerBox& box) {
    GameObject& finish = TriggerArea(e, "Finish line", box, PropLayers::kFinishLine);
    // The fallback keeps the animator in place when no part is named kFinishTape, for example when
    // the looks are not loaded: it then goes on the finish object itself.
    GameObject* tape = &finish;
    for (GameObject* part : PropLooks::Add(finish, PropLooks::kFinishGate, box.area.size, kPropOrder))
        if (part->name() == PropLooks::kFinishTape) tape = part;
    auto& animator = tape->AddComponent<engine::render::Animator>();
    animator.AddState("Show", {1.0f, true});
    engine::render::AnimationClip hide{0.5f, false};
    // The last key lies at 0.5 s, the clip's length, so the tape reaches alpha 0 just as the clip
    // ends.
    hide.alpha = engine::render::Curve{{0.0f, 1.0f}, {0.5f, 0.0f}};
    animator.AddState("Hide", hide);
    animator.AddTrigger("Hide", "Hide");
    // The check goes on the object that has the trigger collider, not on the tape, and reaches the
    // tape's animator through this pointer.
    finish.AddComponent<EndLevelCheck>()._greenAreaAniamtor = &animator;
}

// Builds the box with its body and look, then, if the data gives a rope, an anchor, a rod joint
// and a picture. The part and the rope picture go under Parts, so both are hidden with it; the
// anchor goes under the root and is not affected by that.
void AddBarrierPart(engine::Engine& e, const BarrierPart& data, GameObject& parts,
                    GameObject& root, Barrier& barrier) {
    const Area& area = data.area;
    GameObject& part = Object(e, data.name, area.position, &parts.transform());
    part.transform().SetRotation(data.rotation);
    part.SetLayer(DrivingLayers::Layer(DrivingLayers::kDynamicGround));
    part.AddComponent<engine::BoxCollider2D>(area.size);
    engine::Rigidbody2DDef bodyDef;
    bodyDef.mass = data.mass;
    auto& body = part.AddComponent<engine::Rigidbody2D>(bodyDef);
    // Barrier switches the physics of the bodies in this list. The anchor's body is kept out of
    // it, or EnablePhysics would make it dynamic and the rope's fixed end would fall.
    barrier._rigidBodysItem.push_back(&body);
    // The look is either the default 0 or a choice from this same array, which keeps the index in
    // range.
    PropLooks::Add(part, PropLooks::kBarrierLooks[data.look], area.size, kPropOrder, data.color);
    if (!data.ropeFrom) return;
    // The rope is a rod from a fixed point to the part's centre; its picture is drawn apart.
    GameObject& anchor = Object(e, "Rope anchor", *data.ropeFrom, &root.transform());
    engine::Rigidbody2DDef fixed;
    fixed.bodyType = engine::BodyType2D::Static;
    auto& anchorBody = anchor.AddComponent<engine::Rigidbody2D>(fixed);
    // For a rope from (3, 9) to a part at (0, 5) this is (3, 4), and the rod's length comes out as
    // 5.
    const Vector2 along = *data.ropeFrom - area.position;
    engine::SpringJoint2DDef rod;
    rod.connectedBody = &anchorBody;
    // Box2D's distance joint without a spring only keeps its length limits: pin both.
    const float length = std::hypot(along.x, along.y);
    // With the same length for both limits the part can swing around the anchor but move neither
    // closer nor further away.
    rod.spring = {length, length, length, 0.0f, 0.0f};
    part.AddComponent<engine::SpringJoint2D>(rod);
    GameObject& rope = Object(e, "Rope", area.position, &parts.transform());
    // The box is 1 by 1 because RopeRenderer sets the scale to the rope's width and length; any
    // other size here would multiply them.
    ShapeSprites::Add(rope, {"Rope",
                             ShapeData::Kind::Box,
                             {},
                             {1.0f, 1.0f},
                             0.0f,
                             {},
                             Color::FromBytes(120, 92, 60),
                             false,
                             kPropOrder - 1});
    auto& picture = rope.AddComponent<RopeRenderer>();
    // Both ends must be set before RopeRenderer::Awake runs: it checks them once, and a rope that
    // lacks one is never updated.
    picture.ancherPoint = &anchor;
    picture.roopPointOnTrunk = &part;
}

void AddBarrier(engine::Engine& e, const BarrierDef& data, const LevelFile& level) {
    GameObject& root = e.CreateObject(data.name);
    GameObject& parts = e.CreateObject("Parts", &root.transform());
    auto& barrier = root.AddComponent<Barrier>();
    barrier.visiableType = data.visiable;
    barrier.enablePhysicsWhen = data.physics;
    barrier._parentObjects = &parts;
    for (const BarrierPart& part : data.parts) AddBarrierPart(e, part, parts, root, barrier);

    // The trigger gets no parent, so it stays active while Parts is hidden. Placed under Parts, it
    // would be switched off with them and could not fire to show them.
    GameObject& trigger = TriggerArea(e, "Trigger barrier", data.trigger, PropLayers::kTriggerZone);
    trigger.AddComponent<barrierEnabler>();
    auto& fires = trigger.AddComponent<TriggerBarrier>();
    // Layers are named by the game's start, after its level files are read.
    const int index = engine::Layers::NameToLayer(data.triggerLayer);
    // A negative index has to be stopped before the shift below, which is undefined for it.
    if (index < 0)
        throw engine::data::DataFileError(level.source + ": " + data.triggerLayerPath +
                                          ": unknown layer '" + data.triggerLayer + "'");
    // One bit stands for one layer: index 8 gives the mask 256. PropLayers::Register sets no
    // collision row for the trigger zone layer, so the data may name a layer other than the car
    // body.
    fires._triggerWith = 1 << index;
    // The callback keeps its own Ref and tests it on each call, so it does nothing when the
    // barrier is gone. Capturing the local reference instead would leave it dangling.
    engine::Ref<Barrier> target = &barrier;
    fires._onTriggerEnter.Add([target] {
        if (!target) return;
        target->ActivateChilds();
        target->EnableChildPhysics();
    });
}

/// The triggers go under the backdrop's manager, which they switch and which numbers them.
void AddEnvironmentTriggers(engine::Engine& e, const std::vector<TriggerBox>& triggers) {
    auto* manager = e.FindObjectOfType<EnvironmentTarvik::EnvironmentManager>(true);
    // The parent is the link between the two: EnvironmentTrigger::Start looks for the manager
    // there. With no manager the triggers still handle the camera but leave the backdrop alone.
    engine::Transform* parent = manager ? &manager->transform() : nullptr;
    for (const TriggerBox& trigger : triggers)
        TriggerArea(e, "Environment trigger", trigger, PropLayers::kTriggerZone, parent)
            .AddComponent<EnvironmentTrigger>();
    // Numbering waits until the loop has created all the triggers, since a number depends on the
    // others: triggers read at x 50, 10 and 30 rank third, first and second.
    if (manager)
        EnvironmentTarvik::EnvironmentManager::SortNextIDEnvironment(manager->gameObject());
}

void PropsDef::Build(engine::Engine& e, const LevelFile& level) const {
    // Comes first because TriggerArea finds the finish line, kill zone and trigger zone layers by
    // the names set here.
    PropLayers::Register();
    if (finish) AddFinish(e, *finish);
    for (const TriggerBox& zone : killZones)
        TriggerArea(e, "Kill zone", zone, PropLayers::kKillZone).AddComponent<FailItemDisabaler>();
    for (const BarrierDef& barrier : barriers) AddBarrier(e, barrier, level);
    AddEnvironmentTriggers(e, environmentTriggers);
}

/// The environments the triggers lead into are the backdrop's.
void PropsDef::CheckWith(const LevelFile& level, const DataFileReader& section) const {
    // Each trigger is a border between two environments, so 2 triggers call for 3 environments.
    // This test covers the presence of the backdrop section; the count goes into the message.
    if (!environmentTriggers.empty() && !level.Section("backdrop"))
        section.Fail("environmentTriggers", "expected a backdrop section with " +
                                                std::to_string(environmentTriggers.size() + 1) +
                                                " environments");
}

}  // namespace

// A level without a "props" section counts as having 0 triggers.
std::size_t EnvironmentTriggerCount(const LevelFile& level) {
    const auto* props = level.SectionOf<PropsDef>("props");
    return props ? props->environmentTriggers.size() : 0;
}

// The name must stay the one EnvironmentTriggerCount asks for, and the stored type the one it
// casts to.
LevelSection Props() {
    return {"props", [](const DataFileReader& section) {
                return std::make_shared<const PropsDef>(Read(section));
            }};
}

}  // namespace PropSections
