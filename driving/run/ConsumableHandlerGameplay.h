// The level's consumables (nitro, emergency fuel, rope bar): one state per in-level button, set
// up on the level's first frame from the stock, made ready by the first gas press, applied to
// the car and taken from the stock on a tap, greyed out while the tank is empty, put back to
// reloading when a use ends, and one unit sold for gems inside the run.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Car;
class CarNitroSystem;
class ConsumableItem;
class ConsumableItemUIGamePlay;
class carRopeSystem;

/// The state of one in-level consumable button.
enum class ConsumableItemState {
    Hide = 0,
    OnlyCanShow = 1,  ///< shown locked
    WaitToStart = 2,  ///< available, the run has not started
    ReadyToUse = 3,
    Disable = 4,
    OnProgress = 5,  ///< its effect runs
    OnLoading = 6,   ///< reloading after a use
    Unclickable = 7,
    ZeroCount = 8,  ///< none in stock
    OnlyCount = 9,  ///< the count changed while the button is busy
};

/// One consumable in this level.
struct ConsumableInfoGamePlay {
    int id = 0;  ///< 0 nitro, 1 emergency fuel, 2 rope bar
    ConsumableItemState state = ConsumableItemState::Hide;
    int AllCounts = 0;            ///< units in stock, as shown
    int CanUseInLevelCounts = 0;  ///< units that may still be used in this level
    int timeOfLoad = 0;           ///< reload seconds after a use
};

class ConsumableHandlerGameplay : public engine::Component {
public:
    /// The handler of the current level; empty when destroyed.
    static inline engine::Ref<ConsumableHandlerGameplay> Instance;

    /// The toast of a purchase the gems do not cover, seconds.
    static constexpr float kTooFewGemsToastSeconds = 1.0f;

    ConsumableItem* nitro = nullptr;
    ConsumableItem* emergencyFuel = nullptr;
    ConsumableItem* ropeBar = nullptr;
    ConsumableInfoGamePlay nitroInfo;
    ConsumableInfoGamePlay emergencyfuelInfo;
    ConsumableInfoGamePlay ropeBarInfo;
    engine::Ref<ConsumableItemUIGamePlay> _nitroUIItem;
    engine::Ref<ConsumableItemUIGamePlay> _emergencyFuelUIItem;
    engine::Ref<ConsumableItemUIGamePlay> _ropeBarUIItem;
    /// The player's mission switches when the level started.
    int userCurrentSwitchs = 0;
    engine::Ref<Car> carCs;
    engine::Ref<CarNitroSystem> carNitroSystem;
    /// The car's rope (the member takes a mark: the class has the plain name).
    engine::Ref<carRopeSystem> _carRopeSystem;

    bool isInitialzeItems() const { return _isInitialzeItems; }

    /// Uses the consumable of `info.id`, only while the run goes and its button is ready.
    void ApplyConsumableItem(ConsumableInfoGamePlay& info);
    /// Once set up, greys every button out while use is not allowed.
    void SetAllowForUseItems(bool allow);
    /// The consumable's button goes to reloading.
    void ResetItem(ConsumableInfoGamePlay& info, ConsumableItemUIGamePlay* button);
    void EndOfProgressNitro() { ResetItem(nitroInfo, _nitroUIItem.Get()); }
    void EndOfProgressRopeBar() { ResetItem(ropeBarInfo, _ropeBarUIItem.Get()); }
    /// Sells one unit for `consumableAmount` gems; paid, `onSuccesBuy` runs first and the
    /// wallet and stock are saved. An unknown id buys nothing.
    void ConfirmToBuyInPopup(int consumableId, int consumableAmount,
                             const std::function<void()>& onSuccesBuy);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static ConsumableInfoGamePlay MakeInfo(const ConsumableItem* item);
    /// The first gas press of the level makes the waiting buttons ready.
    void OnFirstPress();
    /// A use applied: the new state, the unit taken from the level's counts and the stock, the
    /// analytics event and the redraw.
    void Use(ConsumableInfoGamePlay& info, ConsumableItem& item, ConsumableItemState state,
             std::string_view event, bool withDistance);
    void SendUseEvent(std::string_view name, bool withDistance) const;
    ConsumableInfoGamePlay* InfoOf(int consumableId);
    ConsumableItemUIGamePlay* ButtonOf(int consumableId) const;
    ConsumableItem* ItemOf(int consumableId) const;
    void Redraw(const ConsumableInfoGamePlay& info) const;

    bool _isInitialzeItems = false;
    engine::Subscription _firstPress;
};
