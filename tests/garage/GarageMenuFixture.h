// The main menu as the game builds it, with the game's drivers, characters and consumables
// loaded, over the
// boot scene's root object with its save layer, level progress and wallet, and an enabled shop
// standing in for the later one (a gem shortage offers the shop only while it is enabled).
// Launch again after Restart to see what a second start of the game finds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/platform/Services.h"
#include "garage/ConsumablesManager.h"
#include "garage/DriverList.h"
#include "garage/DriverManager.h"
#include "garage/SelectDriverPopup.h"
#include "garage/Shop.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuTemplates.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/UIPopupManager.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/FirstTimeWindows.h"
#include "tests/support/Taps.h"

namespace garage_test {

class GarageMenuTest : public menu_test::MenuTest {
protected:
    GarageMenuTest() { Launch(); }
    ~GarageMenuTest() override { engine::platform::Services::SetGameAnalytics(nullptr); }

    /// Loads the game's characters and drivers and builds the root object and the main menu.
    /// `gems` is the wallet's balance, `beforeMenu` runs on the save layer first (stored values
    /// of an earlier run).
    void Launch(int gems = 100) {
        const std::filesystem::path data = JADDE_DATA_DIR;
        auto service = std::make_unique<engine::platform::RecordingGameAnalytics>();
        analytics = service.get();
        analytics->Initialize();
        engine::platform::Services::SetGameAnalytics(std::move(service));
        RegisterMenuTemplates(engine().templates());
        CharacterTemplates::RegisterFolder(engine(), data / "characters");
        DriverList::LoadInto(engine(), data / "characters" / "drivers");
        ConsumablesManager::LoadDefaults(engine(), data / "consumables.json");
        auto& root = engine().CreateObject("GameManager");
        root.AddComponent<DataSaving::DataManager>();
        root.AddComponent<LevelsDataManagers>();
        wallet = &root.AddComponent<GameManager>();
        wallet->Gems = gems;
        auto& shop = engine().CreateObject("Shop").AddComponent<Shop>();
        shop.ShopIsEnable = true;
        Shop::Instance = &shop;
        // A fresh save: the first-time windows were seen on an earlier visit.
        if (!DataSaving::DataManager::Instance->LoadConsumables())
            test_support::MarkFirstTimeWindowsSeen();
        if (beforeMenu) beforeMenu();
        main_menu::Build(engine());
        drivers = DriverManager::Instance.Get();
        engine().AdvanceFrames(1);
    }
    /// A second start of the game on the same saves.
    void Relaunch(int gems = 100) {
        Restart();
        AddRecordingAudio();
        Launch(gems);
    }

    /// The driver popup the factory holds, once its pop-in is over.
    SelectDriverPopup& OpenPopup() {
        drivers->OnSelectDriverBtnClick();
        engine().Advance(0.5);
        return Popup();
    }
    SelectDriverPopup& Popup() {
        auto open = engine().FindObjectsOfType<SelectDriverPopup>();
        if (open.empty()) throw std::runtime_error("no driver popup is open");
        return *open.back();
    }
    bool PopupOpen() { return !engine().FindObjectsOfType<SelectDriverPopup>().empty(); }
    std::vector<MiniDialogPopupMenu*> Dialogs() {
        return engine().FindObjectsOfType<MiniDialogPopupMenu>();
    }
    void Tap(const engine::Component& element) {
        test_support::TapCentre(engine(), element);
        engine().Advance(0.5);
    }
    /// Taps the buy button of driver n (1 to 5), then the confirmation's OK.
    void Buy(SelectDriverPopup& popup, int n) {
        const engine::Ref<engine::ui::Button> SelectDriverPopup::* buttons[] = {
            &SelectDriverPopup::_buyItem1_btn, &SelectDriverPopup::_buyItem2_btn,
            &SelectDriverPopup::_buyItem3_btn, &SelectDriverPopup::_buyItem4_btn,
            &SelectDriverPopup::_buyItem5_btn};
        Tap(*(popup.*buttons[n - 1]));
        Tap(*Dialogs().back()->_miniDialog_ConfirmBtn_Btn);
    }
    engine::ui::Button& DriverButton(SelectDriverPopup& popup, int n) {
        const engine::Ref<engine::ui::Button> SelectDriverPopup::* buttons[] = {
            &SelectDriverPopup::d0_btn, &SelectDriverPopup::d1_btn, &SelectDriverPopup::d2_btn,
            &SelectDriverPopup::d3_btn, &SelectDriverPopup::d4_btn, &SelectDriverPopup::d5_btn};
        return *(popup.*buttons[n]);
    }

    std::function<void()> beforeMenu;
    bool DesignEvent(const std::string& name, std::optional<double> value = std::nullopt) const {
        return std::ranges::any_of(analytics->records(), [&](const auto& r) {
            return r.value("name", "") == name && (!value || r.value("value", -1.0) == *value);
        });
    }

    engine::platform::RecordingGameAnalytics* analytics = nullptr;
    GameManager* wallet = nullptr;
    DriverManager* drivers = nullptr;
};

}  // namespace garage_test
