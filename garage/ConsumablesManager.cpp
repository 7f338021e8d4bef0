// The consumables' stock, server values, announcements and pack purchases.
#include "garage/ConsumablesManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Texts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFileReader.h"
#include "menus/MenuPoints.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"

namespace {

using DataSaving::DataManager;

/// The kinds as the data sets them, before any server row; every manager starts from them.
struct ConsumableDefaults {
    // The position in the array is the consumable id.
    std::array<ConsumableItem, 3> items;
};

/// The announcement of one kind.
struct Announcement {
    TextKey title;
    TextKey info;
    const char* icon;
    const char* missingRowLog;
};

// Indexed by consumable id, so the order must match the ids.
constexpr std::array<Announcement, 3> kAnnouncements = {{
    {"nitro_unlocked_title", "nitro_unlocked_info", "NitroUnlockedImage", "nitroConfig is null"},
    {"emergency_fuel_unlocked_title", "emergency_fuel_unlocked_info",
     "EmergencyFuelUnlockedImage", "e_fuelConfig is null"},
    {"rope_bar_unlocked_title", "rope_bar_unlocked_info", "RopeBarUnlockedImage",
     "ropeBarConfig is null"},
}};

constexpr float kIconStartOffset = 1.0f;

// The purchase writes this flag and the price reads it, so both must build the key here.
std::string FirstBuyFlag(int consumableId) {
    return std::string(ConsumablesManager::kFirstBuyFlagPrefix) + std::to_string(consumableId);
}

}  // namespace

// Must run before a manager's Awake, which copies its items from the registry entry filled here.
void ConsumablesManager::LoadDefaults(engine::Engine& engine, const std::filesystem::path& file) {
    engine.Registry<ConsumableDefaults>() = engine::data::ReadDataFile(
        file, [](const engine::data::DataFileReader& top) {
            ConsumableDefaults defaults;
            const auto entries = top.Objects("items", 3);
            // The loop writes one array slot per entry, so the number of entries must match the
            // array's size.
            if (entries.size() != 3) top.Fail("items", "the game has three consumables");
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const engine::data::DataFileReader& entry = entries[i];
                ConsumableItem& item = defaults.items[i];
                // An entry's place in the file decides its id, and with it the server row and
                // saved record it is matched to. Reordering entries would swap the kinds.
                item.id = static_cast<int>(i);
                item.name = entry.Name("name");
                const auto count = [&entry](std::string_view field) {
                    return entry.IntWithin(field, 0, 1000000);
                };
                item.startCount = count("startCount");
                item.Count = count("Count");
                item.canShowItemAfterSwitch = count("canShowItemAfterSwitch");
                item.unLockAfterSwitch = count("unLockAfterSwitch");
                item.BasicPrice = count("BasicPrice");
                item.amountOnFirstBuy = count("amountOnFirstBuy");
                item.rangeSwithNumperForChangePrice = count("rangeSwithNumperForChangePrice");
                item.CountOfAddAfterRange = count("CountOfAddAfterRange");
                item.CountOfBuyInPopup = count("CountOfBuyInPopup");
                item.timeOnProssec = count("timeOnProssec");
                item.timeOfLoad = count("timeOfLoad");
                // Equal thresholds pass: such a kind has no greyed stage and unlocks as soon as it
                // shows.
                if (item.canShowItemAfterSwitch > item.unLockAfterSwitch)
                    entry.Fail("canShowItemAfterSwitch", "shows the kind after it unlocks");
            }
            return defaults;
        });
}

// The order matters. The defaults come first, then ids and owners, because the next two calls
// match on id. Server rows then replace the defaults, and the saved stock sets Count last.
void ConsumablesManager::Awake() {
    Instance = this;
    consumableItems = engine().Registry<ConsumableDefaults>().items;
    for (std::size_t i = 0; i < consumableItems.size(); ++i) {
        consumableItems[i].id = static_cast<int>(i);
        consumableItems[i].owner = this;
    }
    ApplyServerRows();
    LoadStock();
}

void ConsumablesManager::OnDestroy() {
    // What the scene took or bought is kept when the next scene's manager reads the stock.
    if (_changed) SaveDatas();
    // Another manager may already have put itself in Instance during its own Awake; that one must
    // stay.
    if (Instance.Get() == this) Instance.Reset();
}

void ConsumablesManager::ApplyServerRows() {
    const DataManager* save = DataManager::Instance.Get();
    // Having no server values is normal and not logged; the defaults stay in force.
    if (!save || !save->CheckHasConsumableItemsConfigsData()) return;
    const auto rows = save->GetConsumableItemsConfigs();
    if (!rows || rows->empty()) {
        engine::Log::Error("No consumable items configs found");
        return;
    }
    for (ConsumableItem& item : consumableItems) {
        // Matched by id, so the server may send its rows in any order. A kind whose row is missing
        // or empty keeps its defaults while the others still get theirs.
        const auto row = std::ranges::find(*rows, item.id, &ConsumableItemConfigData::id);
        if (row == rows->end() || row->values.empty()) {
            engine::Log::Error(kAnnouncements[static_cast<std::size_t>(item.id)].missingRowLog);
            continue;
        }
        item.SetDefaulValuesFromConfigs(*row);
    }
}

void ConsumablesManager::LoadStock() {
    _consumablesDatas.clear();
    if (const DataManager* save = DataManager::Instance.Get())
        if (const auto stored = save->LoadConsumables())
            for (const ConsumableData& record : *stored) {
                DataManager::Log("Consumable items is : [" + std::to_string(record.id) + "]" +
                                 std::to_string(record.n));
                // Each record gets its own shared object, which its item then binds to, so stock
                // changes reach this list without copying back.
                _consumablesDatas.push_back(std::make_shared<ConsumableData>(record));
            }
    for (ConsumableItem& item : consumableItems) {
        const auto record = std::ranges::find_if(
            _consumablesDatas, [&item](const auto& r) { return r->id == item.id; });
        // A kind without a record keeps its default Count and stays unlisted, which is how
        // CheckToUnlockedPopup later recognises it as not yet announced.
        if (record != _consumablesDatas.end()) item.InitData(*record, true);
    }
}

ConsumableItem* ConsumablesManager::Find(int consumableId) {
    if (consumableId < 0 || consumableId >= static_cast<int>(consumableItems.size()))
        return nullptr;
    return &consumableItems[static_cast<std::size_t>(consumableId)];
}

void ConsumablesManager::AddConsumableRefrenceData(const std::shared_ptr<ConsumableData>& record) {
    if (!record) {
        engine::Log::Error("ConsumableData is null");
        return;
    }
    // One record per id: a second one for a listed kind is dropped and the first stays.
    const bool listed = std::ranges::any_of(
        _consumablesDatas, [&record](const auto& r) { return r->id == record->id; });
    if (!listed) _consumablesDatas.push_back(record);
}

void ConsumablesManager::SaveDatas() {
    // Returning here leaves `_changed` set, so a later save still knows there is something to
    // write.
    if (!DataManager::Instance) return;
    std::vector<ConsumableData> stock;
    stock.reserve(_consumablesDatas.size());
    for (const auto& record : _consumablesDatas) stock.push_back(*record);
    DataManager::Instance->SaveConsumablesItems(stock);
    _changed = false;
}

// An unknown kind costs INT_MAX rather than 0, so it cannot pass as free. With unlock 10,
// amountOnFirstBuy 3, BasicPrice 5 and a price range of 4, a first pack of 10 costs 30 gems at 10
// switches, but 50 at 11.
int ConsumablesManager::GetPriceGemForBuyInPopup(int consumableId, int countOfBuy) const {
    if (consumableId < 0 || consumableId >= static_cast<int>(consumableItems.size()))
        return INT_MAX;
    const ConsumableItem& item = consumableItems[static_cast<std::size_t>(consumableId)];
    // The comparison is strict, so at exactly the unlock threshold the first-purchase price still
    // holds. It ends with the first purchase or the next mission switch, whichever comes first.
    const bool firstPriceOver = DataManager::HasData(FirstBuyFlag(consumableId)) ||
                                CurrentMissionSwitchs() > item.unLockAfterSwitch;
    const int unit = firstPriceOver ? item.PriceOnUserSwitchs() : item.amountOnFirstBuy;
    // In 64 bits: a large pack of a dear kind must not wrap into a small or negative price.
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{countOfBuy} * unit, 0, INT_MAX));
}

void ConsumablesManager::ConfirmToBuyInPopup(int consumableId, ResourceType resourceType,
                                             const std::function<void()>& onSuccesBuy) {
    ConsumableItem* item = Find(consumableId);
    GameManager* wallet = GameManager::Instance.Get();
    if (!item || !wallet) {
        engine::Log::Error("ConsumablesManager: no consumable " + std::to_string(consumableId) +
                           " to buy");
        return;
    }
    const int pack = item->CountOfBuyInPopup;
    // Worked out before the first-buy flag is set below; the other way round, the first pack would
    // be charged at the regular price.
    const int price = GetPriceGemForBuyInPopup(consumableId, pack);
    // When the gems are not taken, the flag, the stock and the callback are all left alone.
    if (!wallet->MineGem(price, nullptr, nullptr, "ConsumableBuy", item->name, true)) return;
    DataManager::SaveBoolData(FirstBuyFlag(consumableId), true);
    // Runs before the units are added, so a callback that reads the item's Count sees the old
    // stock.
    if (onSuccesBuy) onSuccesBuy();
    item->Add(pack, "BuyInGarage");
    // Paid for: on disk before anything else can end the run.
    wallet->SaveItems();
    // Only the flying icons depend on the menus; the purchase is complete without them.
    if (UIPopupManager::Instance && UIManager::Instance)
        UIPopupManager::Instance->ShowCollectResource(
            resourceType, pack, menu_points::WorldToScreen({}),
            UIManager::Instance->GetActiveResourceViewrPos(resourceType), kIconStartOffset);
}

void ConsumablesManager::CheckToUnlockedPopup() {
    for (ConsumableItem& item : consumableItems) {
        // The mere presence of a record counts, not its units. A kind used up to 0 is therefore
        // neither announced again nor given its start stock a second time.
        const bool announced = std::ranges::any_of(
            _consumablesDatas, [&item](const auto& r) { return r->id == item.id; });
        if (item.IsUnlocked() && !announced) Announce(item);
    }
}

void ConsumablesManager::Announce(ConsumableItem& item) {
    // The record joins the saved list and is saved now, so the start stock survives a kill and
    // the next check finds the kind announced.
    item.InitData(std::make_shared<ConsumableData>(ConsumableData{item.id, item.startCount}), true);
    // InitData above has set Count to the start stock and marked the record as listed, so a later
    // Add updates this record instead of making another.
    AddConsumableRefrenceData(item.data);
    SaveDatas();
    // The start stock is already granted at this point. Without a popup manager the kind just goes
    // without its dialog, and later checks skip it.
    if (!UIPopupManager::Instance) return;
    const Announcement& text = kAnnouncements[static_cast<std::size_t>(item.id)];
    // Looks the manager up again when called, since it may be gone by the time the dialog runs
    // this.
    const auto confetti = [] {
        if (UIPopupManager::Instance) UIPopupManager::Instance->ShowFallingConfettiParicle();
    };
    UIPopupManager::Instance->ShowDialogPublic(
        true, Texts::Get("consumable_unlocked_title"), Texts::Get(text.title),
        Texts::Get(text.info), text.icon, Texts::Get("ok"), "", nullptr, "", nullptr, nullptr,
        UIManager::MainMenus::Garage, confetti, false, false, TopCanvasMode::Hidden);
}
