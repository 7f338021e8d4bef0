// Admin grants. Declared only with what the data sync sends and applies; built with the admin
// grant work.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"

class AdminGrantSystem : public engine::Component {
public:
    static inline engine::Ref<AdminGrantSystem> Instance;

    /// The applied grant ids as one text for "Applied_admin_grant_ides"; empty for none.
    virtual std::string GetAdminGrantItemsAppliedForSendServer() { return {}; }
    /// Takes the reply's "admin_grant_items" node.
    virtual void SerializeResponseServerData(const nlohmann::ordered_json& /*adminGrantItems*/) {}
};
