// The consumables the player holds outside a run (nitro, emergency fuel, rope bar): the stock and
// its saved list, the server's values of each kind, the one-time announcement when a kind
// unlocks, and the purchase of a pack for gems. Every scene has one (the main menu and each
// level); the last to wake is the one the counters, the level's consumables and the root
// object's save reach.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "garage/ConsumableData.h"
#include "garage/ConsumableItem.h"
#include "menus/ResourceType.h"

namespace engine {
class Engine;
}

class ConsumablesManager : public engine::Component {
public:
    static inline engine::Ref<ConsumablesManager> Instance;

    /// Plain flag per kind, followed by its id: set once the first pack was bought.
    static constexpr std::string_view kFirstBuyFlagPrefix = "IS_FIRST_BUYED_CONSUMABLE_";
    static constexpr float kLockedToastSeconds = 2.0f;

    /// The three kinds in id order: nitro, emergency fuel, rope bar.
    std::array<ConsumableItem, 3> consumableItems;

    ConsumableItem& Nitro() { return consumableItems[0]; }
    ConsumableItem& EmergencyFuel() { return consumableItems[1]; }
    ConsumableItem& RopeBar() { return consumableItems[2]; }
    const ConsumableItem& Nitro() const { return consumableItems[0]; }
    const ConsumableItem& EmergencyFuel() const { return consumableItems[1]; }
    const ConsumableItem& RopeBar() const { return consumableItems[2]; }
    /// The kind with this id; null for any other id.
    ConsumableItem* Find(int consumableId);

    /// The saved stock, in stored order; records of unknown ids are kept as they are.
    const std::vector<std::shared_ptr<ConsumableData>>& consumablesDatas() const {
        return _consumablesDatas;
    }

    /// Adds a record to the saved list; a record whose id is listed already is not added again.
    void AddConsumableRefrenceData(const std::shared_ptr<ConsumableData>& record);
    /// Announces, once each, the kinds the player's mission switches have unlocked: the kind
    /// gets its start stock, saved at once, and a dialog queued for the garage.
    void CheckToUnlockedPopup();
    /// Stores the saved list through the save layer.
    void SaveDatas();
    /// Gems for `countOfBuy` units; the largest int for an unknown id.
    int GetPriceGemForBuyInPopup(int consumableId, int countOfBuy) const;
    /// Buys one pack for gems: the flag, `onSuccesBuy`, the units, the flying icons and a save of
    /// wallet and stock. Too few gems: the wallet's dialog and nothing else.
    void ConfirmToBuyInPopup(int consumableId, ResourceType resourceType,
                             const std::function<void()>& onSuccesBuy);
    /// Something changed the stock since the last save; the manager saves it when destroyed.
    void MarkChanged() { _changed = true; }

    /// Reads the kinds' values of last resort (data/consumables.json) into the engine's; each
    /// manager starts from them. Throws engine::data::DataFileError naming the file and field.
    static void LoadDefaults(engine::Engine& engine, const std::filesystem::path& file);

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyServerRows();
    void LoadStock();
    void Announce(ConsumableItem& item);

    std::vector<std::shared_ptr<ConsumableData>> _consumablesDatas;
    bool _changed = false;
};
