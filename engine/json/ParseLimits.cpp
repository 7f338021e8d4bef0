// The depth and size scan behind ParseWithin.
#include "engine/json/ParseLimits.h"

namespace engine::json {

std::optional<std::string> LimitViolation(std::string_view text, const ParseLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    }
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Only an unescaped quote ends a string. In "\\" the second backslash clears the flag, so
        // the quote after it closes.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // Tested on opening, so the scan stops at the first bracket too deep: the 65th
                // open one under the default limit.
                if (++depth > limits.maxDepth) {
                    return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
                }
                break;
            case ']':
            // Pairing is not checked here; the parser that runs next rejects unbalanced text.
            case '}': --depth; break;
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace engine::json
