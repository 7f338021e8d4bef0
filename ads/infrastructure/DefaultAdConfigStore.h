// The ad policy in force for the whole run: the built-in default until a sync brings a policy,
// with the inheritance rules that let unnamed placements follow their family's entry.
#pragma once

#include "ads/domain/AdInterfaces.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"

namespace Ads::Infrastructure {

class DefaultAdConfigStore : public Domain::IAdConfigStore, public engine::EngineModule {
public:
    /// The store of the running engine, made with the built-in default on first use.
    static DefaultAdConfigStore& Instance();

    DefaultAdConfigStore();

    Domain::AdPlatformConfigPtr Current() const override { return _current; }
    bool HasRemotePolicy() const override { return _hasRemotePolicy; }
    /// None puts a fresh built-in default in force.
    void Replace(Domain::AdPlatformConfigPtr config) override;
    std::string ResolveZoneKey(Domain::AdProviderId providerId, std::string_view placementId) const override;
    bool IsProviderEnabled(Domain::AdProviderId providerId) const override;
    const Domain::AdPlacementConfig* GetPlacement(std::string_view placementId) const override;
    bool HasExplicitPlacement(std::string_view placementId) const override;
    bool IsPlacementServeEnabled(std::string_view placementId) const override;
    std::string ResolveStrategyStateKey(std::string_view placementId) const override;

    engine::Event<const Domain::AdPlatformConfig&> ConfigChanged;

private:
    const Domain::AdPlacementConfig* Find(std::string_view id) const;

    Domain::AdPlatformConfigPtr _current;
    bool _hasRemotePolicy = false;
};

}  // namespace Ads::Infrastructure
