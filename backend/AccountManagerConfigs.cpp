// Applying the server configuration of a successful account reply: the A/B echo check, then
// every piece in its fixed order, each bad piece of the guarded steps skipped on its own.
#include <array>
#include <exception>
#include <stdexcept>

#include "ads/infrastructure/AdEventReporter.h"
#include "ads/infrastructure/SyncAdConfigParser.h"
#include "backend/AbTestManagment.h"
#include "backend/AccountManager.h"
#include "backend/AdminGrantSystem.h"
#include "backend/PlayerHistoryLog.h"
#include "backend/RemoteAssetManager.h"
#include "backend/SecretRedaction.h"
#include "core/DebugCanvas.h"
#include "core/GameManager.h"
#include "core/StoreIdentity.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "events/RealRewardManager.h"
#include "events/RewardManager.h"
#include "garage/Shop.h"

using AB_TestSystem::AbTestManagment;
using DataSaving::DataManager;

namespace {

/// One "other_configs" entry: its name key and the saver of its JSON text or of its integer.
struct OtherConfigStep {
    // Looked up as a part of an entry's "name", and used as the label of the step's guard.
    std::string_view nameKey;
    // Each row sets one of the two savers. ApplyOtherConfigs tests saveJson and otherwise calls
    // saveInt without a test, so a row with both null would call a null member pointer.
    void (DataManager::*saveJson)(std::string_view);
    void (DataManager::*saveInt)(int);
};

// The steps run in table order. The size is written out: one row fewer would leave an empty entry
// with two null savers, one row more does not compile. The keys must match the server's spelling,
// "car_open_switchs" included.
constexpr std::array<OtherConfigStep, 15> kOtherConfigSteps{{
    {"car_amounts", &DataManager::SaveCarAmountWithJsonArrayString, nullptr},
    {"wheel_rings_basic_amounts", &DataManager::SaveWheelRingAmountConfigWithJsonArrayString,
     nullptr},
    {"car_values", &DataManager::SaveCarVariablesConfigsWithJsonArrayString, nullptr},
    {"car_open_switchs", &DataManager::SaveCarNeedSwitchOpenJsonArrayString, nullptr},
    {"adventure_open_switch", nullptr, &DataManager::SaveAdventureOpenSwitchConfig},
    {"mission_rewards_and_rents", &DataManager::SaveMissionRewardAndRentConfig, nullptr},
    {"adventure_coin_boxes", &DataManager::SaveAdventureCoinBoxConfig, nullptr},
    {"wof_items", &DataManager::SaveWOF_ItemsConfigsWithJsonArrayString, nullptr},
    {"car_colors", &DataManager::SaveCarColorsConfigsArrayString, nullptr},
    {"consumable_items", &DataManager::SaveConsumableItemsConfigsArrayString, nullptr},
    {"adventure_distance_need_open", &DataManager::SaveAdventureOpenDistanceConfigsArrayString,
     nullptr},
    {"drivers_amount", &DataManager::SaveDriverGemAmountsConfigsArrayString, nullptr},
    {"time_of_cool_down_wof", nullptr, &DataManager::SaveTimeOfCoolDownWOFConfig},
    {"time_of_cool_down_ad_item_shop", nullptr, &DataManager::SaveTimeOfCoolShopAdItemConfig},
    {"event_open_switch", nullptr, &DataManager::SaveEventOpenSwitchNeedConfig},
}};
/// The one optional entry: missing, it keeps the cached or default value.
constexpr std::string_view kGemAmountForRename = "gem_amount_for_rename";

// Throws instead of returning null, so a guarded step fails before it can save. ApplyShopCatalogue
// calls it with no guard of its own, so there the exception goes on to the caller.
DataManager& SaveLayer() {
    if (!DataManager::Instance) throw std::runtime_error("no save layer");
    return *DataManager::Instance;
}

// A wrong type or a missing index gives a shared null, so calls can be chained without checks. The
// reference otherwise points into the array and must not outlive it.
const ApiJson& Element(const ApiJson& array, std::size_t index) {
    static const ApiJson null;
    return array.is_array() && index < array.size() ? array[index] : null;
}

std::string Replaced(std::string pattern, std::string_view marker, std::string_view value) {
    // Fills in the first occurrence alone; a missing marker leaves the pattern as it was. "Set
    // shop to {0}" with the value "1" becomes "Set shop to 1".
    if (const auto at = pattern.find(marker); at != std::string::npos)
        pattern.replace(at, marker.size(), value);
    return pattern;
}

}  // namespace

// --- The A/B echo check ------------------------------------------------------------------------

std::optional<std::string> AccountManager::ReadAppliedAbTestGroup(const ApiJson& reply) {
    const ApiJson& group = ApiReply::Node(reply, "applied_ab_test_group");
    // Keeps "no group" apart from an empty group: if the group sent was "", an echoed "" matches
    // it but a missing one does not.
    if (group.is_null()) return std::nullopt;
    return ApiReply::Text(group);
}

void AccountManager::NotifyAbTestConfigApplied(std::string_view groupSent) {
    // Without a ready A/B manager the notice is dropped, not queued.
    if (AbTestManagment::Instance && AbTestManagment::Instance->IsReady())
        AbTestManagment::Instance->NotifyBackendConfigApplied(groupSent);
}

// Returns true once the configuration has been applied. The gates run in order: a reply exists,
// the A/B manager accepts it, and the server's echo agrees with what was sent.
bool AccountManager::TryApplyPublicConfigsFromAbResponse(const ApiReplyObject& reply,
                                                         bool fieldSent, std::string_view groupSent,
                                                         bool applyMoney) {
    if (!reply) return false;
    // Without an A/B manager this gate is passed over, and the echo rules below decide alone.
    if (AbTestManagment::Instance &&
        !AbTestManagment::Instance->CanApplyBackendConfigs(fieldSent, groupSent)) {
        engine::Log::Info(
            "AB: skip config apply — response is stale vs this session's GA assignment");
        return false;
    }
    // No group was sent, so there is no echo to compare and no group to notify about.
    if (!fieldSent) {
        SetPublicConfigsfromResponceResult(*reply, applyMoney);
        return true;
    }
    const ApiJson& resolved = ApiReply::Node(*reply, "ab_test_group_resolved");
    // Needs a JSON true; the text "true" or the number 1 counts as unresolved.
    if (resolved.is_boolean() && resolved.get<bool>()) {
        const std::optional<std::string> echoed = ReadAppliedAbTestGroup(*reply);
        // Sent "B" and echoed "A" means the configuration belongs to another group, so nothing is
        // applied. A missing echo equals no group, not even an empty one.
        if (echoed && *echoed == groupSent) {
            SetPublicConfigsfromResponceResult(*reply, applyMoney);
            // Comes after the apply, so an exception thrown there leaves the group unconfirmed.
            NotifyAbTestConfigApplied(groupSent);
            return true;
        }
        engine::Log::Info("AB: skip config apply — applied_ab_test_group [" + echoed.value_or("") +
                          "] != sent [" + std::string(groupSent) + "]");
        return false;
    }
    engine::Log::Info("AB: skip config apply — ab_test_group_resolved is false");
    return false;
}

// --- The pieces, in order ----------------------------------------------------------------------

void AccountManager::SetPublicConfigsfromResponceResult(const ApiJson& reply, bool applyMoney) {
    // The sequence has no guard of its own. A piece that lets an exception out ends it: the pieces
    // before stay applied, those after are not reached.
    SetUserPublicProfileFromResponse(reply);
    ApplyVersionPolicy(reply);
    ApplyShopCatalogue(reply);
    ApplyShopEnabling(reply);
    ApplyOtherConfigs(reply);
    if (ApiReply::Has(reply, "admin_grant_items") && AdminGrantSystem::instance)
        AdminGrantSystem::instance->SerializeResponseServerData(
            ApiReply::Node(reply, "admin_grant_items"));
    ApplyEventPieces(reply);
    ApplyAssets(reply);
    // Must come before the ad policy, which takes the returned time; 0 stands for a reply without
    // "server_time".
    const std::int64_t serverTime = ApplyServerTime(reply);
    ApplyAdPolicy(reply, serverTime);
    ApplyMoney(reply, applyMoney);
    if (ApiReply::Has(reply, "user_account_status"))
        SetUserAccountStatus(ApiReply::Text(ApiReply::Node(reply, "user_account_status")));
    // Follows ApplyAssets, so this reply's manifest and placements are already handed over when
    // the collection starts.
    RemoteAssetManager::Instance().GarbageCollectAfterSuccessfulConfigSync(reply);
    // Runs whether or not an ad policy was installed; ApplyAdPolicy flushes the history as well,
    // but just after a successful parse.
    if (PlayerHistoryLog::Instance) PlayerHistoryLog::Instance->Flush();
}

void AccountManager::ApplyVersionPolicy(const ApiJson& reply) {
    // The second spelling is read when the first is absent. With neither, the stored policy stays
    // untouched.
    const char* key = ApiReply::Has(reply, "apk_versions")  ? "apk_versions"
                      : ApiReply::Has(reply, "apk_vesions") ? "apk_vesions"
                                                            : nullptr;
    if (!key) return;
    const std::string policy = ApiReply::Node(reply, key).dump();
    // What the root object's start-up version check reads; without a root object it is only
    // stored, for the next boot.
    if (GameManager::Instance)
        GameManager::Instance->setGameVersionSetting(policy);
    else
        DataManager::SaveStringData(GameManager::VERSION_SETTING_IN_KEY, policy, false);
}

void AccountManager::ApplyShopCatalogue(const ApiJson& reply) {
    if (!ApiReply::Has(reply, "shop_configs")) return;
    // The position decides the meaning: element 0 holds the catalogue, element 1 the enabling
    // rules read by ApplyShopEnabling. Reordering the array would swap them.
    const ApiJson& data = ApiReply::Node(Element(ApiReply::Node(reply, "shop_configs"), 0), "data");
    const std::string catalogue = NormalizeApiJsonString(data);
    // An entry without a catalogue keeps the cached one.
    if (catalogue.empty()) return;
    // The refresh takes no argument, so the catalogue reaches the shop through the save layer.
    // Refreshing first would show the old one.
    SaveLayer().SaveShopItems(catalogue);
    if (Shop::Instance) Shop::Instance->RefreshShopItemsFromSavedConfigs();
}

void AccountManager::ApplyShopEnabling(const ApiJson& reply) {
    if (!ApiReply::Has(reply, "shop_configs")) return;
    // One guard covers the whole loop. If the second of three entries throws, the first stays
    // saved and the third is not looked at.
    try {
        const ApiJson& data =
            ApiReply::Node(Element(ApiReply::Node(reply, "shop_configs"), 1), "data");
        // Must stay a named local, because the items and entries below are references into it.
        const ApiJson enabling = ApiReply::ParseInner(NormalizeApiJsonString(data));
        const ApiJson& items = ApiReply::Node(enabling, "Items");
        if (!items.is_array()) return;
        for (const ApiJson& entry : items) {
            const std::string version = ApiReply::Text(ApiReply::Node(entry, "v"));
            const std::string store = ApiReply::Text(ApiReply::Node(entry, "s"));
            // Read before the version and store are compared, so a bad value in an entry meant for
            // another store also ends the loop.
            const int enable = ApiReply::RequireInt(ApiReply::Node(entry, "enable"));
            Log(Replaced(Replaced(Replaced("ShopEnableConfig: version={0}, store={1}, enable={2}",
                                           "{0}", version),
                                  "{1}", store),
                         "{2}", std::to_string(enable)));
            // The version must match exactly, the store by its first character alone: with a sign
            // starting with "x", both "x" and "xyz" pass. The empty test must come before front(),
            // which is undefined on an empty string; StoreSign must not be empty either.
            if (version != versionApk || store.empty() ||
                store.front() != StoreIdentity::StoreSign.front())
                continue;
            // Saved before the shop checks itself, since that check is given no values. Several
            // matching entries are each saved and checked in turn.
            SaveLayer().SaveShopEnableSystem(
                {version, store.substr(0, 1), enable,
                 ApiReply::Text(ApiReply::Node(entry, "priority_enabling"))});
            if (Shop::Instance) Shop::Instance->CheckForEnablingShop();
            Log(Replaced("Set shop to {0}", "{0}", std::to_string(enable)));
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error on serilize enable shop system json. ") + e.what());
    }
}

void AccountManager::ApplyOtherConfigs(const ApiJson& reply) {
    // The outer guard covers the shared root, the inner ones a single step each. If
    // "other_configs" is not an array, each table step fails by itself in the lookup, while the
    // rename step just logs that its entry is absent.
    DataManager::SafeParsingInTryCatchMode("other_configs_root", [&] {
        const ApiJson& entries = ApiReply::Node(reply, "other_configs");
        for (const OtherConfigStep& step : kOtherConfigSteps) {
            // A guard per step, so a missing "car_colors" does not keep "consumable_items" from
            // being saved.
            DataManager::SafeParsingInTryCatchMode(step.nameKey, [&] {
                if (step.saveJson) {
                    // The text is serialized again from parsed JSON, so broken JSON throws before
                    // the saver is called and the former value stays.
                    const std::string text = ParseOtherConfigData(entries, step.nameKey).dump();
                    (SaveLayer().*step.saveJson)(text);
                } else {
                    // The data goes straight to RequireInt, without the inner parsing and null
                    // check of the JSON steps.
                    const int value =
                        ApiReply::RequireInt(GetOtherConfigData(entries, step.nameKey));
                    (SaveLayer().*step.saveInt)(value);
                }
            });
        }
        DataManager::SafeParsingInTryCatchMode(kGemAmountForRename, [&] {
            // Uses the lookup that returns null instead of throwing, so absence is a normal case
            // here. An entry that is present with unusable data still ends in the guard.
            const ApiJson* entry = TryFindOtherConfigByName(entries, kGemAmountForRename);
            if (!entry) {
                Log("gem_amount_for_rename not in other_configs, using cached/default");
                return;
            }
            SaveLayer().SaveGemAmountForRenameConfig(
                ApiReply::RequireInt(ApiReply::Node(*entry, "data")));
        });
    });
}

void AccountManager::ApplyEventPieces(const ApiJson& reply) {
    if (ApiReply::Has(reply, "reward_items") && RewardManager::Instance) {
        const ApiJson& rewards = ApiReply::Node(reply, "reward_items");
        // The items must be loaded before the pending ones are shown, or this reply's rewards
        // would be left out.
        RewardManager::Instance->DeserializeVirtualRewardItems(rewards);
        RewardManager::Instance->TryShowPendingVirtualRewardsAfterSync();
        Log("reward_items received: " + RedactSecrets(rewards.dump()));
    }
    if (ApiReply::Has(reply, "real_reward_items") && RealRewardManager::Instance) {
        const ApiJson& prizes = ApiReply::Node(reply, "real_reward_items");
        RealRewardManager::Instance->Deserialize(prizes);
        Log("real_reward_items received: " + RedactSecrets(prizes.dump()));
    }
    if (ApiReply::Has(reply, "visible_events")) {
        const ApiJson& first = Element(ApiReply::Node(reply, "visible_events"), 0);
        // Keeps element 0 alone, as JSON text. An empty array clears the former value, while a
        // reply without "visible_events" leaves it as it was.
        LastVisibleEventsJson =
            first.is_null() ? std::nullopt : std::optional<std::string>(first.dump());
    }
}

void AccountManager::ApplyAssets(const ApiJson& reply) {
    if (ApiReply::Has(reply, "assets")) {
        const ApiJson& assets = ApiReply::Node(reply, "assets");
        // -1 marks "assets" that is not an array, as against 0 for an empty one. The merge is
        // called in both cases.
        const long long count = assets.is_array() ? static_cast<long long>(assets.size()) : -1;
        DebugCanvas::AddTxt("assets[] merge count=" + std::to_string(count));
        RemoteAssetManager::Instance().MergeManifest(assets);
    } else {
        DebugCanvas::AddTxt("assets[] MISSING in config response");
    }
    // Runs even without "assets", because it is given the whole reply; it comes after the merge so
    // that new assets are in the manifest first.
    RemoteAssetManager::Instance().ApplyAssetPlacementsFromResponse(reply);
}

std::int64_t AccountManager::ApplyServerTime(const ApiJson& reply) {
    if (!ApiReply::Has(reply, "server_time")) return 0;
    const std::int64_t serverTime = ApiReply::Int64(ApiReply::Node(reply, "server_time"));
    // Without a time manager the value is still returned, so the ad policy gets it either way.
    if (TimeManager::Instance) TimeManager::Instance->SetServerTime(serverTime);
    return serverTime;
}

void AccountManager::ApplyAdPolicy(const ApiJson& reply, std::int64_t serverTime) {
    if (!ApiReply::Has(reply, "ad_configs")) {
        DebugCanvas::AddTxt(
            "ad_configs MISSING in sync — Direct ads disabled, legacy Tapsell only");
        return;
    }
    try {
        // The result is used without a null check, so the parser has to return a policy or throw.
        const auto policy = Ads::Infrastructure::SyncAdConfigParser::ParseAndInstall(
            ApiReply::Node(reply, "ad_configs"), ApiReply::Node(reply, "user_ad_state"),
            ApiReply::Node(reply, "user_ad_campaign_state"), serverTime);
        const std::string version = std::to_string(policy->Version);
        Log("ad_configs applied version=" + version);
        DebugCanvas::AddTxt("ad_configs OK version=" + version + " remotePolicy=true placements=" +
                            std::to_string(policy->Placements.size()) +
                            " rwPools=" + std::to_string(policy->RewardedCampaignPools.size()) +
                            " nvPools=" + std::to_string(policy->NativeCampaignPools.size()));
        // Reached after a successful install; a parse failure jumps to the handler and skips both
        // flushes.
        Ads::Infrastructure::AdEventReporter::Instance().Flush();
        if (PlayerHistoryLog::Instance) PlayerHistoryLog::Instance->Flush();
    } catch (const std::exception& e) {
        // The exception stops here, so a bad ad policy does not hold back the money and the
        // account status that follow.
        engine::Log::Error(std::string("Error parsing ad_configs: ") + e.what());
        DebugCanvas::AddTxt(std::string("ad_configs PARSE FAIL: ") + e.what());
    }
}

void AccountManager::ApplyMoney(const ApiJson& reply, bool applyMoney) {
    if (!applyMoney || !ApiReply::Has(reply, "user_money") || !GameManager::Instance) return;
    GameManager& root = *GameManager::Instance;
    const std::int64_t money = ApiReply::Int64(ApiReply::Node(reply, "user_money"));
    // The balance is an int. A value of 3000000000 exceeds 2147483647 and is refused, as a plain
    // cast would turn it into a different amount.
    if (!std::in_range<int>(money)) {
        engine::Log::Error("user_money is out of range; the local money is kept");
        return;
    }
    // Coins and gems are passed back with their current values, so the money alone is taken from
    // the server.
    root.SetBalancesFromServer(root.Coins, root.Gems, static_cast<int>(money), true, "Sync",
                               "user_money");
}

// --- The other-config lookup -------------------------------------------------------------------

const ApiJson* AccountManager::TryFindOtherConfigByName(const ApiJson& entries,
                                                        std::string_view nameKey) {
    if (!entries.is_array()) return nullptr;
    for (const ApiJson& entry : entries) {
        const std::string name = ApiReply::Text(ApiReply::Node(entry, "name"));
        // The key may be any part of the name and the first match wins: for "car_colors", an entry
        // "car_colors_old" placed before "car_colors" would be taken. A new key must therefore not
        // be contained in another entry's name. The pointer is into the entries and lasts as long
        // as they do.
        if (!name.empty() && name.find(nameKey) != std::string::npos) return &entry;
    }
    return nullptr;
}

const ApiJson& AccountManager::FindOtherConfigByName(const ApiJson& entries,
                                                     std::string_view nameKey) {
    const ApiJson* entry = TryFindOtherConfigByName(entries, nameKey);
    // Turns absence into an exception naming the key, which the step's guard can deal with.
    if (!entry)
        throw std::runtime_error(std::string(nameKey) +
                                 " config not found by name in other_configs");
    return *entry;
}

const ApiJson& AccountManager::GetOtherConfigData(const ApiJson& entries,
                                                  std::string_view nameKey) {
    // May be a null node when the entry has no "data"; the caller has to check.
    return ApiReply::Node(FindOtherConfigByName(entries, nameKey), "data");
}

ApiJson AccountManager::ParseOtherConfigData(const ApiJson& entries, std::string_view nameKey) {
    const ApiJson& data = GetOtherConfigData(entries, nameKey);
    // Without this check the step would save the text "null" over the stored value.
    if (data.is_null()) throw std::runtime_error("data is missing");
    // The data may come as JSON or as a string holding JSON: both [1,2] and "[1,2]" give the same
    // array. Returned by value, since the parsed string is a new document with no owner in the
    // reply.
    return data.is_string() ? ApiReply::ParseInner(data.get<std::string>()) : data;
}
