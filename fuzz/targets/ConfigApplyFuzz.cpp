// Applying a reply's configuration, as a sync does, on a client booted once for the run.
#include "backend/AccountManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzTargets.h"

namespace {

AccountManager& BootedAccount() {
    static AccountManager& account = [&]() -> AccountManager& {
        auto& object = fuzz::Engine().CreateObject("GameManager");
        object.AddComponent<DataSaving::DataManager>();
        object.AddComponent<LevelsDataManagers>();
        auto& manager = object.AddComponent<AccountManager>();
        object.AddComponent<GameManager>();
        return manager;
    }();
    return account;
}

}  // namespace

void FuzzConfigApply(const std::uint8_t* data, std::size_t size) {
    AccountManager& account = BootedAccount();
    const ApiReplyObject reply = ApiReply::Parse(fuzz::Text(data, size));
    try {
        account.TryApplyPublicConfigsFromAbResponse(reply, false, "", true);
    } catch (const std::exception&) {
        // A sync logs this and goes on.
    }
}
