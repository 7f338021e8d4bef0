// The ad layer's shared ids: providers with their wire names, formats, the close states of a
// rewarded ad and the placement ids with their family rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ads::Domain {

enum class AdProviderId : std::int32_t { Tapsell = 0, Direct = 1, Adivery = 2 };

enum class AdFormat : std::int32_t { Native = 0, Rewarded = 1, Interstitial = 2, Banner = 3, AppOpen = 4 };

/// How a rewarded ad closed, as its provider reports it.
enum class RewardedCompletionState : std::int32_t { Rewarded = 0, Skipped = 1, Failed = 2, Unknown = 3 };

class AdProviderIdParser {
public:
    AdProviderIdParser() = delete;
    /// "direct", "adivery", and "tapsell" for every other value.
    static std::string_view ToWire(AdProviderId id);
    /// Trimmed and case-insensitive; on failure `id` is left at Tapsell.
    static bool TryParse(std::string_view value, AdProviderId& id);
};

/// The lower-case name events carry ("native", "rewarded", "interstitial", "banner", "appopen").
std::string_view AdFormatName(AdFormat format);
/// A format word of the policy or of a stored event: "rewarded", "interstitial", "banner",
/// "app_open" or "appopen"; every other word is Native.
AdFormat ParseAdFormatWord(std::string_view word);
/// The enumeration's own name ("Native", "Rewarded", ...), as diagnostic lines write it.
std::string_view AdFormatTitle(AdFormat format);
std::string_view AdProviderTitle(AdProviderId id);

/// Trimmed ASCII lower case, as every wire word of the ad policy is compared.
std::string LowerTrimmed(std::string_view text);

class AdPlacementIds {
public:
    AdPlacementIds() = delete;
    static constexpr std::string_view RewardedDefault = "rewarded_default";
    static constexpr std::string_view RewardedUpgrade = "rewarded_upgrade";
    static constexpr std::string_view RewardedStartGame = "rewarded_start_game";
    static constexpr std::string_view RewardedShop = "rewarded_shop";
    static constexpr std::string_view RewardedWheel = "rewarded_wheel";
    static constexpr std::string_view NativeMenu = "native_menu";
    static constexpr std::string_view NativeGarage = "native_garage";
    static constexpr std::string_view NativeShop = "native_shop";
    static constexpr std::string_view NativePopup = "native_popup";
    static constexpr std::string_view NativeDefault = "native_default";

    /// Case-sensitive prefix tests; the bare prefix belongs to its family.
    static bool IsRewardedPlacement(std::string_view id) { return id.starts_with("rewarded_"); }
    static bool IsNativePlacement(std::string_view id) { return id.starts_with("native_"); }
};

}  // namespace Ads::Domain
