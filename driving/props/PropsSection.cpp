// The "props" level section.
#include <algorithm>
#include <array>
#include <cmath>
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

constexpr std::array<std::string_view, 2> kVisiable{"ShowFromAwake", "ShowOnTriggerActivator"};
constexpr std::array<std::string_view, 2> kPhysics{"FromAwake", "OnEnabalerTrriger"};
constexpr int kPropOrder = 30;

/// A box of the section placed in the world: "position" is its centre, "size" its extent.
struct Area {
    Vector2 position;
    Vector2 size;
};

Area ReadArea(const DataFileReader& reader) {
    const Vector2 size = reader.Point("size");
    if (size.x <= 0.0f || size.y <= 0.0f) reader.Fail("size", "expected a size above 0");
    return {reader.Point("position"), size};
}

GameObject& Object(engine::Engine& e, const std::string& name, Vector2 at,
                   engine::Transform* parent = nullptr) {
    GameObject& object = e.CreateObject(name, parent);
    object.transform().SetPosition({at.x, at.y, 0.0f});
    return object;
}

/// A trigger box on `layer`; its "color" draws it in the debug view only.
GameObject& TriggerArea(engine::Engine& e, const std::string& name, const DataFileReader& reader,
                        const char* layer, engine::Transform* parent = nullptr) {
    const Area area = ReadArea(reader);
    GameObject& object = Object(e, name, area.position, parent);
    object.SetLayer(DrivingLayers::Layer(layer));
    engine::Collider2DDef def;
    def.isTrigger = true;
    object.AddComponent<engine::BoxCollider2D>(area.size, def);
    if (PropLooks::showTriggerAreas && reader.Has("color"))
        ShapeSprites::Add(object, {name,
                                   ShapeData::Kind::Box,
                                   {},
                                   area.size,
                                   0.0f,
                                   {},
                                   reader.Colour("color"),
                                   false,
                                   kPropOrder + 10});
    return object;
}

/// The finish line with its gate; the gate's tape fades once the car is through.
void AddFinish(engine::Engine& e, const DataFileReader& reader) {
    GameObject& finish = TriggerArea(e, "Finish line", reader, PropLayers::kFinishLine);
    GameObject* tape = &finish;
    for (GameObject* part :
         PropLooks::Add(finish, PropLooks::kFinishGate, ReadArea(reader).size, kPropOrder))
        if (part->name() == PropLooks::kFinishTape) tape = part;
    auto& animator = tape->AddComponent<engine::render::Animator>();
    animator.AddState("Show", {1.0f, true});
    engine::render::AnimationClip hide{0.5f, false};
    hide.alpha = engine::render::Curve{{0.0f, 1.0f}, {0.5f, 0.0f}};
    animator.AddState("Hide", hide);
    animator.AddTrigger("Hide", "Hide");
    finish.AddComponent<EndLevelCheck>()._greenAreaAniamtor = &animator;
}

/// One moving part of a barrier, with a rope to a fixed point when the data gives one.
void AddBarrierPart(engine::Engine& e, const DataFileReader& reader, GameObject& parts,
                    GameObject& root, Barrier& barrier) {
    const Area area = ReadArea(reader);
    GameObject& part = Object(e, reader.Text("name", "Part"), area.position, &parts.transform());
    part.transform().SetRotation(reader.Number("rotation", 0.0f));
    part.SetLayer(DrivingLayers::Layer(DrivingLayers::kDynamicGround));
    part.AddComponent<engine::BoxCollider2D>(area.size);
    engine::Rigidbody2DDef bodyDef;
    bodyDef.mass = reader.Positive("mass");
    auto& body = part.AddComponent<engine::Rigidbody2D>(bodyDef);
    barrier._rigidBodysItem.push_back(&body);
    const int look = reader.Has("look") ? reader.Choice("look", PropLooks::kBarrierLooks) : 0;
    PropLooks::Add(part, PropLooks::kBarrierLooks[look], area.size, kPropOrder,
                   reader.Colour("color"));
    if (!reader.Has("ropeFrom")) return;
    // The rope is a rod from a fixed point to the part's centre; its picture is drawn apart.
    GameObject& anchor = Object(e, "Rope anchor", reader.Point("ropeFrom"), &root.transform());
    engine::Rigidbody2DDef fixed;
    fixed.bodyType = engine::BodyType2D::Static;
    auto& anchorBody = anchor.AddComponent<engine::Rigidbody2D>(fixed);
    const Vector2 along = reader.Point("ropeFrom") - area.position;
    engine::SpringJoint2DDef rod;
    rod.connectedBody = &anchorBody;
    // Box2D's distance joint without a spring only keeps its length limits: pin both.
    const float length = std::hypot(along.x, along.y);
    rod.spring = {length, length, length, 0.0f, 0.0f};
    part.AddComponent<engine::SpringJoint2D>(rod);
    GameObject& rope = Object(e, "Rope", area.position, &parts.transform());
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
    picture.ancherPoint = &anchor;
    picture.roopPointOnTrunk = &part;
}

void AddBarrier(engine::Engine& e, const DataFileReader& reader) {
    GameObject& root = e.CreateObject(reader.Text("name", "Barrier"));
    GameObject& parts = e.CreateObject("Parts", &root.transform());
    auto& barrier = root.AddComponent<Barrier>();
    barrier.visiableType = static_cast<BarrierVisiableType>(reader.Choice("visiable", kVisiable));
    barrier.enablePhysicsWhen = static_cast<EnablePhysicsWhen>(reader.Choice("physics", kPhysics));
    barrier._parentObjects = &parts;
    for (const DataFileReader& part : reader.Objects("parts"))
        AddBarrierPart(e, part, parts, root, barrier);

    const DataFileReader triggerData = reader.Child("trigger");
    GameObject& trigger = TriggerArea(e, "Trigger barrier", triggerData, PropLayers::kTriggerZone);
    trigger.AddComponent<barrierEnabler>();
    auto& fires = trigger.AddComponent<TriggerBarrier>();
    const std::string layer = triggerData.Text("layer", DrivingLayers::kCarBody);
    const int index = engine::Layers::NameToLayer(layer);
    if (index < 0) triggerData.Fail("layer", "unknown layer '" + layer + "'");
    fires._triggerWith = 1 << index;
    engine::Ref<Barrier> target = &barrier;
    fires._onTriggerEnter.Add([target] {
        if (!target) return;
        target->ActivateChilds();
        target->EnableChildPhysics();
    });
}

/// The triggers go under the backdrop's manager, which they switch and which numbers them.
void AddEnvironmentTriggers(engine::Engine& e, const std::vector<DataFileReader>& triggers) {
    auto* manager = e.FindObjectOfType<EnvironmentTarvik::EnvironmentManager>(true);
    engine::Transform* parent = manager ? &manager->transform() : nullptr;
    for (const DataFileReader& trigger : triggers)
        TriggerArea(e, "Environment trigger", trigger, PropLayers::kTriggerZone, parent)
            .AddComponent<EnvironmentTrigger>();
    if (manager)
        EnvironmentTarvik::EnvironmentManager::SortNextIDEnvironment(manager->gameObject());
}

void Build(engine::Engine& e, const DataFileReader& section) {
    PropLayers::Register();
    if (section.Has("finish")) AddFinish(e, section.Child("finish"));
    for (const DataFileReader& zone : section.OptionalObjects("killZones"))
        TriggerArea(e, "Kill zone", zone, PropLayers::kKillZone).AddComponent<FailItemDisabaler>();
    for (const DataFileReader& barrier : section.OptionalObjects("barriers"))
        AddBarrier(e, barrier);
    AddEnvironmentTriggers(e, section.OptionalObjects("environmentTriggers"));
}

/// Triggers are numbered by their x, so no two may share one; the environments they lead
/// into are the backdrop's.
void CheckEnvironmentTriggers(const DataFileReader& section, const LevelFile& level) {
    const std::vector<DataFileReader> triggers = section.OptionalObjects("environmentTriggers");
    std::vector<float> xs;
    for (const DataFileReader& trigger : triggers) {
        if (trigger.Has("next"))
            trigger.Fail("next", "not read: triggers are numbered from the left");
        const float x = ReadArea(trigger).position.x;
        if (trigger.Has("color")) trigger.Colour("color");
        if (std::find(xs.begin(), xs.end(), x) != xs.end())
            trigger.Fail("position", "another environment trigger stands at this x");
        xs.push_back(x);
    }
    if (!triggers.empty() && !level.json->contains("backdrop"))
        section.Fail("environmentTriggers", "expected a backdrop section with " +
                                                std::to_string(triggers.size() + 1) +
                                                " environments");
}

/// A trigger box's fields, as TriggerArea reads them.
void CheckTriggerArea(const DataFileReader& reader) {
    ReadArea(reader);
    if (reader.Has("color")) reader.Colour("color");
}

/// Reads every field the builder reads, so that a damaged file fails when it loads.
void Check(const DataFileReader& section, const LevelFile& level) {
    if (section.Has("finish")) CheckTriggerArea(section.Child("finish"));
    for (const DataFileReader& zone : section.OptionalObjects("killZones")) CheckTriggerArea(zone);
    for (const DataFileReader& barrier : section.OptionalObjects("barriers")) {
        barrier.Text("name", "");
        barrier.Choice("visiable", kVisiable);
        barrier.Choice("physics", kPhysics);
        for (const DataFileReader& part : barrier.Objects("parts")) {
            ReadArea(part);
            part.Text("name", "");
            part.Number("rotation", 0.0f);
            part.Positive("mass");
            part.Colour("color");
            if (part.Has("look")) part.Choice("look", PropLooks::kBarrierLooks);
            if (part.Has("ropeFrom")) part.Point("ropeFrom");
        }
        const DataFileReader trigger = barrier.Child("trigger");
        CheckTriggerArea(trigger);
        trigger.Text("layer", "");
    }
    CheckEnvironmentTriggers(section, level);
}

}  // namespace

LevelSection Props() {
    return {"props", Check, [](engine::Engine& e, const DataFileReader& section, const LevelFile&) {
                Build(e, section);
            }};
}

void Register() {
    LevelSections::Register(Backdrop());
    LevelSections::Register(Props());
}

}  // namespace PropSections
