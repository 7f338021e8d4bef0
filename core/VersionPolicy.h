// The version policy the server sends: which builds must update, which are offered an update,
// and the comparison of dot-separated versions it rests on. Plain logic, no engine.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

/// What a build's version asks for.
enum class updateNeedStatus { NeedNot = 0, NeedUpdate = 1, NeedForceUpdate = 2 };

namespace VersionPolicy {

/// Receives each diagnostic line of the policy as it is decided.
using LogLine = std::function<void(std::string_view)>;

/// Negative, 0 or positive as a is below, equal to or above b, or nothing when either is not a
/// version: after trimming, every part between the dots must be a whole number of 0 or more that
/// fits an int (a blank text fails). Missing parts count as 0, so 1.2 equals 1.2.0.
std::optional<int> CompareVersions(std::string_view a, std::string_view b);

/// The status of appVersion against the trimmed min and target; a comparison that fails forces
/// the update, and says which one failed.
updateNeedStatus GetUpdateStatus(std::string_view appVersion, std::string_view min,
                                 std::string_view target, const LogLine& log);

struct Decision {
    updateNeedStatus status;
    /// True when the status was computed from the build's entry; false when the config had no
    /// entry for the build (NeedNot) or could not be read (NeedForceUpdate).
    bool fromEntry;
};

/// The policy of a config text for the build with this store sign and version. A config that
/// cannot be read in any way forces the update; one without the sign lets the build in.
Decision Decide(std::string_view configText, std::string_view storeSign,
                std::string_view appVersion, const LogLine& log);

}  // namespace VersionPolicy
