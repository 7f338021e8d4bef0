// The level's consumables.
#include "driving/run/ConsumableHandlerGameplay.h"

#include "core/GameManager.h"
#include "core/KelMath.h"
#include "core/Texts.h"
#include "driving/car/Car.h"
#include "driving/car/CarNitroSystem.h"
#include "driving/car/CarRopeSystem.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/hud/ConsumableItemUIGamePlay.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/run/LevelHandlerFreight.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "garage/ConsumablesManager.h"
#include "menus/AllertUI.h"

using KelTools::Math::KelMath;

namespace {

// Null when the scene has no object of that name or the object lacks the button component, which
// is why each later use of a button is guarded.
ConsumableItemUIGamePlay* FindButton(const engine::Engine& engine, std::string_view name) {
    engine::GameObject* object = engine.Find(name);
    return object ? object->GetComponent<ConsumableItemUIGamePlay>() : nullptr;
}

// WaitToStart counts as busy too: a unit bought before the first gas press turns the button to
// OnlyCount, and OnFirstPress later opens both states.
bool IsBusy(ConsumableItemState state) {
    using enum ConsumableItemState;
    return state == WaitToStart || state == OnProgress || state == OnLoading || state == OnlyCount;
}

}  // namespace

void ConsumableHandlerGameplay::Awake() {
    // The first handler to wake keeps the slot; OnDestroy clears it only if it still points at
    // this one.
    if (!Instance) Instance = this;
    _nitroUIItem = FindButton(engine(), "Nitro_UI");
    _emergencyFuelUIItem = FindButton(engine(), "Emergency_Fuel_UI");
    _ropeBarUIItem = FindButton(engine(), "Rope_Bar_UI");
    _isInitialzeItems = false;
}

void ConsumableHandlerGameplay::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

// Setup runs in a fixed order: stock items, car parts, infos, buttons, then the pedal
// subscription. The car is looked up here because LevelHandler creates it in its own Awake.
void ConsumableHandlerGameplay::Start() {
    if (ConsumablesManager* stock = ConsumablesManager::Instance.Get()) {
        nitro = &stock->Nitro();
        emergencyFuel = &stock->EmergencyFuel();
        ropeBar = &stock->RopeBar();
    }
    userCurrentSwitchs = CurrentMissionSwitchs();
    if (LevelHandler::Instance && LevelHandler::Instance->carCS) {
        carCs = LevelHandler::Instance->carCS;
        carNitroSystem = carCs->GetComponent<CarNitroSystem>();
        _carRopeSystem = carCs->GetComponent<carRopeSystem>();
    }
    // A stock item that was not found gives a default info, which is hidden and has zero counts.
    nitroInfo = MakeInfo(nitro);
    emergencyfuelInfo = MakeInfo(emergencyFuel);
    ropeBarInfo = MakeInfo(ropeBar);
    // Only freight levels carry bars for the rope to hold.
    if (!dynamic_cast<const LevelHandlerFreight*>(LevelHandler::Instance.Get()))
        ropeBarInfo.state = ConsumableItemState::Hide;
    if (_nitroUIItem) _nitroUIItem->Init(nitroInfo);
    if (_emergencyFuelUIItem) _emergencyFuelUIItem->Init(emergencyfuelInfo);
    if (_ropeBarUIItem) _ropeBarUIItem->Init(ropeBarInfo);
    _isInitialzeItems = true;
    // Subscribed last, so a gas press cannot reach infos that are not filled in yet.
    if (InputSystemGamePlayManager::Instance)
        _firstPress = InputSystemGamePlayManager::Instance->OnRightPedalDown.Subscribe(
            [this] { OnFirstPress(); });
}

// Derives the starting state from the stock. An unlocked item with 3 units gets WaitToStart and
// both counts at 3; unlocked with 0 units gets ZeroCount; a locked one is shown locked if
// IsCanWatch() holds and is hidden otherwise.
ConsumableInfoGamePlay ConsumableHandlerGameplay::MakeInfo(const ConsumableItem* item) {
    ConsumableInfoGamePlay info;
    if (!item) return info;
    info.id = item->id;
    if (item->IsUnlocked())
        info.state =
            item->Count <= 0 ? ConsumableItemState::ZeroCount : ConsumableItemState::WaitToStart;
    else
        info.state =
            item->IsCanWatch() ? ConsumableItemState::OnlyCanShow : ConsumableItemState::Hide;
    info.AllCounts = info.CanUseInLevelCounts = item->Count;
    info.timeOfLoad = item->timeOfLoad;
    return info;
}

void ConsumableHandlerGameplay::OnFirstPress() {
    for (ConsumableInfoGamePlay* info : {&nitroInfo, &emergencyfuelInfo, &ropeBarInfo}) {
        // Hidden, locked and empty buttons keep their state; only those that were waiting for the
        // start are opened.
        if (info->state != ConsumableItemState::OnlyCount &&
            info->state != ConsumableItemState::WaitToStart)
            continue;
        info->state = ConsumableItemState::ReadyToUse;
        Redraw(*info);
    }
    // Dropping the subscription makes this a one-time step, so later presses cannot turn a
    // reloading button ready.
    _firstPress.Reset();
}

// Every check comes before the unit is taken, so a refused tap costs nothing. `info` is changed in
// place and should be one of this handler's three infos, since its id selects the item, the effect
// and the button.
void ConsumableHandlerGameplay::ApplyConsumableItem(ConsumableInfoGamePlay& info) {
    const LevelHandler* run = LevelHandler::Instance.Get();
    if (!run || !run->IsGamePlayRun) return;
    ConsumableItem* item = ItemOf(info.id);
    if (!item || !carCs || info.state != ConsumableItemState::ReadyToUse ||
        info.CanUseInLevelCounts <= 0)
        return;
    switch (info.id) {
        case 0:
            if (!carNitroSystem) return;
            carNitroSystem->EnableNitro(item->timeOnProssec);
            Use(info, *item, ConsumableItemState::OnProgress, "UseNitro", true);
            // Attached after Use has redrawn the button as OnProgress; the bar then follows the
            // car's own progress event.
            if (_nitroUIItem) _nitroUIItem->FollowProgress(carNitroSystem->OnUpdateProgress);
            break;
        case 1:
            // Fuel works at once and has no running phase: Use passes through Disable, and
            // ResetItem moves the button straight on to reloading.
            Use(info, *item, ConsumableItemState::Disable, "UseEFuel", false);
            carCs->ShargeEmergencyFuel();
            ResetItem(info, _emergencyFuelUIItem.Get());
            break;
        case 2:
            // The rope ties nothing until it has recorded where the bars belong.
            if (!_carRopeSystem || !_carRopeSystem->ArePosesRecorded()) return;
            _carRopeSystem->EnableRope(static_cast<float>(item->timeOnProssec));
            Use(info, *item, ConsumableItemState::OnProgress, "RopeBar", false);
            if (_ropeBarUIItem) _ropeBarUIItem->FollowProgress(_carRopeSystem->OnUpdateProgress);
            break;
        default:
            break;
    }
}

// Takes one unit from all three places together, so counts of 3 and 3 become 2 and 2 while the
// stock item loses one. The caller must have checked the level, the car and that a unit is left,
// because nothing is checked again here.
void ConsumableHandlerGameplay::Use(ConsumableInfoGamePlay& info, ConsumableItem& item,
                                    ConsumableItemState state, std::string_view event,
                                    bool withDistance) {
    info.state = state;
    --info.AllCounts;
    --info.CanUseInLevelCounts;
    item.Mine();
    SendUseEvent(event, withDistance);
    Redraw(info);
}

void ConsumableHandlerGameplay::SendUseEvent(std::string_view name, bool withDistance) const {
    const LevelHandler* run = LevelHandler::Instance.Get();
    const int distance = carCs->Distance();
    // Colon-separated parts: event name, level type and number, the distance part, car name,
    // mission switches. The switches are read afresh, not taken from userCurrentSwitchs.
    const std::string event =
        std::string(name) + ":" + run->GetLevelTypeAndLevelIDForAnalytics() + ":" +
        KelMath::DistanceIn4Pace(distance, run->allRoadDoistance) + ":" + carCs->carName + ":" +
        std::to_string(CurrentMissionSwitchs());
    auto& analytics = engine::platform::Services::GameAnalytics();
    if (withDistance)
        analytics.DesignEvent(event, distance);
    else
        analytics.DesignEvent(event);
}

void ConsumableHandlerGameplay::SetAllowForUseItems(bool allow) {
    // Before Start has run Init on the buttons there is nothing to grey out, so an early call is
    // dropped.
    if (!_isInitialzeItems) return;
    for (ConsumableItemUIGamePlay* button :
         {_nitroUIItem.Get(), _emergencyFuelUIItem.Get(), _ropeBarUIItem.Get()})
        if (button) button->setAllowForCanUse(allow);
}

void ConsumableHandlerGameplay::ResetItem(ConsumableInfoGamePlay& info,
                                          ConsumableItemUIGamePlay* button) {
    // The state changes even when there is no button, so the info still leaves OnProgress once an
    // effect ends.
    info.state = ConsumableItemState::OnLoading;
    if (!button) return;
    button->UpdateItemUI(info);
    button->HideProgressBar();
}

// `consumableAmount` is the price in gems, not a number of units. The gems are taken first; if
// that fails, the toast is shown and the stock, counts and button state stay as they were.
void ConsumableHandlerGameplay::ConfirmToBuyInPopup(int consumableId, int consumableAmount,
                                                    const std::function<void()>& onSuccesBuy) {
    ConsumableItem* item = ItemOf(consumableId);
    ConsumableInfoGamePlay* info = InfoOf(consumableId);
    GameManager* wallet = GameManager::Instance.Get();
    if (!item || !info || !wallet) return;
    if (!wallet->MineGem(consumableAmount, nullptr, nullptr, "ConsumableBuyInGameplay",
                         item->name, true)) {
        AllertUI::ShowAllert(Texts::Get("not_enough_gems_in_run"), kTooFewGemsToastSeconds);
        return;
    }
    if (onSuccesBuy) onSuccesBuy();
    // The run keeps its own gem total for display, so both the label and that total are set from
    // the wallet after the payment.
    if (UIManagerLevel::Instance) UIManagerLevel::Instance->UpdateGemResourceViewr(wallet->Gems);
    if (LevelHandler::Instance) LevelHandler::Instance->AllGemsForShowing = wallet->Gems;
    item->Add(1, "BuyInGameplay");
    // Paid for: on disk before anything else can end the run.
    wallet->SaveItems();
    ++info->AllCounts;
    ++info->CanUseInLevelCounts;
    using enum ConsumableItemState;
    // A busy button must not become usable early, so it only takes the new count: with nitro
    // running, a purchase gives OnlyCount. An empty button becomes ReadyToUse during the run, but
    // WaitToStart before it, so that OnFirstPress opens it.
    if (IsBusy(info->state))
        info->state = OnlyCount;
    else if (info->state == ZeroCount)
        info->state = LevelHandler::Instance && LevelHandler::Instance->IsGamePlayRun
                          ? ReadyToUse
                          : WaitToStart;
    else
        info->state = ReadyToUse;
    Redraw(*info);
}

// The ids 0, 1 and 2 must mean the same item here, in ButtonOf, in ItemOf and in the switch of
// ApplyConsumableItem; a new consumable needs a case in each.
ConsumableInfoGamePlay* ConsumableHandlerGameplay::InfoOf(int consumableId) {
    switch (consumableId) {
        case 0: return &nitroInfo;
        case 1: return &emergencyfuelInfo;
        case 2: return &ropeBarInfo;
        default: return nullptr;
    }
}

ConsumableItemUIGamePlay* ConsumableHandlerGameplay::ButtonOf(int consumableId) const {
    switch (consumableId) {
        case 0: return _nitroUIItem.Get();
        case 1: return _emergencyFuelUIItem.Get();
        case 2: return _ropeBarUIItem.Get();
        default: return nullptr;
    }
}

ConsumableItem* ConsumableHandlerGameplay::ItemOf(int consumableId) const {
    switch (consumableId) {
        case 0: return nitro;
        case 1: return emergencyFuel;
        case 2: return ropeBar;
        default: return nullptr;
    }
}

void ConsumableHandlerGameplay::Redraw(const ConsumableInfoGamePlay& info) const {
    // The button is found through the info's id, so a missing button or an unknown id simply draws
    // nothing.
    if (ConsumableItemUIGamePlay* button = ButtonOf(info.id)) button->UpdateItemUI(info);
}
