// Admin grants: coins, gems and money the server's administrator gives or takes away. Grants the
// server lists as pending show as popups when the main menu loads; confirming one pays it through
// the wallet once and keeps its id, sent back with every sync until the server lists it as
// applied. The component sits on the root object, so it is there for every sync reply and every
// main-menu load.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/json/Record.h"

/// One grant as the server sends it; amounts below 0 take away.
struct AdminGrantItemData {
    int id = 0;
    std::string adminMessage;
    int c = 0;  ///< coins
    int g = 0;  ///< gems
    int m = 0;  ///< money
};
JADDE_RECORD(AdminGrantItemData, id, adminMessage, c, g, m)

class AdminGrantSystem : public engine::Component {
public:
    static inline engine::Ref<AdminGrantSystem> instance;

    /// Storage key (also the cipher's item key) of the grants applied on this device.
    static constexpr std::string_view ADMIN_GRANT_DATA_APPLIED_KEY = "Vh8$eC3(rP7!gA2n";

    /// Grants to show, from the last reply; never stored.
    std::vector<AdminGrantItemData> adminGrantItemDatasPendig;
    /// Grants confirmed here that no reply has listed as applied yet; stored.
    std::vector<AdminGrantItemData> adminGrantItemDatasAppliedInLocal;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Takes a sync reply's "admin_grant_items": rebuilds the pending list (leaving out what
    /// this device already applied, however late the server is to hear of it) and forgets the
    /// local ids the server lists as applied. Throws, changing nothing, on an element whose
    /// "items" text holds no "item".
    virtual void SerializeResponseServerData(const nlohmann::ordered_json& adminGrantData);
    /// The applied ids for "Applied_admin_grant_ides": each in decimal followed by a comma.
    virtual std::string GetAdminGrantItemsAppliedForSendServer() const;
    /// One popup per pending grant, queued on the home screen.
    void CheckToShowAdminGrantPopups();
    /// Moves a grant from pending to applied and stores the applied list.
    void SetItemToApplied(const AdminGrantItemData& adminGrantItemData);

private:
    /// Pays a confirmed grant once through the wallet and marks it applied.
    void Apply(const AdminGrantItemData& grant);
    bool IsPending(int id) const;
    void loadDatas();
    void saveDatas();

    engine::Subscription mainMenuLoad_;
};
