// The stop panel's layout: header, status line, the earnings rows, the photo, the buttons and the
// mode's part, right to left as Persian reads.
#include "driving/hud/LevelMenus.h"
#include "driving/hud/UIManagerLevelAdventure.h"
#include "driving/hud/UIManagerLevelMission.h"
#include "engine/render/ViewCover.h"
#include "menus/UiBuild.h"
#include "menus/UiPalette.h"

namespace LevelMenus {
namespace {

using namespace ui_build;

constexpr Vector2 kPanelSize{900, 620};

/// A spot of the panel, `at` from its centre.
Place At(Vector2 at, Vector2 size) {
    return Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size};
}

ui::Text& RowLabel(engine::GameObject& panel, const char* name, float y, std::string text) {
    ui::Text& label = Label(panel, name, At({300, y}, {200, 48}), std::move(text), 28,
                            ui::Alignment::MiddleRight);
    label.SetColor(ui_palette::kSubtitle);
    return label;
}

ui::Text& RowValue(engine::GameObject& panel, const char* name, float y) {
    ui::Text& value =
        Label(panel, name, At({60, y}, {150, 48}), "0", 30, ui::Alignment::MiddleRight);
    value.SetColor(ui_palette::kText);
    return value;
}

/// The "× 2" text left of a row's value, hidden until a double-reward run pops it.
ui::Text& RowDoubled(engine::GameObject& panel, const char* name, float y,
                     engine::Ref<MenuAnimator>& animator) {
    ui::Text& doubled = Label(panel, name, At({-100, y}, {180, 48}), "", 28);
    doubled.SetColor(ui_palette::kTitle);
    animator = &doubled.gameObject().AddComponent<MenuAnimator>();
    doubled.gameObject().SetActive(false);
    return doubled;
}

void RowIcon(engine::GameObject& panel, const char* name, float y, const char* sprite) {
    Picture(panel, name, At({170, y}, {48, 48}), sprite).SetRaycastTarget(false);
}

ui::Button& PanelButton(engine::GameObject& panel, const char* name, float x, const char* sprite,
                        const char* caption) {
    return CaptionButton(panel, name, At({x, -250}, {200, 72}), sprite, caption, 28).button;
}

void BuildMissionPart(engine::GameObject& panel, UIManagerLevelMission& mission) {
    engine::GameObject& part = Rect(panel, "Mission part", kStretch).gameObject();
    mission._Misstion_part_StopMenu = &part;
    RowLabel(part, "Rent title", -20, "کرایه");
    RowIcon(part, "Rent icon", -20, "coin");
    mission._rentCoinsCount_stopPanel = &RowValue(part, "Rent", -20);
    mission._rentCoin_adZarbDar2Text_stopPanel =
        &RowDoubled(part, "Rent x2", -20, mission._rentCoinsX2Animator_stopPanel);

    ui::Image& plate = Picture(part, "Switch", At({160, -90}, {420, 64}), "counter_box");
    mission._switch_stopPanel = &plate;
    engine::GameObject& key =
        Picture(plate.gameObject(), "Switch true",
                Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {64, 64}}, "switch_key")
            .gameObject();
    engine::GameObject& missing =
        Picture(plate.gameObject(), "Switch false",
                Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {64, 64}}, "switch_missing")
            .gameObject();
    mission._switchTrueIcon_stopPanel = &key;
    mission._switchFalseIcon_stopPanel = &missing;
    mission._switchPrevReceivedText_stopPanel =
        &Label(plate.gameObject(), "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-36, 0}, {-80, 0}},
               "", 26, ui::Alignment::MiddleRight);
    mission.__missionValueTxt_StopPanel =
        &Label(part, "Load", At({160, -160}, {420, 48}), "", 28, ui::Alignment::MiddleRight);
    mission._nextLevelBtn_StopPanel =
        &PanelButton(panel, "Next level Btn", -230, "btn_ok", "مرحله بعد");
    mission._nextLevelBtn_StopPanel->gameObject().SetActive(false);
}

void BuildAdventurePart(engine::GameObject& panel, UIManagerLevelAdventure& adventure) {
    engine::GameObject& current =
        Rect(panel, "Current distance", At({160, -20}, {420, 48})).gameObject();
    adventure._currentDistanceTitleTxt_StopMenu =
        &Label(current, "Title", Place{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "", 28,
               ui::Alignment::MiddleRight);
    adventure._currentDistanceValueTxt_StopMenu =
        &Label(current, "Value", Place{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {}}, "", 28,
               ui::Alignment::MiddleRight);
    engine::GameObject& record =
        Rect(panel, "Record distance", At({160, -80}, {420, 48})).gameObject();
    adventure._recordDistanceTitleTxt_StopMenu =
        &Label(record, "Title", Place{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "", 28,
               ui::Alignment::MiddleRight);
    adventure._recordDistanceValueTxt_StopMenu =
        &Label(record, "Value", Place{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {}}, "", 28,
               ui::Alignment::MiddleRight);
    engine::GameObject& badge =
        Picture(panel, "Record badge", At({-300, 170}, {110, 110}), "record_badge").gameObject();
    adventure._adventureImage_StopMenu = &badge;
    badge.SetActive(false);
}

}  // namespace

void BuildStopPanel(engine::GameObject& menusCanvas, UIManagerLevel& screen) {
    engine::GameObject& stop = Rect(menusCanvas, "Stop panel", kStretch).gameObject();
    auto& fade = stop.AddComponent<ui::CanvasGroup>();
    fade.SetAlpha(0);
    screen._stopPanel = &stop.AddComponent<MenuAnimator>();
    stop.SetActive(false);
    Picture(stop, "Background", kStretch, "", ui_palette::kDim)
        .gameObject()
        .AddComponent<engine::render::ViewCover>();
    engine::GameObject& panel =
        Picture(stop, "Panel", At({}, kPanelSize), "dialog_panel").gameObject();

    screen._headerText_stopPanel = &Label(panel, "Header", At({0, 260}, {800, 60}), "", 40);
    screen._headerText_stopPanel->SetColor(ui_palette::kTitle);
    screen._DoneStutusTxt_StopPanel = &Label(panel, "Status", At({0, 200}, {800, 52}), "", 32);
    screen._DoneStutusTxt_StopPanel->SetColor(ui_palette::kText);

    RowLabel(panel, "Road coins title", 130, "سکه های جاده");
    RowIcon(panel, "Road coins icon", 130, "coin");
    screen._roadCoinCountTxt_StopPanel = &RowValue(panel, "Road coins", 130);
    screen.__roadCoins_adZarbDar2Text_stopPanel =
        &RowDoubled(panel, "Road coins x2", 130, screen.__roadCoinsX2Animator_stopPanel);
    RowLabel(panel, "Gems title", 80, "الماس");
    RowIcon(panel, "Gems icon", 80, "gem");
    screen._gemCountTxt_StopPanel = &RowValue(panel, "Gems", 80);
    const bool hasReward = dynamic_cast<UIManagerLevelMission*>(&screen) ||
                           dynamic_cast<UIManagerLevelAdventure*>(&screen);
    if (hasReward) {
        RowLabel(panel, "Reward title", 30, "جایزه");
        RowIcon(panel, "Reward icon", 30, "coin");
        screen.__rewardCoinCountTxt_StopPanel = &RowValue(panel, "Reward", 30);
    }

    auto& photo =
        Rect(panel, "Photo", At({-300, 60}, {200, 200})).gameObject().AddComponent<ui::RawImage>();
    photo.SetColor(ui_palette::kShade);  // a dark frame until the photo is taken
    photo.SetRaycastTarget(false);
    screen._screenShotRawImg = &photo;
    screen._screenShotShareBtn =
        &CaptionButton(panel, "Share Btn", At({-300, -80}, {200, 60}), "btn_cancel", "اشتراک", 26)
             .button;
    engine::GameObject& eventLoss = Rect(panel, "Event loss", At({0, 60}, {600, 200})).gameObject();
    screen._EventLoss_StopMenu = &eventLoss;
    eventLoss.SetActive(false);

    screen.__homeBtn_stopMenu = &PanelButton(panel, "Home Btn", 250, "btn_cancel", "خانه");
    screen.__restartLevelBtn_StopMenu = &PanelButton(panel, "Restart Btn", 10, "btn_ok", "تکرار");
    screen.__LeaderBoardBtn_StopMenu =
        &PanelButton(panel, "LeaderBoard Btn", 10, "btn_ok", "رتبه ها");
    screen.__LeaderBoardBtn_StopMenu->gameObject().SetActive(false);

    auto* mission = dynamic_cast<UIManagerLevelMission*>(&screen);
    // A first mission finish offers the next level, not a replay; the replay shows it again.
    screen.__restartLevelBtn_StopMenu->gameObject().SetActive(mission == nullptr);
    if (mission) BuildMissionPart(panel, *mission);
    if (auto* adventure = dynamic_cast<UIManagerLevelAdventure*>(&screen))
        BuildAdventurePart(panel, *adventure);
}

}  // namespace LevelMenus
