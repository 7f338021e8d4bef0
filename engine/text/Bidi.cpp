// Bidi runs through FriBidi's embedding levels, reordered by rule L2 of the bidi algorithm.
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine::text {
namespace {

// Splits a line into runs of one direction and puts the runs in the order they appear from left to
// right. ResolveDirection settles the paragraph direction, which SplitBidiRuns needs as the base
// for its levels; neighbours of equal level form a run, and the levels then decide the order. Runs
// keep their positions in the original line, so only their sequence changes. PairReversedBrackets
// stands apart: it edits text in place, looking at bracket order alone.
std::vector<FriBidiChar> ToFriBidi(std::u32string_view text) {
    return std::vector<FriBidiChar>(text.begin(), text.end());
}

std::vector<FriBidiCharType> BidiTypes(const std::vector<FriBidiChar>& chars) {
    std::vector<FriBidiCharType> types(chars.size());
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
    return types;
}

// The level is needed only while reordering and is dropped from the result.
struct LevelRun {
    BidiRun run;
    FriBidiLevel level;
};

struct BracketPair {
    char32_t opening;
    char32_t closing;
};
constexpr BracketPair kBrackets[] = {{U'(', U')'}, {U'[', U']'}, {U'{', U'}'}};

// Swaps unmatched brackets that face away from each other and leaves matched pairs alone: "a) b
// (c" becomes "a( b )c", while "(a)" stays as it is.
void PairReversed(std::u32string& text, BracketPair pair) {
    std::vector<std::size_t> openers, strayClosers, strayOpeners;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == pair.opening) {
            openers.push_back(i);
        } else if (text[i] == pair.closing) {
            if (openers.empty()) {
                strayClosers.push_back(i);
            } else {
                openers.pop_back();
            }
        }
    }
    // Openers never closed remain on the stack in ascending order, as the stray closers are, so
    // one forward index serves the whole pairing. In "))((" index 0 pairs with 2 and 1 with 3,
    // giving "(())".
    strayOpeners = std::move(openers);
    // Each stray closer takes the first stray opener after it.
    std::size_t next = 0;
    for (const std::size_t closer : strayClosers) {
        while (next < strayOpeners.size() && strayOpeners[next] < closer) ++next;
        // Closers left without a partner stay unchanged: "))(" becomes "())".
        if (next == strayOpeners.size()) break;
        text[closer] = pair.opening;
        text[strayOpeners[next++]] = pair.closing;
    }
}

}  // namespace

void PairReversedBrackets(std::u32string& text) {
    for (const BracketPair& pair : kBrackets) PairReversed(text, pair);
}

TextDirection ResolveDirection(std::u32string_view text, ParagraphDirection direction) {
    if (direction == ParagraphDirection::LeftToRight) return TextDirection::LeftToRight;
    if (direction == ParagraphDirection::RightToLeft) return TextDirection::RightToLeft;
    const auto types = BidiTypes(ToFriBidi(text));
    const FriBidiParType found =
        fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
    // Text with no strong character, such as digits alone, has no direction of its own and falls
    // back to left to right.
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
    // The return value is the highest level plus one, so zero can only mean failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                            levels.data()) == 0)
        throw std::runtime_error("FriBidi could not resolve the line's directions");

    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Levels are compared, not directions: 0 and 2 both read left to right but must stay
        // separate runs for the reordering.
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
    // FriBidiLevel is a signed char: the bounds are kept as ints.
    int highest = 0, lowestOdd = std::numeric_limits<int>::max();
    for (const LevelRun& r : runs) {
        highest = std::max(highest, static_cast<int>(r.level));
        if (r.level & 1) lowestOdd = std::min(lowestOdd, static_cast<int>(r.level));
    }
    // With runs A B C D E at levels 0 1 2 1 0, level 2 reverses C alone and level 1 turns B C D
    // into D C B, giving A D C B E. Without an odd level the loop never starts and the order
    // stands.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->level < level) {
                ++it;
                continue;
            }
            auto end = std::find_if(it, runs.end(),
                                    [level](const LevelRun& r) { return r.level < level; });
            // Only the order of the runs is reversed; characters inside a right-to-left run stay
            // in logical order, and its direction tells how to lay them out.
            std::reverse(it, end);
            it = end;
        }
    }
    for (const LevelRun& r : runs) result.runs.push_back(r.run);
    return result;
}

}  // namespace engine::text
