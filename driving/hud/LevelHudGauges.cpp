// The HUD's dials, fuel gallon pointer and mini-maps.
#include "driving/hud/LevelHudGauges.h"

#include <string>

#include "driving/hud/AnimatorSwitch.h"
#include "driving/hud/FuelDistanceViewer.h"
#include "driving/hud/MiniMapAdventure.h"
#include "driving/hud/MiniMapMission.h"
#include "driving/hud/MiniMapSelector.h"
#include "driving/hud/UIManagerLevel.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "menus/UiBuild.h"
#include "menus/UiPalette.h"

namespace LevelHudGauges {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::render::AnimationClip;
using engine::render::Curve;
using screen_slots::Get;

/// A dial's slot (its needle's is "<slot>_needle") and how far its needle turns.
struct DialTurn {
    const char* slot;
    float minAngle;
    float maxAngle;
};

// All three dials share one sweep, from 125 down to -125, so a needle crosses 0 halfway.
constexpr DialTurn kEngineDial{"engine_dial", 125, -125};
constexpr DialTurn kSpeedDial{"speed_dial", 125, -125};
constexpr DialTurn kFuelDial{"fuel_dial", 125, -125};

/// The adventure strip: 4 canvas units a metre, background lines every 50 units.
constexpr float kStripUnitsPerMetre = 4;
// At 4 units a metre, one gap stands for 12.5 metres of road.
constexpr float kStripLineGap = 50;

std::string NeedleOf(const DialTurn& dial) { return std::string(dial.slot) + "_needle"; }

// Adds the gauge to the dial's object and hands it the separate needle rect. The needle is turned
// to minAngle at once, so it rests at the empty end before the first reading arrives.
template <typename Gauge>
Gauge& AddDial(const BuiltSlots& built, const DialTurn& turn) {
    auto& needle = Get<ui::RectTransform>(built, NeedleOf(turn));
    needle.transform().SetLocalRotation(turn.minAngle);
    auto& gauge = Get(built, turn.slot).AddComponent<Gauge>();
    gauge._minAngel = turn.minAngle;
    gauge._maxAngel = turn.maxAngle;
    gauge._needle = &needle;
    return gauge;
}

void BuildFuelDial(const BuiltSlots& built, UIManagerLevel& screen) {
    FuelIndicator& fuel = AddDial<FuelIndicator>(built, kFuelDial);
    // The flying gallons aim at the emblem; the gauge pulses when they arrive.
    screen._fuelViwer = &Get<ui::RectTransform>(built, "fuel_emblem");
    // kPulse names both the state and its trigger, so PulseSharshAnimate starts this pop. Passing
    // data() as a C string works because kPulse views a whole string literal.
    fuel._animator = &AddPop(fuel.gameObject(), FuelIndicator::kPulse.data(), 1.18f);

    GameObject& warning = Get(built, "low_fuel");
    auto& blink = warning.AddComponent<engine::render::Animator>();
    // The only state, and it loops, so no trigger is added. FuelIndicator starts and ends the
    // warning by switching the whole object on and off.
    blink.AddState("Blink",
                   AnimationClip{.duration = 0.6f,
                                 .loop = true,
                                 .scale = Curve{{0.0f, 1.0f}, {0.3f, 1.15f}, {0.6f, 1.0f}}});
    fuel._emergencyBakDialog = &warning;
    // FuelDistanceViewer::Start picks the gauge up from this field, so it has to be set before
    // that runs.
    screen.fuelIndicator = &fuel;
}

// The viewer sits on the area, whose rect becomes the pointer's bounds, and the pointer is a
// separate object. The viewer's animator reference is not set here, because its Start looks up the
// AnimatorSwitch on the pointer.
void BuildFuelPointer(const BuiltSlots& built) {
    auto& viewer = Get(built, "fuel_pointer_area").AddComponent<FuelDistanceViewer>();
    GameObject& pointer = Get(built, "fuel_pointer");
    viewer.fuelDistanceTxt.text = &Get<ui::Text>(built, "fuel_pointer_text");
    viewer.fuelDistanceViewer = pointer.GetComponent<ui::RectTransform>();

    auto& animator = pointer.AddComponent<engine::render::Animator>();
    // No trigger or `next` leads back to this state; once shown, the pointer vanishes through
    // Hide, which ends at scale 0 as well.
    animator.AddState("Hidden", AnimationClip{.duration = 0.1f, .scale = Curve{{0.0f, 0.0f}}});
    animator.AddState("Show",
                      AnimationClip{.duration = 0.25f,
                                    .scale = Curve{{0.0f, 0.0f}, {0.18f, 1.1f}, {0.25f, 1.0f}}});
    animator.AddState(
        "Hide", AnimationClip{.duration = 0.15f, .scale = Curve{{0.0f, 1.0f}, {0.15f, 0.0f}}});
    animator.AddTrigger("Show", "Show");
    animator.AddTrigger("Hide", "Hide");
    auto& canShow = pointer.AddComponent<AnimatorSwitch>();
    // Must be the name that SetCanShow passes to SetBool. The switch links that on/off value to
    // the two triggers: on is Show, off is Hide.
    canShow.parameter = FuelDistanceViewer::kCanShow;
    canShow.onTrigger = "Show";
    canShow.offTrigger = "Hide";
    canShow.animator = &animator;
}

// Only wires the frame's parts together; the frame is returned so that Build can give it to the
// selector.
GameObject& BuildMissionMap(const BuiltSlots& built) {
    GameObject& frame = Get(built, "mission_map");
    auto& map = frame.AddComponent<MiniMapMission>();
    map._carPosIcon = &Get<ui::RectTransform>(built, "mission_car");
    map._endPointOut = &Get(built, "mission_finish");
    map._endPointOutTxt.text = &Get<ui::Text>(built, "mission_finish_text");
    map._carDstanceTxt.text = &Get<ui::Text>(built, "mission_distance");
    return frame;
}

/// The strip's background lines, one gap apart across the strip and a gap beyond each end, so
/// that scrolling by up to a gap never shows a hole.
void AddStripLines(GameObject& lines, float stripWidth) {
    // Lines are anchored at the centre, so x runs from minus to plus half the width, with a gap
    // added at each end. A strip 400 wide gets 11 lines, from -250 to 250.
    for (float x = -stripWidth / 2 - kStripLineGap; x <= stripWidth / 2 + kStripLineGap;
         x += kStripLineGap)
        ui_build::Picture(lines, "Line",
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {3, 18}}, "",
                          ui_palette::kText.WithAlpha(0.25f))
            .SetRaycastTarget(false);
}

GameObject& BuildAdventureMap(const BuiltSlots& built) {
    GameObject& frame = Get(built, "adventure_map");
    auto& strip = Get<ui::RectTransform>(built, "strip");
    // Clips the strip's content to its rect, which keeps the spare lines beyond both ends out of
    // sight.
    strip.gameObject().AddComponent<ui::RectMask2D>();
    auto& lines = Get<ui::RectTransform>(built, "strip_lines");
    AddStripLines(lines.gameObject(), strip.sizeDelta().x);

    auto& extra = Get<ui::Text>(built, "extra_distance");
    // Starts fully transparent; the group's alpha has to be raised before the text can be seen.
    extra.gameObject().AddComponent<ui::CanvasGroup>().SetAlpha(0.0f);

    auto& map = frame.AddComponent<MiniMapAdventure>();
    map.__movementRateSpeed = kStripUnitsPerMetre;
    // The same gap that AddStripLines used. If the two differed, the lines would visibly jump when
    // the scroll wraps by a gap.
    map.__movementLineSize = {kStripLineGap, 1};
    map.__parentItemsInMap = &strip;
    map.__parentOfMoveLines = &lines;
    // The coin box and the record each have two forms: a marker on the strip and a separate
    // "ahead" object with its own distance text.
    map._coinBoxInMap = &Get<ui::RectTransform>(built, "strip_coin_box");
    map._coinBoxOut = &Get(built, "coin_box_ahead");
    map._coinBoxOutTxt.text = &Get<ui::Text>(built, "coin_box_ahead_text");
    map._lastRecordInMap = &Get<ui::RectTransform>(built, "strip_record");
    map._lastRecordOut = &Get(built, "record_ahead");
    map._lastRecordOutTxt.text = &Get<ui::Text>(built, "record_ahead_text");
    map._recordTarget = &Get<ui::RectTransform>(built, "record_badge");
    map._extraRecordTxt.text = &extra;
    map._carDstanceTxt.text = &Get<ui::Text>(built, "adventure_distance");
    return frame;
}

}  // namespace

// Everything is listed with Uses because the builders fetch these slots by name and fill other
// components, not fields bound through this table. A slot newly fetched by a builder needs an
// entry here too, or a layout check cannot report it missing.
const ScreenSlots<UIManagerLevel>& Slots() {
    using S = ScreenSlots<UIManagerLevel>;
    static const S slots({
        S::Uses(kEngineDial.slot),
        S::Uses(NeedleOf(kEngineDial)),
        S::Uses(kSpeedDial.slot),
        S::Uses(NeedleOf(kSpeedDial)),
        S::Uses(kFuelDial.slot),
        S::Uses(NeedleOf(kFuelDial)),
        S::Uses("fuel_emblem"),
        S::Uses("low_fuel"),
        S::Uses("fuel_pointer_area"),
        S::Uses("fuel_pointer"),
        S::Uses<ui::Text>("fuel_pointer_text"),
        S::Uses("mission_map"),
        S::Uses("mission_car"),
        S::Uses("mission_finish"),
        S::Uses<ui::Text>("mission_finish_text"),
        S::Uses<ui::Text>("mission_distance"),
        S::Uses("adventure_map"),
        S::Uses("strip"),
        S::Uses("strip_lines"),
        S::Uses("strip_coin_box"),
        S::Uses("strip_record"),
        S::Uses("coin_box_ahead"),
        S::Uses<ui::Text>("coin_box_ahead_text"),
        S::Uses("record_ahead"),
        S::Uses<ui::Text>("record_ahead_text"),
        S::Uses("record_badge"),
        S::Uses<ui::Text>("extra_distance"),
        S::Uses<ui::Text>("adventure_distance"),
    });
    return slots;
}

// The dials are stored on `screen`, which is also the only link between the fuel dial and the fuel
// pointer. Both mini-maps are built whatever the level, and the selector gets the two frames.
void Build(GameObject& hud, const BuiltSlots& built, UIManagerLevel& screen) {
    screen.rPMIndikator = &AddDial<RPMIndicator>(built, kEngineDial);
    screen.kMIndikator = &AddDial<KMIndikator>(built, kSpeedDial);
    BuildFuelDial(built, screen);
    BuildFuelPointer(built);
    // The selector sits on the HUD, made before the level controller, so it starts before it and
    // the adventure controller finds its mini-map when it starts.
    auto& maps = hud.AddComponent<MiniMapSelector>();
    maps.mission = &BuildMissionMap(built);
    maps.adventure = &BuildAdventureMap(built);
}

// Gives the object a one-shot scale pop. `trigger` serves as state name and trigger name alike.
// With peak 1.18 the scale goes from 1 to 1.18 at 0.12 s and is back at 1 by 0.35 s, after which
// `next` returns to Idle without a second trigger. It adds an Animator on each call, so call it
// once per object.
engine::render::Animator& AddPop(GameObject& object, const char* trigger, float peak) {
    auto& animator = object.AddComponent<engine::render::Animator>();
    animator.AddState("Idle", AnimationClip{.duration = 0.1f, .scale = Curve{{0.0f, 1.0f}}});
    animator.AddState(trigger,
                      AnimationClip{.duration = 0.35f,
                                    .scale = Curve{{0.0f, 1.0f}, {0.12f, peak}, {0.35f, 1.0f}},
                                    .next = "Idle"});
    animator.AddTrigger(trigger, trigger);
    return animator;
}

}  // namespace LevelHudGauges
