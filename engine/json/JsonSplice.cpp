// Member replacement in JSON text.
#include "engine/json/JsonSplice.h"

#include <cctype>
#include <stdexcept>

namespace engine::json::JsonSplice {
namespace {

[[noreturn]] void Bad() { throw std::invalid_argument("not a well formed JSON object"); }

std::size_t SkipSpace(std::string_view t, std::size_t i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return i;
}

/// The index just past the string that opens at i.
std::size_t SkipString(std::string_view t, std::size_t i) {
    // Starts past the opening quote. A backslash also skips the character after it, so the inner
    // quote in "a\"b" does not end the string; reaching the end of the text first throws.
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    Bad();
}

/// The index just past the value that starts at i.
std::size_t SkipValue(std::string_view t, std::size_t i) {
    if (i >= t.size()) Bad();
    if (t[i] == '"') return SkipString(t, i);
    // A number, true, false or null runs up to the next comma, closing bracket or whitespace. Its
    // spelling is not checked.
    if (t[i] != '{' && t[i] != '[') {
        while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' &&
               !std::isspace(static_cast<unsigned char>(t[i])))
            ++i;
        return i;
    }
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '"') {
            // SkipString returns the index past the closing quote, and the loop's own increment
            // supplies that last step. Skipping strings whole keeps brackets inside them out of
            // the depth count.
            i = SkipString(t, i) - 1;
        } else if (t[i] == '{' || t[i] == '[') {
            ++depth;
        } else if (t[i] == '}' || t[i] == ']') {
            if (--depth == 0) return i + 1;
        }
    }
    Bad();
}

struct Member {
    // Stays npos until the key is met, which is how SetMember chooses between replacing and
    // adding.
    std::size_t valueStart = std::string_view::npos;
    std::size_t valueEnd = 0;
    std::size_t objectEnd = 0;  ///< the closing '}'
    std::size_t lastValueEnd = 0;
    bool empty = true;
};

// Walks the members of one object and skips each value whole, so the same key inside a nested
// object is not matched. Keys are compared as raw text, with escapes left undecoded.
Member Scan(std::string_view t, std::size_t objectStart, std::string_view key) {
    if (objectStart >= t.size() || t[objectStart] != '{') Bad();
    Member found;
    std::size_t i = SkipSpace(t, objectStart + 1);
    while (i < t.size() && t[i] != '}') {
        if (t[i] != '"') Bad();
        const std::size_t keyEnd = SkipString(t, i);
        // keyEnd lies past the closing quote, so both quotes come off the length: "ab" at i = 5
        // has keyEnd 9 and length 9 - 5 - 2 = 2.
        const std::string_view name = t.substr(i + 1, keyEnd - i - 2);
        i = SkipSpace(t, keyEnd);
        if (i >= t.size() || t[i] != ':') Bad();
        const std::size_t valueStart = SkipSpace(t, i + 1);
        const std::size_t valueEnd = SkipValue(t, valueStart);
        // The walk goes on after a match, so the last of several equal keys is the one reported.
        if (name == key) {
            found.valueStart = valueStart;
            found.valueEnd = valueEnd;
        }
        found.lastValueEnd = valueEnd;
        found.empty = false;
        i = SkipSpace(t, valueEnd);
        if (i < t.size() && t[i] == ',') i = SkipSpace(t, i + 1);
    }
    if (i >= t.size()) Bad();
    found.objectEnd = i;
    return found;
}

}  // namespace

std::size_t FindMember(std::string_view text, std::size_t objectStart, std::string_view key) {
    return Scan(text, objectStart, key).valueStart;
}

std::string SetMember(std::string_view text, std::size_t objectStart, std::string_view key,
                      std::string_view valueText, std::string_view indent) {
    const Member m = Scan(text, objectStart, key);
    std::string out;
    if (m.valueStart != std::string_view::npos) {
        out.append(text.substr(0, m.valueStart)).append(valueText).append(text.substr(m.valueEnd));
        return out;
    }
    // Adding right after the last value keeps the whitespace before the closing brace behind the
    // new member.
    const std::size_t at = m.empty ? objectStart + 1 : m.lastValueEnd;
    out.append(text.substr(0, at));
    if (!m.empty) out += ',';
    // Key and value go in as they are, so the caller passes a key already escaped and a value that
    // is valid JSON.
    out.append("\n").append(indent).append("\"").append(key).append("\": ").append(valueText);
    if (m.empty) out.append("\n");
    out.append(text.substr(at));
    return out;
}

}  // namespace engine::json::JsonSplice
