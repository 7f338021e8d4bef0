// The level's consumables (nitro, emergency fuel, rope bar): one state per in-level button, set
// up on the level's first frame from the stock, greyed out while the tank is empty and put back
// to reloading when a use ends. Using and buying in the level come with the consumable buttons.
#pragma once

#include "engine/core/Component.h"

class ConsumableItemUIGamePlay;
class ConsumableItem;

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

    ConsumableInfoGamePlay nitroInfo;
    ConsumableInfoGamePlay emergencyfuelInfo;
    ConsumableInfoGamePlay ropeBarInfo;
    engine::Ref<ConsumableItemUIGamePlay> _nitroUIItem;
    engine::Ref<ConsumableItemUIGamePlay> _emergencyFuelUIItem;
    engine::Ref<ConsumableItemUIGamePlay> _ropeBarUIItem;

    bool isInitialzeItems() const { return _isInitialzeItems; }

    /// Once set up, greys every button out while use is not allowed.
    void SetAllowForUseItems(bool allow);
    /// The consumable's button goes to reloading.
    void ResetItem(ConsumableInfoGamePlay& info, ConsumableItemUIGamePlay* button);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static ConsumableInfoGamePlay MakeInfo(const ConsumableItem& item);

    bool _isInitialzeItems = false;
};
