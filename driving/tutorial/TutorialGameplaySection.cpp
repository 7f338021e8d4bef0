// Builds the air-rotation lesson of a level: its controller, its two zones and its card.
#include "driving/tutorial/TutorialGameplaySection.h"

#include "driving/hud/LevelMenus.h"
#include "driving/level/DrivingLayers.h"
#include "driving/level/LevelFile.h"
#include "driving/props/PropLayers.h"
#include "driving/tutorial/TutorialCardAnimator.h"
#include "driving/tutorial/TutorialGameplay.h"
#include "driving/tutorial/TutorialGameplayStopTrigger.h"
#include "driving/tutorial/TutorialGameplayTrigger.h"
#include "engine/core/Engine.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/MenuScreens.h"

namespace TutorialGameplaySection {
namespace {

using engine::GameObject;
using engine::data::DataFileReader;
using Slots = ScreenSlots<TutorialGameplay>;

/// Over the HUD (20) and an intro clip (25), under the level's menus (30), so a pause shows
/// above the card.
constexpr int kSortOrder = 26;

// Build and CheckScreen share this one list, so a layout that passes the check has the slots Build
// fetches by name. It is made on first use and kept.
const Slots& CardSlots() {
    static const Slots slots({
        Slots::Uses("card"),
        Slots::Uses("card_car"),
    });
    return slots;
}

/// A zone across the road: "position" is its centre, "size" its extent, world units.
struct Zone {
    engine::Vector2 position;
    engine::Vector2 size;
};

// Both extents must be above 0: a size of 4 by 0 is refused with the section's own error, before
// it can reach a box collider.
Zone ReadZone(const DataFileReader& zone) {
    const engine::Vector2 size = zone.Point("size");
    if (size.x <= 0.0f || size.y <= 0.0f) zone.Fail("size", "expected a size above 0");
    return {zone.Point("position"), size};
}

// Makes the zone a child of the lesson object but places it in world units. Looking up its layer
// by name relies on Build having called PropLayers::Register first.
GameObject& AddZone(engine::Engine& engine, const char* name, const Zone& zone,
                    GameObject& lesson) {
    GameObject& object = engine.CreateObject(name, &lesson.transform());
    object.transform().SetPosition({zone.position.x, zone.position.y, 0.0f});
    object.SetLayer(DrivingLayers::Layer(PropLayers::kTriggerZone));
    engine::Collider2DDef def;
    // A trigger reports the car's entry without blocking it.
    def.isTrigger = true;
    object.AddComponent<engine::BoxCollider2D>(zone.size, def);
    return object;
}

struct Def final : LevelSectionDef {
    Zone start;
    Zone stop;

    // Keeps the order start marker, start zone, stop zone, end marker along x, all strictly apart.
    // With markers at 0 and 100 and a start zone at 30, a stop zone at 60 passes, while one at 30
    // or 100 fails. Centres are compared, not extents.
    void CheckWith(const LevelFile& level, const DataFileReader& section) const override {
        if (start.position.x <= level.start.x || start.position.x >= level.end.x)
            section.Fail("start", "expected a zone between the start and the end markers");
        if (stop.position.x <= start.position.x || stop.position.x >= level.end.x)
            section.Fail("stop", "expected a zone past the start zone, before the end marker");
    }

    void Build(engine::Engine& engine, const LevelFile& /*level*/) const override {
        // Made before the level controller, so it wakes first and sees no record of the
        // mission being opened yet.
        PropLayers::Register();
        GameObject& root = engine.CreateObject("Tutorial gameplay");
        auto& lesson = root.AddComponent<TutorialGameplay>();
        auto& starts = AddZone(engine, "Tutorial start zone", start, root)
                           .AddComponent<TutorialGameplayTrigger>();
        auto& stops = AddZone(engine, "Tutorial stop zone", stop, root)
                          .AddComponent<TutorialGameplayStopTrigger>();
        // The links run both ways: the zones call Trigger and StopTrigger on the lesson, and
        // SetZonesActive switches the zones through the lesson's references.
        starts._tutorialGameplay = &lesson;
        stops._tutorialGameplay = &lesson;
        lesson._trrigerCollder = &starts.gameObject();
        lesson._stopTriggerCollder = &stops.gameObject();

        GameObject& canvas = LevelMenus::AddCanvas(engine, "Tutorial (Canvas)", kSortOrder);
        const BuiltSlots built = menu_screens::BuildUnder(canvas, kScreen, CardSlots(), lesson);
        GameObject& card = screen_slots::Get(built, "card");
        // The lesson activates the canvas when time has frozen, a moment before it plays the card.
        // Alpha 0 keeps the card unseen until "Play" fades it in.
        card.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.0f);
        auto& animator = card.AddComponent<TutorialCardAnimator>();
        animator._rockingCar = &screen_slots::Get(built, "card_car");
        lesson._animator = &animator;
        lesson._tutorialCanvas = &canvas;
    }
};

}  // namespace

// The parser checks each zone by itself; comparing them with the level's markers waits for
// CheckWith, which is given the whole level.
LevelSection Section() {
    return {kKey, [](const DataFileReader& section) {
                auto def = std::make_shared<Def>();
                def->start = ReadZone(section.Child("start"));
                def->stop = ReadZone(section.Child("stop"));
                return def;
            }};
}

void CheckScreen(const ScreenLayout& layout) { CardSlots().Check(layout); }

}  // namespace TutorialGameplaySection
