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

enum class Kind { TestDrive = 0, Taxi, Freight, Adventure };
constexpr std::array<std::string_view, 4> kKinds{"testDrive", "taxi", "freight", "adventure"};
constexpr int kLayouts = 8;
constexpr std::array<std::string_view, 2> kBarSounds{"failSound", "collisionSound"};

Kind KindOf(const DataFileReader& mode) { return static_cast<Kind>(mode.Choice("kind", kKinds)); }

std::string LayoutKey(int n) { return "barsState_" + std::to_string(n); }

int NonNegative(const DataFileReader& mode, std::string_view field) {
    const int value = mode.Int(field, 0);
    if (value < 0) mode.Fail(field, "expected 0 or more");
    return value;
}

std::vector<BarPlace> ReadLayout(const DataFileReader& mode, int n) {
    std::vector<BarPlace> layout;
    for (const DataFileReader& entry : mode.OptionalObjects(LayoutKey(n)))
        layout.push_back({entry.Point("at"), entry.Number("rotation", 0.0f)});
    return layout;
}

void Check(const DataFileReader& mode, const LevelFile&) {
    const Kind kind = KindOf(mode);
    if (kind == Kind::TestDrive) return;
    mode.Text("car");
    // A note for level makers and players: which garage upgrades the level is made for.
    if (mode.Has("upgrades")) {
        const std::vector<std::string> upgrades = mode.Texts("upgrades");
        for (std::size_t i = 0; i < upgrades.size(); ++i)
            if (!UpgradeTypeNamed(upgrades[i]))
                mode.FailItem("upgrades", i, "unknown upgrade '" + upgrades[i] + "'");
    }
    if (kind == Kind::Adventure) return;
    NonNegative(mode, "rent");
    NonNegative(mode, "reward");
    if (kind == Kind::Taxi) {
        mode.Texts("passengers");
        return;
    }
    const std::vector<DataFileReader> bars = mode.Objects("bars");
    for (const DataFileReader& bar : bars) {
        bar.Point("size");
        bar.Positive("mass");
        bar.Colour("colour");
        bar.Flag("hideOnFail", false);
        for (std::string_view key : kBarSounds) {
            if (!bar.Has(key)) continue;
            const DataFileReader sound = bar.Child(key);
            sound.Text("clip");
            const float volume = sound.Number("volume", 1.0f);
            if (volume < 0.0f || volume > 1.0f) sound.Fail("volume", "expected 0 to 1");
            if (sound.Number("pitch", 1.0f) <= 0.0f) sound.Fail("pitch", "expected above 0");
        }
        for (const DataFileReader& piece : bar.OptionalObjects("pieces")) {
            piece.Point("size");
            piece.Point("at");
            piece.Positive("mass");
            piece.Colour("colour");
            piece.Flag("tipOnGround", false);
        }
        for (const DataFileReader& decoration : bar.OptionalObjects("decorations")) {
            decoration.Point("size");
            decoration.Point("at");
            decoration.Colour("colour");
        }
    }
    for (int n = 1; n <= kLayouts; ++n) {
        const std::size_t entries = ReadLayout(mode, n).size();
        if (entries != 0 && entries != bars.size())
            mode.Fail(LayoutKey(n), "expected one entry per bar");
    }
}

/// The switch waits at the end marker; its look and flight come with the collectables.
void AddSwitch(engine::Engine& engine, LevelHandlerMission& mission, const LevelFile& level) {
    GameObject& pickup = engine.CreateObject("Switch to get");
    pickup.transform().SetPosition({level.end.x, level.end.y + 1.5f, 0.0f});
    mission._switchToGetObjectInEndPoint =
        &pickup.AddComponent<CollectableSwitchCollectableGamePlay>();
}

void AddPassengers(engine::Engine& engine, LevelHandlerTaxi& taxi, const DataFileReader& mode,
                   const LevelFile& level) {
    for (const std::string& name : mode.Texts("passengers")) {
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
Audio BarSound(engine::Engine& engine, const DataFileReader& bar, std::string_view key,
               const std::string& where) {
    Audio sound;
    if (!bar.Has(key)) return sound;
    const DataFileReader data = bar.Child(key);
    sound.name = data.Text("clip");
    sound.volume = data.Number("volume", 1.0f);
    sound.pitch = data.Number("pitch", 1.0f);
    const auto* audio = engine.GetModule<engine::audio::AudioSystem>();
    if (!audio) return sound;
    sound.clip = audio->clips().Find(sound.name);
    if (!sound.clip)
        engine::Log::Error(where + "." + std::string(key) + ".clip: no clip '" + sound.name +
                           "'; the bar plays it silent");
    return sound;
}

/// A broken piece: out of sight inside the bar until it is lost, then falling onto the ground.
GameObject& AddPiece(GameObject& bar, const DataFileReader& data) {
    GameObject& piece = bar.engine().CreateObject("Piece", &bar.transform());
    piece.SetLayer(DrivingLayers::Layer(DrivingLayers::kFailObject));
    const engine::Vector2 at = data.Point("at"), size = data.Point("size");
    piece.transform().SetLocalPosition({at.x, at.y, 0.0f});
    engine::Rigidbody2DDef body;
    body.mass = data.Positive("mass");
    piece.AddComponent<engine::Rigidbody2D>(body);
    piece.AddComponent<engine::BoxCollider2D>(size);
    ShapeSprites::Add(
        piece,
        {"Piece", ShapeData::Kind::Box, {}, size, 0.02f, {}, data.Colour("colour"), false, 2});
    if (data.Flag("tipOnGround", false)) piece.AddComponent<RotateXAroundBarWhenFail>();
    piece.SetActive(false);
    return piece;
}

/// A decoration drawn over the bar while it rides in the bed.
GameObject& AddDecoration(GameObject& bar, const DataFileReader& data) {
    GameObject& decoration = bar.engine().CreateObject("Decoration", &bar.transform());
    const engine::Vector2 at = data.Point("at");
    decoration.transform().SetLocalPosition({at.x, at.y, 0.0f});
    ShapeSprites::Add(decoration, {"Decoration", ShapeData::Kind::Box, {}, data.Point("size"),
                                   0.0f, {}, data.Colour("colour"), false, 3});
    return decoration;
}

GameObject& AddBar(engine::Engine& engine, const DataFileReader& data, std::size_t number,
                   const LevelFile& level) {
    const std::string where = level.source + ": mode.bars[" + std::to_string(number) + "]";
    GameObject& bar = engine.CreateObject("Bar " + std::to_string(number + 1));
    const engine::Vector2 size = data.Point("size");
    bar.AddComponent<engine::Rigidbody2D>();
    engine::Collider2DDef def;
    def.material = {0.9f, 0.0f};
    bar.AddComponent<engine::BoxCollider2D>(size, def);
    ShapeSprites::Add(
        bar, {"Bar", ShapeData::Kind::Box, {}, size, 0.04f, {}, data.Colour("colour"), false, 2});
    auto& cargo = bar.AddComponent<Bar>();
    cargo.BarWeight = data.Positive("mass");
    cargo._hideMainObjectOnFail = data.Flag("hideOnFail", false);
    cargo._failSound = BarSound(engine, data, "failSound", where);
    cargo._collisionSound = BarSound(engine, data, "collisionSound", where);
    for (const DataFileReader& piece : data.OptionalObjects("pieces"))
        cargo._brokenObjects.push_back(&AddPiece(bar, piece));
    for (const DataFileReader& decoration : data.OptionalObjects("decorations"))
        cargo._hideObjectsWhenFail.push_back(&AddDecoration(bar, decoration));
    return bar;
}

void AddCargo(engine::Engine& engine, LevelHandlerFreight& freight, const DataFileReader& mode,
              const LevelFile& level) {
    const std::vector<DataFileReader> bars = mode.Objects("bars");
    for (std::size_t i = 0; i < bars.size(); ++i)
        freight.bars.push_back(&AddBar(engine, bars[i], i, level));
    const std::array<std::vector<BarPlace>*, kLayouts> layouts{
        &freight.barsState_1, &freight.barsState_2, &freight.barsState_3, &freight.barsState_4,
        &freight.barsState_5, &freight.barsState_6, &freight.barsState_7, &freight.barsState_8};
    for (int n = 1; n <= kLayouts; ++n)
        *layouts[static_cast<std::size_t>(n - 1)] = ReadLayout(mode, n);
}

template <typename Mission>
Mission& AddMission(engine::Engine& engine, const DataFileReader& mode, const LevelFile& level) {
    auto& mission = engine.CreateObject("Level handler").AddComponent<Mission>();
    mission.rents = mode.Int("rent", 0);
    mission.DoneCoins = mode.Int("reward", 0);
    AddSwitch(engine, mission, level);
    return mission;
}

void Build(engine::Engine& engine, const DataFileReader& mode, const LevelFile& level) {
    switch (KindOf(mode)) {
        case Kind::TestDrive:
            return;  // the scene falls back to a test drive
        case Kind::Taxi:
            AddPassengers(engine, AddMission<LevelHandlerTaxi>(engine, mode, level), mode, level);
            return;
        case Kind::Freight:
            AddCargo(engine, AddMission<LevelHandlerFreight>(engine, mode, level), mode, level);
            return;
        case Kind::Adventure: {
            auto& adventure =
                engine.CreateObject("Level handler").AddComponent<LevelHandlerAdventure>();
            // The pickups section, built before this one, made the coin boxes.
            if (auto* boxes = engine.FindObjectOfType<Collectable::CoinBoxManager>(true))
                adventure._CoinBoxParent = &boxes->gameObject();
            return;
        }
    }
}

}  // namespace

LevelSection Section() { return {"mode", &Check, &Build}; }

std::string StartingCar(const LevelFile& level) {
    if (!level.json) return {};
    const DataFileReader file(*level.json, level.source);
    if (!file.Has("mode")) return {};
    return file.Child("mode").Text("car", "");
}

}  // namespace LevelModeSection
