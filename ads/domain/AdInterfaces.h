// The interfaces through which the orchestrator reaches the policy store, the ad providers,
// the event reporter and the reward granter. A provider answers every load with exactly one of
// its two callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/domain/AdCreatives.h"
#include "ads/domain/AdDecision.h"
#include "ads/domain/AdEventRecord.h"
#include "ads/domain/AdIds.h"
#include "ads/domain/AdPlatformConfig.h"
#include "ads/domain/AdRewards.h"

namespace engine {
class GameObject;
}

namespace Ads::Domain {

/// The five scene objects a native ad is rendered into; each may be none.
struct NativeAdViewTargets {
    engine::GameObject* IconImageHolder = nullptr;
    engine::GameObject* BannerImageHolder = nullptr;
    engine::GameObject* DescriptionTextHolder = nullptr;
    engine::GameObject* TitleTextHolder = nullptr;
    engine::GameObject* CtaButtonHolder = nullptr;
};

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual AdProviderId Id() const = 0;
};

class INativeAdShowCallbacks {
public:
    virtual ~INativeAdShowCallbacks() = default;
    virtual void OnImpression(const NativeAdCreative& creative) = 0;
    virtual void OnClick() = 0;
    virtual void OnFailed(const std::string& error) = 0;
};

class INativeAdProvider : public IAdProvider {
public:
    using LoadedCallback = std::function<void(const std::string& requestId, const NativeAdCreative&)>;
    using FailedCallback = std::function<void(const std::string& error)>;

    virtual void Request(const AdDecisionPtr& decision, LoadedCallback onLoaded, FailedCallback onFailed) = 0;
    virtual void Show(const std::string& requestId, const NativeAdViewTargets& targets,
                      std::shared_ptr<INativeAdShowCallbacks> callbacks) = 0;
    /// The click-through of a fill whose click the game recorded itself.
    virtual void RecordClick(const std::string& requestId) = 0;
    virtual void Destroy(const std::string& requestId) = 0;
};

class IRewardedAdProvider : public IAdProvider {
public:
    using LoadedCallback = std::function<void(const std::string& requestId)>;
    using FailedCallback = std::function<void(const std::string& error)>;

    struct ShowCallbacks {
        std::function<void()> onImpression;
        std::function<void()> onClick;
        /// Once, when the ad closes.
        std::function<void(RewardedCompletionState)> onClosed;
        /// Instead of showing.
        std::function<void(const std::string& message)> onShowFailed;
        /// The viewer earned the reward; a provider may also say so only through onClosed.
        std::function<void()> onRewarded;
    };

    virtual void Request(const AdDecisionPtr& decision, LoadedCallback onLoaded, FailedCallback onFailed) = 0;
    virtual void Show(const std::string& requestId, ShowCallbacks callbacks) = 0;
};

class IAdConfigStore {
public:
    virtual ~IAdConfigStore() = default;
    /// Never absent.
    virtual AdPlatformConfigPtr Current() const = 0;
    /// A policy from the server with a version above 0 is in force.
    virtual bool HasRemotePolicy() const = 0;
    virtual void Replace(AdPlatformConfigPtr config) = 0;
    virtual std::string ResolveZoneKey(AdProviderId providerId, std::string_view placementId) const = 0;
    virtual bool IsProviderEnabled(AdProviderId providerId) const = 0;
    /// The entry governing the id, explicit or inherited (also when disabled), or none.
    virtual const AdPlacementConfig* GetPlacement(std::string_view placementId) const = 0;
    virtual bool HasExplicitPlacement(std::string_view placementId) const = 0;
    virtual bool IsPlacementServeEnabled(std::string_view placementId) const = 0;
    /// Ids inheriting one entry share its key: its cursors, counts and caps.
    virtual std::string ResolveStrategyStateKey(std::string_view placementId) const = 0;
};

class IAdEventReporter {
public:
    virtual ~IAdEventReporter() = default;
    virtual void Report(const AdEventRecord& record) = 0;
};

class IAdRewardGranter {
public:
    virtual ~IAdRewardGranter() = default;
    virtual void Grant(const AdRewardPayload& payload, std::string_view source,
                       std::string_view sourceItemId) = 0;
};

}  // namespace Ads::Domain
