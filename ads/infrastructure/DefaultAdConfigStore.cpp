/*
 * Holds the ad policy in force and answers questions about providers, placements and zones from
 * it. Replace swaps the whole policy and then raises ConfigChanged; the lookups read whatever
 * policy is current at that moment. They dereference _current without a null check, so the
 * constructor and Replace must both leave a config in it.
 */
#include "ads/infrastructure/DefaultAdConfigStore.h"

#include "engine/core/ModuleOnFirstUse.h"

namespace Ads::Infrastructure {

using namespace Ads::Domain;

DefaultAdConfigStore& DefaultAdConfigStore::Instance() {
    return engine::ModuleOnFirstUse<DefaultAdConfigStore>(engine::Engine::Current());
}

DefaultAdConfigStore::DefaultAdConfigStore() : _current(AdPlatformConfig::CreateLegacyDefault()) {}

void DefaultAdConfigStore::Replace(AdPlatformConfigPtr config) {
    if (!config) {
        _current = AdPlatformConfig::CreateLegacyDefault();
        _hasRemotePolicy = false;
    } else {
        _current = std::move(config);
        // A config whose version is 0 or less is put in force but does not count as a remote
        // policy, which changes how IsProviderEnabled treats unlisted providers.
        _hasRemotePolicy = _current->Version > 0;
    }
    // This second reference keeps the config alive for the listeners even if one of them calls
    // Replace during the event.
    const AdPlatformConfigPtr inForce = _current;
    ConfigChanged(*inForce);
}

bool DefaultAdConfigStore::IsProviderEnabled(AdProviderId providerId) const {
    const auto it = _current->Providers.find(std::string(AdProviderIdParser::ToWire(providerId)));
    if (it != _current->Providers.end()) return it->second.Enabled;
    // Under a remote policy an unlisted provider is off; without one, Tapsell and Adivery are on
    // by default.
    if (_hasRemotePolicy) return false;
    return providerId == AdProviderId::Tapsell || providerId == AdProviderId::Adivery;
}

// The pointer leads into the current config, so it must not be kept across a Replace.
const AdPlacementConfig* DefaultAdConfigStore::Find(std::string_view id) const {
    const auto it = _current->Placements.find(std::string(id));
    return it == _current->Placements.end() ? nullptr : &it->second;
}

const AdPlacementConfig* DefaultAdConfigStore::GetPlacement(std::string_view placementId) const {
    if (placementId.empty()) return nullptr;
    if (const auto* exact = Find(placementId)) return exact;
    // The inherited entry counts even when disabled: a hidden family entry hides its family.
    if (AdPlacementIds::IsRewardedPlacement(placementId)) return Find(AdPlacementIds::RewardedDefault);
    if (AdPlacementIds::IsNativePlacement(placementId)) {
        // Native placements try the menu entry before the general native default.
        if (const auto* menu = Find(AdPlacementIds::NativeMenu)) return menu;
        return Find(AdPlacementIds::NativeDefault);
    }
    return nullptr;
}

bool DefaultAdConfigStore::HasExplicitPlacement(std::string_view placementId) const {
    return !placementId.empty() && Find(placementId) != nullptr;
}

bool DefaultAdConfigStore::IsPlacementServeEnabled(std::string_view placementId) const {
    const auto* placement = GetPlacement(placementId);
    return placement && placement->Enabled;
}

// Gives placements that inherit an entry that entry's key, so they share one strategy state. A
// rewarded placement without its own entry uses the Id of the RewardedDefault entry, while one
// with its own entry keeps its own key.
std::string DefaultAdConfigStore::ResolveStrategyStateKey(std::string_view placementId) const {
    if (placementId.empty() || HasExplicitPlacement(placementId)) return std::string(placementId);
    if (const auto* placement = GetPlacement(placementId); placement && !placement->Id.empty())
        return placement->Id;
    // Reached when the family has no entry or its entry has an empty Id; the key then comes from
    // the family constants.
    if (AdPlacementIds::IsRewardedPlacement(placementId)) return std::string(AdPlacementIds::RewardedDefault);
    if (AdPlacementIds::IsNativePlacement(placementId))
        return std::string(HasExplicitPlacement(AdPlacementIds::NativeMenu) ? AdPlacementIds::NativeMenu
                                                                            : AdPlacementIds::NativeDefault);
    return std::string(placementId);
}

std::string DefaultAdConfigStore::ResolveZoneKey(AdProviderId providerId, std::string_view placementId) const {
    const bool native = AdPlacementIds::IsNativePlacement(placementId);
    const auto it = _current->Providers.find(std::string(AdProviderIdParser::ToWire(providerId)));
    if (it != _current->Providers.end()) {
        const auto& zones = it->second.Zones;
        auto zone = [&](std::string_view id) -> std::string {
            const auto z = zones.find(std::string(id));
            return z == zones.end() ? std::string() : z->second;
        };
        // An empty zone text counts as missing, so the search goes on to the family's zones.
        if (std::string exact = zone(placementId); !exact.empty()) return exact;
        if (native) {
            if (std::string menu = zone(AdPlacementIds::NativeMenu); !menu.empty()) return menu;
            if (std::string fallback = zone(AdPlacementIds::NativeDefault); !fallback.empty()) return fallback;
        } else if (AdPlacementIds::IsRewardedPlacement(placementId)) {
            if (std::string fallback = zone(AdPlacementIds::RewardedDefault); !fallback.empty()) return fallback;
        }
    }
    // Direct has no built-in network id to fall back on, so its answer may be empty.
    if (providerId == AdProviderId::Direct) return {};
    const BuiltInAdNetworkIds ids = BuiltInAdNetworkIds::FromSettings();
    if (providerId == AdProviderId::Adivery)
        return native ? ids.AdiveryNativePlacement : ids.AdiveryRewardedPlacement;
    // Providers other than Direct and Adivery get the Tapsell ids, and placements that are not
    // native get the rewarded one.
    return native ? ids.TapsellNativeZone : ids.TapsellRewardedZone;
}

}  // namespace Ads::Infrastructure
