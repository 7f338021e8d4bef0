// Admin grants: reading the reply piece, the popups and paying a confirmed grant.
#include "backend/AdminGrantSystem.h"

#include <algorithm>
#include <stdexcept>

#include "backend/ApiReply.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "engine/core/Log.h"
#include "menus/UIPopupManager.h"

using DataSaving::DataManager;

namespace {

constexpr std::string_view kSource = "Admin";
constexpr std::string_view kReason = "Admin grant";

// Only the id identifies a grant; two entries with different amounts but the same id count as one.
bool HasId(const std::vector<AdminGrantItemData>& grants, int id) {
    return std::any_of(grants.begin(), grants.end(),
                       [id](const AdminGrantItemData& grant) { return grant.id == id; });
}

// A missing key or null means 0, so {"g": 5} gives 5 for g and 0 for the other two. A value that
// is present but not a whole number throws, which ends the reading of the whole reply.
int AmountOf(const ApiJson& item, const char* key) {
    const ApiJson& amount = ApiReply::Node(item, key);
    return amount.is_null() ? 0 : ApiReply::RequireInt(amount);
}

}  // namespace

void AdminGrantSystem::Awake() {
    if (!instance) instance = this;
    // The applied list has to be loaded before a reply is read. Otherwise a grant already
    // confirmed here could enter the pending list again.
    loadDatas();
}

void AdminGrantSystem::OnEnable() {
    if (SceneLoader::Instance)
        mainMenuLoad_ = SceneLoader::Instance->onMainMenuLoad.Subscribe(
            [this] { CheckToShowAdminGrantPopups(); });
}

void AdminGrantSystem::OnDisable() { mainMenuLoad_.Reset(); }

void AdminGrantSystem::OnDestroy() {
    // The comparison keeps a second component from unregistering the first one when it is
    // destroyed.
    if (instance.Get() == this) instance.Reset();
}

void AdminGrantSystem::loadDatas() {
    const auto stored = DataManager::LoadCustomeArrayData<AdminGrantItemData>(
        ADMIN_GRANT_DATA_APPLIED_KEY, true);
    adminGrantItemDatasAppliedInLocal = stored.value_or(std::vector<AdminGrantItemData>{});
}

void AdminGrantSystem::saveDatas() {
    DataManager::SaveCustomeArrayData(adminGrantItemDatasAppliedInLocal,
                                      ADMIN_GRANT_DATA_APPLIED_KEY, true);
}

void AdminGrantSystem::SerializeResponseServerData(const nlohmann::ordered_json& adminGrantData) {
    // Both lists are collected in locals and put to use only after the loop, so an element that
    // throws halfway leaves the members and the stored list as they were.
    std::vector<AdminGrantItemData> pending;
    std::vector<int> appliedOnServer;
    // Anything but an array, such as null, skips the loop: the pending list becomes empty and the
    // applied list stays whole.
    if (adminGrantData.is_array()) {
        for (const ApiJson& element : adminGrantData) {
            AdminGrantItemData grant;
            grant.id = ApiReply::RequireInt(ApiReply::Node(element, "id"));
            grant.adminMessage = ApiReply::Text(ApiReply::Node(element, "message"));
            // The "items" value is normally JSON text inside a string and needs a second parse. A
            // plain object works too, because Text writes it out as JSON first.
            const ApiJson items = ApiReply::ParseInner(ApiReply::Text(ApiReply::Node(element, "items")));
            const ApiJson& item = ApiReply::Node(items, "item");
            if (!item.is_object()) throw std::invalid_argument("admin grant items without item");
            grant.g = AmountOf(item, "g");
            grant.c = AmountOf(item, "c");
            grant.m = AmountOf(item, "m");
            const std::string status = ApiReply::Text(ApiReply::Node(element, "status"));
            // Suppose grant 12 was confirmed here and the server still lists it as pending: it is
            // skipped and its id stays in the local list. Once a reply lists 12 as applied, the id
            // is dropped from that list and is no longer sent.
            if (status == "pending" && !HasId(adminGrantItemDatasAppliedInLocal, grant.id))
                pending.push_back(grant);
            else if (status == "applied")
                appliedOnServer.push_back(grant.id);
        }
    }
    adminGrantItemDatasPendig = std::move(pending);
    std::erase_if(adminGrantItemDatasAppliedInLocal, [&](const AdminGrantItemData& grant) {
        return std::count(appliedOnServer.begin(), appliedOnServer.end(), grant.id) > 0;
    });
    saveDatas();
}

// Grants 12 and 15 give "12,15,". With no grants the result is empty, and AddSyncFields then
// leaves the field out.
std::string AdminGrantSystem::GetAdminGrantItemsAppliedForSendServer() const {
    std::string ids;
    for (const AdminGrantItemData& grant : adminGrantItemDatasAppliedInLocal)
        ids += std::to_string(grant.id) + ",";
    return ids;
}

void AdminGrantSystem::CheckToShowAdminGrantPopups() {
    if (!UIPopupManager::Instance) return;
    for (const AdminGrantItemData& grant : adminGrantItemDatasPendig)
        UIPopupManager::Instance->ShowAdminGrantPopupMenu(
            grant.g, grant.c, grant.m, grant.adminMessage,
            [self = engine::Ref<AdminGrantSystem>(this), grant] {
                if (self) self->Apply(grant);
            });
}

bool AdminGrantSystem::IsPending(int id) const { return HasId(adminGrantItemDatasPendig, id); }

void AdminGrantSystem::Apply(const AdminGrantItemData& grant) {
    // A grant shown twice (two menu loads before a confirm) is paid by its first confirm only.
    if (!IsPending(grant.id)) return;
    if (GameManager* wallet = GameManager::Instance.Get()) {
        if (grant.g > 0) wallet->AddGemKeepingHudUntilCollect(grant.g, kSource, kReason);
        // The Mine calls get the amount as a positive number, so a grant of -30 gems becomes
        // MineGem(30). An amount of 0 matches neither line and leaves that currency alone.
        if (grant.g < 0) wallet->MineGem(-grant.g, nullptr, nullptr, kSource, kReason, true);
        if (grant.c > 0) wallet->AddCoinKeepingHudUntilCollect(grant.c, kSource, kReason);
        if (grant.c < 0) wallet->MineCoin(-grant.c, nullptr, nullptr, kSource, kReason, true);
        if (grant.m > 0) wallet->AddMoneyKeepingHudUntilCollect(grant.m, kSource, kReason);
        if (grant.m < 0) wallet->MineMoney(-grant.m, nullptr, nullptr, kSource, kReason);
    } else {
        engine::Log::Warning("AdminGrantSystem: no wallet; grant " + std::to_string(grant.id) +
                             " marked applied unpaid");
    }
    // The grant is stored as applied before the wallet items are saved, so a stop between the two
    // steps cannot make it pay a second time.
    SetItemToApplied(grant);
    if (GameManager::Instance) GameManager::Instance->SaveItems();
}

void AdminGrantSystem::SetItemToApplied(const AdminGrantItemData& adminGrantItemData) {
    adminGrantItemDatasAppliedInLocal.push_back(adminGrantItemData);
    // Every pending entry with this id is removed, so a grant the server listed twice is not
    // payable again.
    std::erase_if(adminGrantItemDatasPendig, [&](const AdminGrantItemData& grant) {
        return grant.id == adminGrantItemData.id;
    });
    saveDatas();
}
