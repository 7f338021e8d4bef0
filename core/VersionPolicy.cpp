// The version policy and the version comparison.
#include "core/VersionPolicy.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <string>
#include <vector>

#include "engine/json/ParseLimits.h"
#include "engine/text/Trim.h"

namespace VersionPolicy {
namespace {

/// A part of digits only that fits an int; a sign, a blank or an overflow is no version part.
std::optional<int> ParsePart(std::string_view part) {
    // from_chars would accept a leading minus, so the first character must be a digit. The cast is
    // needed because isdigit is undefined for negative char values.
    if (part.empty() || !std::isdigit(static_cast<unsigned char>(part.front())))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Overflow sets the error, while "1a" parses as 1 and is caught only because end stops before
    // the "a".
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    text = engine::text::TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    std::vector<int> parts;
    // Each turn takes the text up to the next dot, or all of it when no dot is left. "1." leaves
    // an empty last part, which ParsePart refuses, as it does the gap in "1..2".
    while (true) {
        const std::size_t dot = text.find('.');
        const auto part = ParsePart(text.substr(0, dot));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

void Say(const LogLine& log, std::string_view line) {
    // Calling an empty std::function throws, so a caller may pass no log.
    if (log) log(line);
}

}  // namespace

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
    const auto left = ParseVersion(a);
    const auto right = ParseVersion(b);
    if (!left || !right) return std::nullopt;
    const std::size_t count = std::max(left->size(), right->size());
    // Parts compare as numbers from the left and the first difference decides, so 1.10 is above
    // 1.9. The shorter version is padded with zeros.
    for (std::size_t i = 0; i < count; ++i) {
        const int l = i < left->size() ? (*left)[i] : 0;
        const int r = i < right->size() ? (*right)[i] : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

updateNeedStatus GetUpdateStatus(std::string_view appVersion, std::string_view min,
                                 std::string_view target, const LogLine& log) {
    // The target is compared first, so a build at or above it needs nothing, whatever min holds.
    // With min 1.2 and target 2.0, version 1.5 is offered the update and 1.1 is forced.
    const auto toTarget = CompareVersions(appVersion, target);
    if (!toTarget) {
        Say(log, " Update : failed to compare with target version, forcing update");
        return updateNeedStatus::NeedForceUpdate;
    }
    if (*toTarget >= 0) return updateNeedStatus::NeedNot;
    const auto toMin = CompareVersions(appVersion, min);
    if (!toMin) {
        Say(log, " Update : failed to compare with min version, forcing update");
        return updateNeedStatus::NeedForceUpdate;
    }
    return *toMin < 0 ? updateNeedStatus::NeedForceUpdate : updateNeedStatus::NeedUpdate;
}

Decision Decide(std::string_view configText, std::string_view storeSign,
                std::string_view appVersion, const LogLine& log) {
    constexpr Decision kForce{updateNeedStatus::NeedForceUpdate, false};
    try {
        const nlohmann::json root = engine::json::ParseWithin(configText);
        if (!root.is_object()) {
            Say(log, " Update : invalid version config root, forcing update");
            return kForce;
        }
        const auto entry = root.find(std::string(storeSign));
        // A config that doesn't mention this store sign sets no rule for the build, unlike a
        // malformed one, which forces the update.
        if (entry == root.end()) return {updateNeedStatus::NeedNot, false};
        if (!entry->is_object()) {
            Say(log, " Update : invalid store version config, forcing update");
            return kForce;
        }
        // A missing field gives the empty default and is refused just below. A field of another
        // type, such as the number 2, makes value() throw and ends in the catch.
        const std::string min = entry->value("min", std::string());
        const std::string target = entry->value("target", std::string());
        if (engine::text::TrimBlanks(min).empty() || engine::text::TrimBlanks(target).empty()) {
            Say(log, " Update : missing min/target version, forcing update");
            return kForce;
        }
        // fromEntry is true here even when GetUpdateStatus forces the update because a version
        // could not be compared.
        return {GetUpdateStatus(appVersion, engine::text::TrimBlanks(min),
                                engine::text::TrimBlanks(target), log),
                true};
    } catch (const std::exception& e) {
        // Both malformed JSON and wrongly typed fields arrive here, so neither escapes to the
        // caller as an exception.
        Say(log, std::string(" Update : version config parse failed (") + e.what() +
                     "), forcing update");
        return kForce;
    }
}

}  // namespace VersionPolicy
