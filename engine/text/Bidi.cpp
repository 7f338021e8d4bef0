// Bidi runs through FriBidi's embedding levels, reordered by rule L2 of the bidi algorithm.
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <stdexcept>

namespace engine::text {
namespace {

std::vector<FriBidiChar> ToFriBidi(std::u32string_view text) {
    return std::vector<FriBidiChar>(text.begin(), text.end());
}

std::vector<FriBidiCharType> BidiTypes(const std::vector<FriBidiChar>& chars) {
    std::vector<FriBidiCharType> types(chars.size());
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
    return types;
}

struct LevelRun {
    BidiRun run;
    FriBidiLevel level;
};

}  // namespace

TextDirection ResolveDirection(std::u32string_view text, ParagraphDirection direction) {
    if (direction == ParagraphDirection::LeftToRight) return TextDirection::LeftToRight;
    if (direction == ParagraphDirection::RightToLeft) return TextDirection::RightToLeft;
    const auto types = BidiTypes(ToFriBidi(text));
    const FriBidiParType found =
        fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
    return found == FRIBIDI_PAR_RTL ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

BidiLine SplitBidiRuns(std::u32string_view line, TextDirection paragraph) {
    BidiLine result{paragraph, {}};
    if (line.empty()) return result;
    const auto chars = ToFriBidi(line);
    const auto n = static_cast<FriBidiStrIndex>(chars.size());
    const auto types = BidiTypes(chars);
    std::vector<FriBidiBracketType> brackets(chars.size());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(chars.size());
    FriBidiParType base =
        paragraph == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                            levels.data()) == 0)
        throw std::runtime_error("FriBidi could not resolve the line's directions");

    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (!runs.empty() && runs.back().level == levels[i]) {
            ++runs.back().run.length;
            continue;
        }
        const auto direction =
            (levels[i] & 1) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        runs.push_back({{i, 1, direction}, levels[i]});
    }
    // L2: from the highest level down to the lowest odd one, reverse every stretch of runs at
    // that level or above.
    FriBidiLevel highest = 0, lowestOdd = 255;
    for (const LevelRun& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->level < level) {
                ++it;
                continue;
            }
            auto end = std::find_if(it, runs.end(),
                                    [level](const LevelRun& r) { return r.level < level; });
            std::reverse(it, end);
            it = end;
        }
    }
    for (const LevelRun& r : runs) result.runs.push_back(r.run);
    return result;
}

}  // namespace engine::text
