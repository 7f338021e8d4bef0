// The content of one native ad and of one rewarded house ad. Images and videos are named by
// their remote asset ids; the house-ad loader fills in what it fetched.
#pragma once

#include <optional>
#include <string>

namespace Ads::Domain {

struct NativeAdCreative {
    NativeAdCreative() = default;
    NativeAdCreative(std::string campaignId, std::string title, std::string description,
                     std::string callToAction, std::string clickUrl, std::string deeplink,
                     std::optional<std::string> iconAssetId, std::optional<std::string> bannerAssetId,
                     std::optional<std::string> bannerVideoAssetId)
        : CampaignId(std::move(campaignId)), Title(std::move(title)),
          Description(std::move(description)), CallToAction(std::move(callToAction)),
          ClickUrl(std::move(clickUrl)), Deeplink(std::move(deeplink)),
          IconAssetId(std::move(iconAssetId)), BannerAssetId(std::move(bannerAssetId)),
          BannerVideoAssetId(std::move(bannerVideoAssetId)) {}

    std::string CampaignId;  ///< "" for network ads
    std::string Title;
    std::string Description;
    std::string CallToAction;
    std::string ClickUrl;
    std::string Deeplink;  ///< preferred over the click URL
    std::optional<std::string> IconAssetId;
    std::optional<std::string> BannerAssetId;
    std::optional<std::string> BannerVideoAssetId;
    /// The banner video's local file once the loader has it.
    std::optional<std::string> BannerVideoLocalPath;
};

struct RewardedAdCreative {
    RewardedAdCreative(std::string campaignId, std::string videoUrl,
                       std::optional<std::string> imageAssetId, std::string clickUrl,
                       int minWatchSeconds, int weight, std::optional<std::string> videoAssetId)
        : CampaignId(std::move(campaignId)), VideoAssetId(std::move(videoAssetId)),
          VideoUrl(std::move(videoUrl)), ImageAssetId(std::move(imageAssetId)),
          ClickUrl(std::move(clickUrl)), MinWatchSeconds(minWatchSeconds < 2 ? 1 : minWatchSeconds),
          Weight(weight < 2 ? 1 : weight) {}

    bool HasVideoAsset() const { return VideoAssetId && !VideoAssetId->empty(); }
    bool HasVideoUrl() const { return !VideoUrl.empty(); }
    bool HasVideo() const { return HasVideoAsset() || HasVideoUrl(); }
    bool HasImage() const { return ImageAssetId && !ImageAssetId->empty(); }

    std::string CampaignId;
    std::optional<std::string> VideoAssetId;
    std::string VideoUrl;
    std::optional<std::string> ImageAssetId;  ///< poster and end card
    std::string ClickUrl;
    int MinWatchSeconds;  ///< seconds before the close button shows
    int Weight;
};

}  // namespace Ads::Domain
