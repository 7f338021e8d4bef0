// The ad facade, the only way the rest of the game reaches advertising. Declared only: just what
// other subsystems already call; the facade itself is built with the ad surfaces.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/domain/AdPlatformConfig.h"
#include "engine/core/Component.h"

/// The surfaces that show native ads.
enum class NativeAdReqFrom { MainMenu = 0, Garage = 1, Shop = 2, Popup = 3, Default = 4 };

/// The texts of one native ad.
struct NativeAdData {
    std::string Title;
    std::string Description;
    std::string CallToAction;
    /// True when the ad holds nothing to show.
    bool IsEmpty() const { return Title.empty() && Description.empty() && CallToAction.empty(); }
};

class KelAdsManager : public engine::Component {
public:
    static inline engine::Ref<KelAdsManager> Instance;

    /// What a rewarded ad is shown for.
    enum class RewardAdReqFrom { UpdateCar = 0, StartGame = 1, freeCoinShop = 2, WheelOfFourtune = 3 };

    bool canLog = false;

    /// True when the facade exists and its logging is on: native-ad lines reach the in-game log.
    static bool NvLogsEnabled() { return Instance && Instance->canLog; }

    /// True when a rewarded ad is ready to show.
    virtual bool isRewardAdLoad() const { return false; }
    /// Shows a rewarded ad; exactly one of the three actions runs (any may be empty): watched to
    /// the end, closed early, or failed to play.
    virtual void ShowRewardAd(RewardAdReqFrom /*from*/, std::function<void()> /*onWatched*/,
                              std::function<void()> /*onNotWatched*/,
                              std::function<void()> /*onProblem*/) {}
    /// Makes sure a native ad is loading for the surface's placement; the ad may arrive later.
    virtual void RequestNativeAd(NativeAdReqFrom /*from*/) {}
    /// The native ad held for the surface's placement, or none.
    virtual std::optional<NativeAdData> TryGetNativeAd(NativeAdReqFrom /*from*/) { return {}; }
    /// The preferred ready native ad, or none.
    virtual std::optional<NativeAdData> CurrentNativeAd() { return {}; }
    virtual void RecordNativeAdClick(NativeAdReqFrom /*from*/) {}
    /// Binds every registered native-ad place to the ad held for it, or clears it.
    virtual void RefreshVisibleNativePlaces() {}
    /// Hands a newly parsed ad policy to the facade's orchestrator.
    virtual void ApplyAdPlatformConfig(const Ads::Domain::AdPlatformConfigPtr& /*config*/) {}
};
