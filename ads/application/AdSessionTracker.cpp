/*
 * Keeps per-key cursors and impression counts, and picks strategy entries either from those
 * cursors or at random. Ratio, weighted and percentage picks share one method: each entry gets a
 * share, and a point below the total falls into one of them. The pickers return pointers into the
 * caller's list, so that list must outlive the result.
 */
#include "ads/application/AdSessionTracker.h"

#include <algorithm>

namespace Ads::Application {

using namespace Ads::Domain;

namespace {

/// The remainder in [0, n): a negative cursor from the server must not index before the list.
long long Wrap(long long value, long long n) { return ((value % n) + n) % n; }

/// The first entry at which the running sum of `share` exceeds x, else the last.
template <class Share>
const AdStrategyEntry* PickByShares(const AdSessionTracker::Entries& entries, long long x, Share share) {
    // With shares 2, 1 and 3, x of 0 or 1 gives the first entry, 2 the second and 3 to 5 the
    // third. An entry with share 0 never raises the sum and so is passed over.
    long long running = 0;
    for (const auto& entry : entries) {
        running += share(entry);
        if (running > x) return &entry;
    }
    return &entries.back();
}

// The floor of 1 gives an entry with a zero or negative count a turn, and keeps the total above 0
// for the modulo in Wrap.
long long CountShare(const AdStrategyEntry& e) { return std::max(1, e.Count); }
long long WeightShare(const AdStrategyEntry& e) { return std::max(1, e.Weight); }
// Here the floor is 0, so an entry can be switched off, and the total may be 0.
long long PercentShare(const AdStrategyEntry& e) { return std::max(0, e.Percentage); }

template <class Share>
long long Total(const AdSessionTracker::Entries& entries, Share share) {
    long long total = 0;
    for (const auto& entry : entries) total += share(entry);
    return total;
}

}  // namespace

// The distribution includes both bounds, hence total - 1.
long long UniformBelow(long long total, std::mt19937& rng) {
    return std::uniform_int_distribution<long long>(0, total - 1)(rng);
}

void AdSessionTracker::SeedFromConfig(const AdPlatformConfig* config) {
    if (!config) return;
    for (const auto& [key, server] : config->UserState)
        _states[key] = {server.RatioIndex, server.RotationIndex, server.DayImpressions, 0};
}

AdUserPlacementState& AdSessionTracker::GetOrCreate(const std::string& stateKey) { return _states[stateKey]; }

bool AdSessionTracker::IsCapped(const std::string& stateKey, const AdFrequencyCapConfig& cap) {
    const AdUserPlacementState& state = GetOrCreate(stateKey);
    // A limit of 0 or below means no limit. With PerDay at 3, the third recorded impression closes
    // the key.
    return (cap.PerSession > 0 && state.SessionImpressions >= cap.PerSession) ||
           (cap.PerDay > 0 && state.DayImpressions >= cap.PerDay);
}

void AdSessionTracker::RecordImpression(const std::string& stateKey) {
    AdUserPlacementState& state = GetOrCreate(stateKey);
    ++state.DayImpressions;
    ++state.SessionImpressions;
}

const AdStrategyEntry* AdSessionTracker::NextRatioEntry(const std::string& stateKey, const Entries& entries) {
    if (entries.empty()) return nullptr;
    const long long total = Total(entries, CountShare);
    AdUserPlacementState& state = GetOrCreate(stateKey);
    // The cursor is wrapped on reading too, because the list may have shrunk since: 5 with a total
    // of 3 becomes 2. With counts 2 and 1 the picks run first, first, second, and then start over.
    const long long r = Wrap(state.RatioIndex, total);
    state.RatioIndex = static_cast<int>(Wrap(r + 1, total));
    return PickByShares(entries, r, CountShare);
}

const AdStrategyEntry* AdSessionTracker::NextRotationEntry(const std::string& stateKey, const Entries& entries) {
    if (entries.empty()) return nullptr;
    const auto n = static_cast<long long>(entries.size());
    AdUserPlacementState& state = GetOrCreate(stateKey);
    const long long r = Wrap(state.RotationIndex, n);
    state.RotationIndex = static_cast<int>(Wrap(r + 1, n));
    return &entries[static_cast<std::size_t>(r)];
}

const AdStrategyEntry* AdSessionTracker::NextWeightedEntry(const Entries& entries, std::mt19937& rng) {
    if (entries.empty()) return nullptr;
    return PickByShares(entries, UniformBelow(Total(entries, WeightShare), rng), WeightShare);
}

const AdStrategyEntry* AdSessionTracker::NextPercentageEntry(const Entries& entries, std::mt19937& rng) {
    if (entries.empty()) return nullptr;
    const long long total = Total(entries, PercentShare);
    // With no positive percentage there is no range to draw from, so the first entry is taken.
    // Otherwise the shares are relative: 30 and 30 give each entry half.
    if (total == 0) return &entries.front();
    return PickByShares(entries, UniformBelow(total, rng), PercentShare);
}

}  // namespace Ads::Application
