// The HUD's dials, fuel gallon pointer and mini-maps.
#include "driving/hud/LevelHudGauges.h"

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

using namespace ui_build;
using engine::GameObject;
using engine::render::AnimationClip;
using engine::render::Curve;

/// Where a dial sits (bottom centre, between the pedals) and how far its needle turns.
struct DialLook {
    const char* name;
    float x;     ///< centre from the screen's middle, canvas units
    float size;  ///< canvas units
    float minAngle;
    float maxAngle;
};

constexpr DialLook kEngineDial{"Engine gauge", -200, 150, 125, -125};
constexpr DialLook kSpeedDial{"Speed gauge", 0, 180, 125, -125};
constexpr DialLook kFuelDial{"Fuel gauge", 200, 150, 125, -125};
constexpr float kDialsBottom = 18;

/// The adventure strip: 600 canvas units for 150 m, background lines every 50 units.
constexpr float kStripWidth = 600;
constexpr float kStripUnitsPerMetre = 4;
constexpr float kStripLineGap = 50;

Place Centred(Vector2 position, Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

ui::Image& Icon(GameObject& parent, std::string name, const Place& place, std::string sprite) {
    ui::Image& image = Picture(parent, std::move(name), place, std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

template <typename Gauge>
Gauge& AddDial(GameObject& hud, const DialLook& look) {
    GameObject& dial =
        Icon(hud, look.name,
             Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {look.x, kDialsBottom}, {look.size, look.size}},
             "gauge_dial")
            .gameObject();
    ui::Image& needle = Icon(
        dial, "Needle",
        Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.12f}, {}, {look.size * 0.1f, look.size * 0.46f}},
        "gauge_needle");
    needle.transform().SetLocalRotation(look.minAngle);
    Icon(dial, "Cap", Centred({}, {look.size * 0.16f, look.size * 0.16f}), "gauge_cap");
    auto& gauge = dial.AddComponent<Gauge>();
    gauge._minAngel = look.minAngle;
    gauge._maxAngel = look.maxAngle;
    gauge._needle = needle.gameObject().GetComponent<ui::RectTransform>();
    return gauge;
}

/// A scale pop named `trigger` that settles back at rest.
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

void BuildFuelDial(GameObject& hud, UIManagerLevel& screen) {
    FuelIndicator& fuel = AddDial<FuelIndicator>(hud, kFuelDial);
    GameObject& dial = fuel.gameObject();
    // The flying gallons aim at the emblem; the gauge pulses when they arrive.
    screen._fuelViwer = Icon(dial, "Fuel", Centred({0, -38}, {36, 36}), "hud_fuel")
                            .gameObject()
                            .GetComponent<ui::RectTransform>();
    fuel._animator = &AddPop(dial, FuelIndicator::kPulse.data(), 1.18f);

    GameObject& warning = Icon(hud, "Low fuel",
                               Place{{0.5f, 0},
                                     {0.5f, 0},
                                     {0.5f, 0},
                                     {kFuelDial.x, kDialsBottom + kFuelDial.size + 6},
                                     {64, 56}},
                               "fuel_warning")
                              .gameObject();
    auto& blink = warning.AddComponent<engine::render::Animator>();
    blink.AddState("Blink",
                   AnimationClip{.duration = 0.6f,
                                 .loop = true,
                                 .scale = Curve{{0.0f, 1.0f}, {0.3f, 1.15f}, {0.6f, 1.0f}}});
    warning.SetActive(false);
    fuel._emergencyBakDialog = &warning;
    screen.fuelIndicator = &fuel;
}

/// Where the gallon pointer may stand: between the pedals and dials below (230 canvas units)
/// and the counters above (160), and 20 in from the sides, so that the whole pointer (130
/// wide, kept 50 inside the area) stays on screen and never covers a control.
constexpr Place kFuelPointerArea{
    {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (230 - 160) / 2.0f}, {-40, -390}};

void BuildFuelPointer(GameObject& hud) {
    GameObject& area = Rect(hud, "Fuel pointer area", kFuelPointerArea).gameObject();
    auto& viewer = area.AddComponent<FuelDistanceViewer>();
    GameObject& pointer =
        Icon(area, "Fuel pointer", Centred({}, {130, 56}), "fuel_pointer").gameObject();
    Icon(pointer, "Icon", Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {40, 40}}, "hud_fuel");
    ui::Text& distance =
        Label(pointer, "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 0}, {-56, 0}}, "", 24);
    distance.SetColor(ui_palette::kText);
    viewer.fuelDistanceTxt.text = &distance;
    viewer.fuelDistanceViewer = pointer.GetComponent<ui::RectTransform>();

    auto& animator = pointer.AddComponent<engine::render::Animator>();
    animator.AddState("Hidden", AnimationClip{.duration = 0.1f, .scale = Curve{{0.0f, 0.0f}}});
    animator.AddState("Show",
                      AnimationClip{.duration = 0.25f,
                                    .scale = Curve{{0.0f, 0.0f}, {0.18f, 1.1f}, {0.25f, 1.0f}}});
    animator.AddState(
        "Hide", AnimationClip{.duration = 0.15f, .scale = Curve{{0.0f, 1.0f}, {0.15f, 0.0f}}});
    animator.AddTrigger("Show", "Show");
    animator.AddTrigger("Hide", "Hide");
    auto& canShow = pointer.AddComponent<AnimatorSwitch>();
    canShow.parameter = FuelDistanceViewer::kCanShow;
    canShow.onTrigger = "Show";
    canShow.offTrigger = "Hide";
    canShow.animator = &animator;
}

/// A mini-map's frame at the top centre, built asleep.
GameObject& MapFrame(GameObject& hud, const char* name, Vector2 size) {
    GameObject& frame =
        Rect(hud, name, Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -14}, size}).gameObject();
    frame.SetActive(false);
    return frame;
}

ui::Text& MapText(GameObject& parent, const char* name, const Place& place) {
    ui::Text& text = Label(parent, name, place, "", 22);
    text.SetColor(ui_palette::kText);
    return text;
}

GameObject& BuildMissionMap(GameObject& hud) {
    GameObject& frame = MapFrame(hud, "Mission mini map", {560, 70});
    GameObject& bar = Icon(frame, "Bar", Centred({0, -14}, {500, 18}), "minimap_bar").gameObject();
    ui::Image& car =
        Icon(bar, "Car", Place{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {44, 28}}, "minimap_car");
    GameObject& finish =
        Icon(bar, "Finish", Place{{1, 0.5f}, {1, 0.5f}, {0.5f, 0.2f}, {}, {30, 34}}, "minimap_flag")
            .gameObject();
    finish.SetActive(false);

    auto& map = frame.AddComponent<MiniMapMission>();
    map._carPosIcon = car.gameObject().GetComponent<ui::RectTransform>();
    map._endPointOut = &finish;
    map._endPointOutTxt.text =
        &MapText(finish, "Text", Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 2}, {120, 28}});
    map._carDstanceTxt.text =
        &MapText(frame, "Distance", Place{{0, 1}, {0, 1}, {0, 1}, {30, 0}, {140, 28}});
    return frame;
}

GameObject& BuildAdventureMap(GameObject& hud) {
    GameObject& frame = MapFrame(hud, "Adventure mini map", {760, 84});
    GameObject& strip =
        Icon(frame, "Strip", Centred({40, -16}, {kStripWidth, 30}), "minimap_strip").gameObject();
    strip.AddComponent<ui::RectMask2D>();
    GameObject& lines = Rect(strip, "Lines", kStretch).gameObject();
    for (float x = -kStripWidth / 2 - kStripLineGap; x <= kStripWidth / 2 + kStripLineGap;
         x += kStripLineGap)
        Picture(lines, "Line", Centred({x, 0}, {3, 18}), "", ui_palette::kText.WithAlpha(0.25f))
            .SetRaycastTarget(false);
    Icon(strip, "Car", Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {4, 0}, {40, 26}}, "minimap_car");
    ui::Image& box = Icon(strip, "Coin box", Centred({}, {26, 24}), "minimap_coinbox");
    box.gameObject().SetActive(false);
    ui::Image& record = Icon(strip, "Record", Centred({}, {26, 30}), "minimap_record");
    record.gameObject().SetActive(false);

    // What lies beyond the strip: above its right end the coin box, below it the record.
    auto beyond = [&strip](const char* name, float y, const char* sprite,
                           ui::Text*& text) -> GameObject& {
        GameObject& marker =
            Rect(strip, name, Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, y}, {110, 26}})
                .gameObject();
        Icon(marker, "Icon", Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {24, 24}}, sprite);
        text = &MapText(marker, "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-14, 0}, {-28, 0}});
        marker.SetActive(false);
        return marker;
    };
    ui::Text* coinBoxText = nullptr;
    ui::Text* recordText = nullptr;
    GameObject& coinBoxOut = beyond("Coin box ahead", 30, "minimap_coinbox", coinBoxText);
    GameObject& recordOut = beyond("Record ahead", -30, "minimap_record", recordText);

    GameObject& badge =
        Icon(frame, "Record badge", Place{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {34, 4}, {60, 60}},
             "record_badge")
            .gameObject();
    badge.SetActive(false);
    ui::Text& extra =
        MapText(frame, "Extra distance", Place{{0, 0}, {0, 0}, {0.5f, 1}, {34, -26}, {100, 26}});
    extra.gameObject().AddComponent<ui::CanvasGroup>().SetAlpha(0.0f);

    auto& map = frame.AddComponent<MiniMapAdventure>();
    map.__movementRateSpeed = kStripUnitsPerMetre;
    map.__movementLineSize = {kStripLineGap, 1};
    map.__parentItemsInMap = strip.GetComponent<ui::RectTransform>();
    map.__parentOfMoveLines = lines.GetComponent<ui::RectTransform>();
    map._coinBoxInMap = box.gameObject().GetComponent<ui::RectTransform>();
    map._coinBoxOut = &coinBoxOut;
    map._coinBoxOutTxt.text = coinBoxText;
    map._lastRecordInMap = record.gameObject().GetComponent<ui::RectTransform>();
    map._lastRecordOut = &recordOut;
    map._lastRecordOutTxt.text = recordText;
    map._recordTarget = badge.GetComponent<ui::RectTransform>();
    map._extraRecordTxt.text = &extra;
    map._carDstanceTxt.text =
        &MapText(frame, "Distance", Place{{0, 1}, {0, 1}, {0, 1}, {100, 0}, {140, 28}});
    return frame;
}

}  // namespace

void Build(GameObject& hud, UIManagerLevel& screen) {
    screen.rPMIndikator = &AddDial<RPMIndicator>(hud, kEngineDial);
    screen.kMIndikator = &AddDial<KMIndikator>(hud, kSpeedDial);
    BuildFuelDial(hud, screen);
    BuildFuelPointer(hud);
    // The selector sits on the HUD, made before the level controller, so it starts before it and
    // the adventure controller finds its mini-map when it starts.
    auto& maps = hud.AddComponent<MiniMapSelector>();
    maps.mission = &BuildMissionMap(hud);
    maps.adventure = &BuildAdventureMap(hud);
}

}  // namespace LevelHudGauges
