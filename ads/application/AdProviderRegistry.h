// The ad providers by id: one native and one rewarded provider per network at most.
#pragma once

#include <map>
#include <memory>

#include "ads/domain/AdInterfaces.h"

namespace Ads::Application {

class AdProviderRegistry {
public:
    /// Files the provider under its id, replacing an earlier one; none is ignored.
    void RegisterNative(std::shared_ptr<Domain::INativeAdProvider> provider) { File(_native, std::move(provider)); }
    void RegisterRewarded(std::shared_ptr<Domain::IRewardedAdProvider> provider) { File(_rewarded, std::move(provider)); }
    std::shared_ptr<Domain::INativeAdProvider> GetNative(Domain::AdProviderId id) const { return Find(_native, id); }
    std::shared_ptr<Domain::IRewardedAdProvider> GetRewarded(Domain::AdProviderId id) const { return Find(_rewarded, id); }

private:
    template <class P>
    using Map = std::map<Domain::AdProviderId, std::shared_ptr<P>>;

    template <class P>
    static void File(Map<P>& map, std::shared_ptr<P> provider) {
        if (provider) map[provider->Id()] = std::move(provider);
    }
    template <class P>
    static std::shared_ptr<P> Find(const Map<P>& map, Domain::AdProviderId id) {
        const auto it = map.find(id);
        return it == map.end() ? nullptr : it->second;
    }

    Map<Domain::INativeAdProvider> _native;
    Map<Domain::IRewardedAdProvider> _rewarded;
};

}  // namespace Ads::Application
