// The level's consumables.
#include "driving/run/ConsumableHandlerGameplay.h"

#include "driving/hud/ConsumableItemUIGamePlay.h"
#include "driving/run/LevelHandlerFreight.h"
#include "engine/core/Engine.h"
#include "garage/ConsumablesManager.h"

namespace {

ConsumableItemUIGamePlay* FindButton(const engine::Engine& engine, std::string_view name) {
    engine::GameObject* object = engine.Find(name);
    return object ? object->GetComponent<ConsumableItemUIGamePlay>() : nullptr;
}

}  // namespace

void ConsumableHandlerGameplay::Awake() {
    if (!Instance) Instance = this;
    _nitroUIItem = FindButton(engine(), "Nitro_UI");
    _emergencyFuelUIItem = FindButton(engine(), "Emergency_Fuel_UI");
    _ropeBarUIItem = FindButton(engine(), "Rope_Bar_UI");
    _isInitialzeItems = false;
}

void ConsumableHandlerGameplay::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void ConsumableHandlerGameplay::Start() {
    if (const ConsumablesManager* stock = ConsumablesManager::Instance.Get()) {
        nitroInfo = MakeInfo(stock->Nitro());
        emergencyfuelInfo = MakeInfo(stock->EmergencyFuel());
        ropeBarInfo = MakeInfo(stock->RopeBar());
    }
    // Only freight levels carry bars for the rope to hold.
    if (!dynamic_cast<const LevelHandlerFreight*>(LevelHandler::Instance.Get()))
        ropeBarInfo.state = ConsumableItemState::Hide;
    if (_nitroUIItem) _nitroUIItem->Init(nitroInfo);
    if (_emergencyFuelUIItem) _emergencyFuelUIItem->Init(emergencyfuelInfo);
    if (_ropeBarUIItem) _ropeBarUIItem->Init(ropeBarInfo);
    _isInitialzeItems = true;
}

ConsumableInfoGamePlay ConsumableHandlerGameplay::MakeInfo(const ConsumableItem& item) {
    ConsumableInfoGamePlay info;
    info.id = item.id;
    if (item.IsUnlocked())
        info.state =
            item.Count <= 0 ? ConsumableItemState::ZeroCount : ConsumableItemState::WaitToStart;
    else
        info.state = item.IsCanWatch() ? ConsumableItemState::OnlyCanShow : ConsumableItemState::Hide;
    info.AllCounts = info.CanUseInLevelCounts = item.Count;
    info.timeOfLoad = item.timeOfLoad;
    return info;
}

void ConsumableHandlerGameplay::SetAllowForUseItems(bool allow) {
    if (!_isInitialzeItems) return;
    for (ConsumableItemUIGamePlay* button :
         {_nitroUIItem.Get(), _emergencyFuelUIItem.Get(), _ropeBarUIItem.Get()})
        if (button) button->setAllowForCanUse(allow);
}

void ConsumableHandlerGameplay::ResetItem(ConsumableInfoGamePlay& info,
                                          ConsumableItemUIGamePlay* button) {
    info.state = ConsumableItemState::OnLoading;
    if (!button) return;
    button->UpdateItemUI(info);
    button->HideProgressBar();
}
