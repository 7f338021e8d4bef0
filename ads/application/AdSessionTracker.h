// The counters of each strategy state key for as long as the orchestrator lives: the ratio and
// rotation cursors and the impression counts the frequency caps test.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "ads/domain/AdPlatformConfig.h"

namespace Ads::Application {

class AdSessionTracker {
public:
    using Entries = std::vector<Domain::AdStrategyEntry>;

    /// Takes the server's cursors and day counts; session counts restart at 0. Keys the server
    /// does not list keep their state.
    void SeedFromConfig(const Domain::AdPlatformConfig* config);
    Domain::AdUserPlacementState& GetOrCreate(const std::string& stateKey);
    bool IsCapped(const std::string& stateKey, const Domain::AdFrequencyCapConfig& cap);
    void RecordImpression(const std::string& stateKey);

    /// Each picker gives none for an empty list. The stateful two advance their cursor on
    /// every pick; a cursor from the server below 0 is brought into range first.
    const Domain::AdStrategyEntry* NextRatioEntry(const std::string& stateKey, const Entries& entries);
    const Domain::AdStrategyEntry* NextRotationEntry(const std::string& stateKey, const Entries& entries);
    static const Domain::AdStrategyEntry* NextWeightedEntry(const Entries& entries, std::mt19937& rng);
    static const Domain::AdStrategyEntry* NextPercentageEntry(const Entries& entries, std::mt19937& rng);

private:
    std::map<std::string, Domain::AdUserPlacementState> _states;
};

/// A uniform integer in [0, total); total is above 0.
long long UniformBelow(long long total, std::mt19937& rng);

}  // namespace Ads::Application
