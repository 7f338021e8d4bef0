// The "mode" section of level files.
#include "driving/level/LevelModeSection.h"

#include <array>

#include "driving/car/CarTemplateData.h"
#include "driving/car/Character.h"
#include "driving/level/DrivingLayers.h"
#include "driving/level/LevelFile.h"
#include "driving/pickups/CollectableSwitchCollectableGamePlay.h"
#include "driving/pickups/CoinBox.h"
#include "driving/props/Bar.h"
#include "driving/props/RotateXAroundBarWhenFail.h"
#include "driving/run/LevelHandlerAdventure.h"
#include "driving/run/LevelHandlerFreight.h"
#include "driving/run/LevelHandlerTaxi.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/ShapeSprites.h"

using engine::data::DataFileReader;

namespace LevelModeSection {
namespace {

namespace ShapeSprites = engine::render::ShapeSprites;
using engine::GameObject;
using engine::render::ShapeData;
using Kind = LevelModeDef::Kind;

// Turns a level file's "mode" section into a LevelModeDef, and later turns that definition into
// the objects of a run. Reading checks the values without touching the engine; Build then makes
// the controller for the kind and hands it passengers, cargo or coin boxes. Names of templates and
// clips can only be looked up while building, so an unknown one is logged and left out instead of
// rejecting the file. The level scene looks for the controller after the sections are built and
// adds a test drive when there is none.
constexpr std::array<std::string_view, 4> kKinds{"testDrive", "taxi", "freight", "adventure"};

std::string LayoutKey(int n) { return "barsState_" + std::to_string(n); }

// An absent key gives no value, which BarSound later turns into a silent Audio. Volume and pitch
// default to 1 when the entry leaves them out.
std::optional<LevelModeDef::Sound> ReadSound(const DataFileReader& bar, std::string_view key) {
    if (!bar.Has(key)) return std::nullopt;
    const DataFileReader sound = bar.Child(key);
    LevelModeDef::Sound read{sound.Text("clip"), sound.Number("volume", 1.0f),
                             sound.Number("pitch", 1.0f)};
    // Both ends of the volume range are accepted, while a pitch of exactly 0 is refused.
    if (read.volume < 0.0f || read.volume > 1.0f) sound.Fail("volume", "expected 0 to 1");
    if (read.pitch <= 0.0f) sound.Fail("pitch", "expected above 0");
    return read;
}

LevelModeDef::Bar ReadBar(const DataFileReader& bar) {
    LevelModeDef::Bar read;
    read.size = bar.Point("size");
    read.mass = bar.Positive("mass");
    read.colour = bar.Colour("colour");
    read.hideOnFail = bar.Flag("hideOnFail", false);
    read.failSound = ReadSound(bar, "failSound");
    read.collisionSound = ReadSound(bar, "collisionSound");
    // The braces fill Piece by position, so these reads must follow the order of its members:
    // size, at, mass, colour, tipOnGround.
    for (const DataFileReader& piece : bar.OptionalObjects("pieces"))
        read.pieces.push_back({piece.Point("size"), piece.Point("at"), piece.Positive("mass"),
                               piece.Colour("colour"), piece.Flag("tipOnGround", false)});
    for (const DataFileReader& decoration : bar.OptionalObjects("decorations"))
        read.decorations.push_back(
            {decoration.Point("size"), decoration.Point("at"), decoration.Colour("colour")});
    return read;
}

// A layout the file leaves out comes back empty, which ReadCargo accepts.
std::vector<BarPlace> ReadLayout(const DataFileReader& mode, int n) {
    std::vector<BarPlace> layout;
    for (const DataFileReader& entry : mode.OptionalObjects(LayoutKey(n)))
        layout.push_back({entry.Point("at"), entry.Number("rotation", 0.0f)});
    return layout;
}

// The bars are read first because each layout is checked against their number.
void ReadCargo(const DataFileReader& mode, LevelModeDef& def) {
    for (const DataFileReader& bar : mode.Objects("bars")) def.bars.push_back(ReadBar(bar));
    for (int n = 1; n <= LevelModeDef::kLayouts; ++n) {
        // Keys count from 1 and the array from 0: barsState_1 goes to layouts[0] and barsState_8
        // to layouts[7].
        std::vector<BarPlace>& layout = def.layouts[static_cast<std::size_t>(n - 1)];
        layout = ReadLayout(mode, n);
        // With three bars, a layout of no entries or three entries passes, and one of two entries
        // fails under its own key.
        if (!layout.empty() && layout.size() != def.bars.size())
            mode.Fail(LayoutKey(n), "expected one entry per bar");
    }
}

/// The switch waits at the end marker; its look and flight come with the collectables.
void AddSwitch(engine::Engine& engine, LevelHandlerMission& mission, const LevelFile& level) {
    GameObject& pickup = engine.CreateObject("Switch to get");
    // Placed 1.5 units above the end point: an end at (120, 4) puts the switch at (120, 5.5).
    pickup.transform().SetPosition({level.end.x, level.end.y + 1.5f, 0.0f});
    mission._switchToGetObjectInEndPoint =
        &pickup.AddComponent<CollectableSwitchCollectableGamePlay>();
}

void AddPassengers(engine::Engine& engine, LevelHandlerTaxi& taxi, const LevelModeDef& mode,
                   const LevelFile& level) {
    for (const std::string& name : mode.passengers) {
        // Checked here because Read has no engine to ask. A bad name costs one passenger and the
        // others keep their order, so the controller's list can be shorter than the section's.
        if (!engine.templates().Has(name)) {
            engine::Log::Error(level.source + ": mode.passengers: no character template '" + name +
                               "'; the run goes without this passenger");
            continue;
        }
        if (auto* passenger = engine.Instantiate(name).GetComponent<Character>())
            taxi.passengers.push_back(passenger);
    }
}

/// A bar's sound; silent when it names none or a clip the library lacks.
Audio BarSound(engine::Engine& engine, const std::optional<LevelModeDef::Sound>& data,
               const std::string& where) {
    Audio sound;
    if (!data) return sound;
    sound.name = data->clip;
    sound.volume = data->volume;
    sound.pitch = data->pitch;
    // Without an audio module the name, volume and pitch are still filled in, and the absent clip
    // is not reported as an error.
    const auto* audio = engine.GetModule<engine::audio::AudioSystem>();
    if (!audio) return sound;
    sound.clip = audio->clips().Find(sound.name);
    if (!sound.clip)
        engine::Log::Error(where + ".clip: no clip '" + sound.name + "'; the bar plays it silent");
    return sound;
}

/// A broken piece: out of sight inside the bar until it is lost, then falling onto the ground.
GameObject& AddPiece(GameObject& bar, const LevelModeDef::Piece& data) {
    // A child of the bar, so its position is relative to the bar and it travels along with it.
    GameObject& piece = bar.engine().CreateObject("Piece", &bar.transform());
    piece.SetLayer(DrivingLayers::Layer(DrivingLayers::kFailObject));
    piece.transform().SetLocalPosition({data.at.x, data.at.y, 0.0f});
    engine::Rigidbody2DDef body;
    body.mass = data.mass;
    piece.AddComponent<engine::Rigidbody2D>(body);
    piece.AddComponent<engine::BoxCollider2D>(data.size);
    ShapeSprites::Add(
        piece, {"Piece", ShapeData::Kind::Box, {}, data.size, 0.02f, {}, data.colour, false, 2});
    if (data.tipOnGround) piece.AddComponent<RotateXAroundBarWhenFail>();
    // The piece has its own body and collider, which would take part in the physics inside the
    // intact bar if it stayed active.
    piece.SetActive(false);
    return piece;
}

/// A decoration drawn over the bar while it rides in the bed.
GameObject& AddDecoration(GameObject& bar, const LevelModeDef::Decoration& data) {
    GameObject& decoration = bar.engine().CreateObject("Decoration", &bar.transform());
    decoration.transform().SetLocalPosition({data.at.x, data.at.y, 0.0f});
    ShapeSprites::Add(decoration, {"Decoration", ShapeData::Kind::Box, {}, data.size, 0.0f, {},
                                   data.colour, false, 3});
    return decoration;
}

GameObject& AddBar(engine::Engine& engine, const LevelModeDef::Bar& data, std::size_t number,
                   const LevelFile& level) {
    // Messages count bars from 0, like the list in the file, while object names count from 1: the
    // first bar is "mode.bars[0]" in an error and "Bar 1" in the scene.
    const std::string where = level.source + ": mode.bars[" + std::to_string(number) + "]";
    GameObject& bar = engine.CreateObject("Bar " + std::to_string(number + 1));
    bar.AddComponent<engine::Rigidbody2D>();
    engine::Collider2DDef def;
    // Friction 0.9 and no bounce, in the same order as the track's material.
    def.material = {0.9f, 0.0f};
    bar.AddComponent<engine::BoxCollider2D>(data.size, def);
    ShapeSprites::Add(
        bar, {"Bar", ShapeData::Kind::Box, {}, data.size, 0.04f, {}, data.colour, false, 2});
    auto& cargo = bar.AddComponent<Bar>();
    // The bar's mass goes to the Bar component, as its body is made with default settings; a piece
    // instead gets its mass through its body definition.
    cargo.BarWeight = data.mass;
    cargo._hideMainObjectOnFail = data.hideOnFail;
    cargo._failSound = BarSound(engine, data.failSound, where + ".failSound");
    cargo._collisionSound = BarSound(engine, data.collisionSound, where + ".collisionSound");
    for (const LevelModeDef::Piece& piece : data.pieces)
        cargo._brokenObjects.push_back(&AddPiece(bar, piece));
    for (const LevelModeDef::Decoration& decoration : data.decorations)
        cargo._hideObjectsWhenFail.push_back(&AddDecoration(bar, decoration));
    return bar;
}

// Copies the definition into the controller, keeping file order: freight.bars[i] is made from
// mode.bars[i].
void AddCargo(engine::Engine& engine, LevelHandlerFreight& freight, const LevelModeDef& mode,
              const LevelFile& level) {
    for (std::size_t i = 0; i < mode.bars.size(); ++i)
        freight.bars.push_back(&AddBar(engine, mode.bars[i], i, level));
    // Must list as many members as kLayouts. If that constant grew to 9 without a new entry here,
    // the last pointer would be null and the loop below would write through it.
    const std::array<std::vector<BarPlace>*, LevelModeDef::kLayouts> layouts{
        &freight.barsState_1, &freight.barsState_2, &freight.barsState_3, &freight.barsState_4,
        &freight.barsState_5, &freight.barsState_6, &freight.barsState_7, &freight.barsState_8};
    for (std::size_t n = 0; n < layouts.size(); ++n) *layouts[n] = mode.layouts[n];
}

// Shared by taxi and freight. The type must derive from LevelHandlerMission, because AddSwitch
// stores the finish switch in it.
template <typename Mission>
Mission& AddMission(engine::Engine& engine, const LevelFile& level) {
    // Rent and reward come from the selected catalogue level when the controller wakes.
    auto& mission = engine.CreateObject("Level handler").AddComponent<Mission>();
    AddSwitch(engine, mission, level);
    return mission;
}

}  // namespace

// The kind decides how far reading goes. A test drive stops at once, leaving the car empty; an
// adventure stops after the car and upgrades; taxi goes on to passengers and freight to cargo.
// Fields belonging to another kind are not looked at.
LevelModeDef Read(const DataFileReader& mode) {
    LevelModeDef def;
    // The position in kKinds becomes the enum value, so both must keep the same order: "freight"
    // is at index 2 and Kind::Freight is 2.
    def.kind = static_cast<Kind>(mode.Choice("kind", kKinds));
    if (def.kind == Kind::TestDrive) return def;
    def.car = mode.Text("car");
    // A note for level makers and players: which garage upgrades the level is made for.
    if (mode.Has("upgrades")) {
        // The names are only checked against the known upgrades and then dropped; nothing in the
        // definition keeps them.
        const std::vector<std::string> upgrades = mode.Texts("upgrades");
        for (std::size_t i = 0; i < upgrades.size(); ++i)
            if (!UpgradeTypeNamed(upgrades[i]))
                mode.FailItem("upgrades", i, "unknown upgrade '" + upgrades[i] + "'");
    }
    if (def.kind == Kind::Adventure) return def;
    if (def.kind == Kind::Taxi)
        def.passengers = mode.Texts("passengers");
    else
        ReadCargo(mode, def);
    return def;
}

// Pairs the key with its reader. The result is shared and const, so building a scene again starts
// from the same unchanged definition.
LevelSection Section() {
    return {kKey, [](const DataFileReader& mode) {
                return std::make_shared<const LevelModeDef>(Read(mode));
            }};
}

// Reverses the cast in Read. The view points at string literals, so it stays valid for the whole
// program.
std::string_view KindName(Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// A level without a mode section and a test drive both give an empty name, so callers cannot tell
// them apart here.
std::string StartingCar(const LevelFile& level) {
    const auto* mode = level.SectionOf<LevelModeDef>(kKey);
    return mode ? mode->car : std::string();
}

}  // namespace LevelModeSection

// Runs while the level scene is being built, after the overlay and cameras exist. At most one
// controller is made, and the scene then gives it the start and end points and the coin values.
void LevelModeDef::Build(engine::Engine& engine, const LevelFile& level) const {
    using namespace LevelModeSection;
    switch (kind) {
        case Kind::TestDrive:
            return;  // the scene falls back to a test drive
        case Kind::Taxi:
            // AddMission finishes before AddPassengers starts, so the controller and its switch
            // exist when the first passenger is made.
            AddPassengers(engine, AddMission<LevelHandlerTaxi>(engine, level), *this, level);
            return;
        case Kind::Freight:
            AddCargo(engine, AddMission<LevelHandlerFreight>(engine, level), *this, level);
            return;
        case Kind::Adventure: {
            // Made directly, without AddMission, so an adventure has no finish switch. When no
            // coin box manager is found, _CoinBoxParent keeps its initial value.
            auto& adventure =
                engine.CreateObject("Level handler").AddComponent<LevelHandlerAdventure>();
            // The pickups section, built before this one, made the coin boxes.
            if (auto* boxes = engine.FindObjectOfType<Collectable::CoinBoxManager>(true))
                adventure._CoinBoxParent = &boxes->gameObject();
            return;
        }
    }
}
