// Balances by resource type.
#include "menus/ResourceBalance.h"

#include "core/GameManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "garage/ConsumablesManager.h"

// Reads the current balance from the service that owns the resource. Only that one service has to
// exist, so nitro can be read while the wallet is absent. An empty result means the balance is
// unknown, whereas a balance of zero comes back as the value 0, so callers must test for presence
// and not for zero.
std::optional<int> ResourceBalance(ResourceType type) {
    const GameManager* wallet = GameManager::Instance.Get();
    const LevelsDataManagers* levels = LevelsDataManagers::Instance.Get();
    const ConsumablesManager* stock = ConsumablesManager::Instance.Get();
    switch (type) {
        case ResourceType::Coin:
            if (wallet) return wallet->Coins;
            break;
        case ResourceType::Gem:
            if (wallet) return wallet->Gems;
            break;
        case ResourceType::Money:
            if (wallet) return wallet->Money;
            break;
        case ResourceType::Switchs:
            if (levels) return levels->missionSwithchs;
            break;
        case ResourceType::AdventureRecord:
            if (levels) return levels->AdventureDistance;
            break;
        case ResourceType::Nitro:
            if (stock) return stock->Nitro().Count;
            break;
        case ResourceType::EmergencyFuel:
            if (stock) return stock->EmergencyFuel().Count;
            break;
        case ResourceType::RopeBarband:
            if (stock) return stock->RopeBar().Count;
            break;
    }
    // Reached when the owner is absent, and also for a type value that has no case above.
    return std::nullopt;
}
