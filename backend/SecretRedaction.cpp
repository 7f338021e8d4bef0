// Secret masking for log lines: a linear scanner, named values first, then bare shapes. No
// regular expressions: a backtracking match over a long run of outside text overflows the stack.
#include "backend/SecretRedaction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Masks secrets in two passes: values found through the name before ':' or '=' go first, then the
// result is scanned for shapes that need no name. Each pass only collects spans of byte offsets,
// and Masked rebuilds the text around them, so the second pass works on offsets of the already
// masked text. A preview cuts the text before both passes and tells the scanner so, which then
// also accepts unfinished shapes at the very end.
constexpr std::string_view kMask = "***";
// Longer runs are not names or addresses; the bounds also keep every look back short.
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxDomainLength = 255;
constexpr std::size_t kMinPhoneDigits = 10;
constexpr std::size_t kMaxPhoneDigits = 15;
// Digits at the very end of a cut text that may be the start of a phone number.
constexpr std::size_t kMinCutPhoneDigits = 4;

using Span = std::pair<std::size_t, std::size_t>;

bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return IsBlank(c) || c == '\r' || c == '\n'; }
bool IsNameChar(char c) {
    return IsAsciiAlnum(c) || c == '_' || c == '-' || c == '.' || c == '[' || c == ']';
}
bool IsTokenChar(char c) { return IsAsciiAlnum(c) || c == '-' || c == '_' || c == '.'; }
bool IsBearerTokenChar(char c) {
    return IsTokenChar(c) || c == '~' || c == '+' || c == '/' || c == '=';
}
bool IsLocalPartChar(char c) {
    return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool IsDomainChar(char c) { return IsAsciiAlnum(c) || c == '.' || c == '-'; }

// Letters and digits are kept in lower case and the rest dropped, so "X-Api-Key" folds to
// "xapikey" and holds "apikey". The match may stand anywhere in the name: "postcode" counts as
// secret because of "code".
bool IsSecretName(std::string_view name) {
    static constexpr std::array<std::string_view, 12> kParts = {
        "jwt",  "userps", "pas",    "authorization", "token", "code",
        "otp",  "secret", "apikey", "phone",         "mobile", "mail"};
    std::string folded;
    for (const char c : name) {
        if (IsAsciiAlnum(c)) folded.push_back(static_cast<char>(std::tolower(c)));
    }
    return std::ranges::any_of(
        kParts, [&](std::string_view part) { return folded.find(part) != std::string::npos; });
}

// Where a value ends depends on the shape it stands in.
enum class Shape { Json, Form, Header };

struct Name {
    std::string_view text;
    Shape shape;
};

// The name right before the separator (':' or '=') at `at`, looked for no further back than
// `from`: `"name"` or `\"name\"` before a colon (JSON), or a bare name (form or header).
std::optional<Name> NameBefore(std::string_view text, std::size_t from, std::size_t at) {
    if (text[at] == ':') {
        std::size_t close = at;
        while (close > from && IsSpace(text[close - 1]) && at - close < kMaxNameLength) --close;
        if (close > from && text[close - 1] == '"') {
            --close;
            // In `\"otp\":` the closing quote has a backslash before it, which must stay out of
            // the name. The look back then stops at the opening quote, leaving `otp`.
            const std::size_t end = close > from && text[close - 1] == '\\' ? close - 1 : close;
            std::size_t begin = end;
            while (begin > from && text[begin - 1] != '"' && end - begin < kMaxNameLength) --begin;
            if (begin == from || text[begin - 1] != '"') return std::nullopt;
            return Name{text.substr(begin, end - begin), Shape::Json};
        }
    }
    std::size_t begin = at;
    while (begin > from && IsNameChar(text[begin - 1]) && at - begin <= kMaxNameLength) --begin;
    // The loop above may take a 65th character, which tells an overlong run from one of exactly
    // 64. Such a run is refused whole, not shortened to its tail.
    if (begin == at || at - begin > kMaxNameLength) return std::nullopt;
    return Name{text.substr(begin, at - begin), text[at] == '=' ? Shape::Form : Shape::Header};
}

bool EndsBareValue(char c, Shape shape) {
    if (c == '"' || c == '\\' || c == '\r' || c == '\n') return true;
    switch (shape) {
        case Shape::Json: return c == ',' || c == '}' || c == ']' || IsBlank(c);
        case Shape::Form: return c == '&' || c == ';' || c == '\'' || IsBlank(c);
        // Header values may hold blanks and commas, as in "Authorization: Bearer abc", so only the
        // characters tested above the switch end them.
        case Shape::Header: return false;
    }
    return false;
}

// The characters of the value starting at `begin`, without its quotes: `"…"`, `\"…\"` (JSON
// inside a JSON string) or bare. An unclosed value runs to the end of the text.
Span ValueAt(std::string_view text, std::size_t begin, Shape shape) {
    const std::size_t size = text.size();
    if (begin < size && text[begin] == '"') {
        std::size_t end = begin + 1;
        while (end < size && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        // Stepping over an escape moves two characters, so a backslash at the very end of the text
        // carries `end` one past it; the minimum brings it back.
        return {begin + 1, std::min(end, size)};
    }
    if (begin + 1 < size && text[begin] == '\\' && text[begin + 1] == '"') {
        std::size_t end = begin + 2;
        while (end < size && !(text[end] == '\\' && end + 1 < size && text[end + 1] == '"')) ++end;
        return {begin + 2, end};
    }
    std::size_t end = begin;
    while (end < size && !EndsBareValue(text[end], shape)) ++end;
    return {begin, end};
}

// Spans must be ascending and must not overlap: `begin - emitted` is unsigned and would wrap if
// one began before the last had ended.
std::string Masked(std::string_view text, const std::vector<Span>& spans) {
    std::string out;
    out.reserve(text.size());
    std::size_t emitted = 0;
    for (const auto& [begin, end] : spans) {
        out.append(text.substr(emitted, begin - emitted));
        out.append(kMask);
        emitted = end;
    }
    out.append(text.substr(emitted));
    return out;
}

std::vector<Span> NamedValues(std::string_view text) {
    std::vector<Span> spans;
    std::size_t floor = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ':' && text[i] != '=') continue;
        const auto name = NameBefore(text, floor, i);
        if (!name || !IsSecretName(name->text)) continue;
        std::size_t begin = i + 1;
        // Only JSON lets a value start on a later line. After an empty form or header value,
        // crossing the line break would mask the start of the next line instead.
        while (begin < text.size() &&
               (name->shape == Shape::Json ? IsSpace(text[begin]) : IsBlank(text[begin])))
            ++begin;
        const Span value = ValueAt(text, begin, name->shape);
        if (value.first == value.second) continue;
        spans.push_back(value);
        floor = value.second;
        // In "otp=1234&x=2" the value spans 4 to 8, so `i` becomes 7 and the loop's increment
        // resumes at the '&'. Separators inside a masked value are thus passed over, and the floor
        // keeps later names from reaching back into it.
        i = value.second - 1;
    }
    return spans;
}

// The bytes of a decimal digit at `at` (ASCII, Persian or Arabic-Indic) and its value.
std::optional<std::pair<std::size_t, int>> DigitAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (std::isdigit(byte(at))) return std::pair<std::size_t, int>{1, byte(at) - '0'};
    // The remaining digits take two bytes, so the second must exist before it is read. The bytes
    // DB B3 give length 2 and value 3.
    if (at + 1 >= text.size()) return std::nullopt;
    if (byte(at) == 0xDB && byte(at + 1) >= 0xB0 && byte(at + 1) <= 0xB9)
        return std::pair<std::size_t, int>{2, byte(at + 1) - 0xB0};
    if (byte(at) == 0xD9 && byte(at + 1) >= 0xA0 && byte(at + 1) <= 0xA9)
        return std::pair<std::size_t, int>{2, byte(at + 1) - 0xA0};
    return std::nullopt;
}

// The bare shapes, each found by one scan that never restarts inside a run it has read.
class BareSecretScanner {
public:
    BareSecretScanner(std::string_view text, bool cut) : text_(text), cut_(cut) {}

    std::vector<Span> Scan() {
        std::size_t i = 0;
        while (i < text_.size()) i = Step(i);
        return std::move(spans_);
    }

private:
    // Looks at `at` and returns where to look next.
    std::size_t Step(std::size_t at) {
        const char c = text_[at];
        // A number, JWT or bearer word has to start where no token character precedes it, so the
        // digits in "id-0912" are passed over. An e-mail address is recognised at its '@' and read
        // outwards from there, hence no such test for it.
        const bool boundary = at == 0 || !IsTokenChar(text_[at - 1]);
        if (c == '@') return Email(at);
        if (boundary && (c == '+' || DigitAt(text_, at))) return Phone(at);
        if (boundary && text_.substr(at, 3) == "eyJ") return Jwt(at);
        if (boundary && (c == 'B' || c == 'b')) return Bearer(at);
        return at + 1;
    }

    std::size_t Add(std::size_t begin, std::size_t end) {
        spans_.emplace_back(begin, end);
        floor_ = end;
        return end;
    }

    std::size_t Email(std::size_t at) {
        std::size_t begin = at;
        // Stopping at the floor keeps this span from overlapping the one before it.
        while (begin > floor_ && IsLocalPartChar(text_[begin - 1]) && at - begin < kMaxNameLength)
            --begin;
        std::size_t end = at + 1;
        bool dot = false;
        while (end < text_.size() && IsDomainChar(text_[end]) && end - at <= kMaxDomainLength) {
            dot = dot || text_[end] == '.';
            ++end;
        }
        const bool whole = dot && text_[end - 1] != '.' && end - at <= kMaxDomainLength;
        // At the very end of a cut preview "bob@exam" may be the start of an address, so it is
        // masked although no dot has appeared.
        const bool cutOff = cut_ && end == text_.size();
        if (begin == at || end == at + 1 || !(whole || cutOff)) return at + 1;
        return Add(begin, end);
    }

    std::size_t Phone(std::size_t at) {
        std::size_t end = at + (text_[at] == '+' ? 1 : 0);
        std::size_t digits = 0;
        int first = -1;
        int second = -1;
        while (end < text_.size()) {
            const auto digit = DigitAt(text_, end);
            if (!digit) break;
            if (digits == 0) first = digit->second;
            if (digits == 1) second = digit->second;
            ++digits;
            end += digit->first;
        }
        if (digits == 0) return at + 1;
        const bool prefixed = text_[at] == '+' || first == 0;
        // 09120000000 has 11 digits and a leading 0, so it is masked. 1700000000 has 10 but none
        // of the prefixes, so it stays readable, as does a run that goes straight on into ASCII
        // letters.
        const bool whole = digits >= kMinPhoneDigits && digits <= kMaxPhoneDigits &&
                           (prefixed || (first == 9 && second == 8)) &&
                           (end == text_.size() || !IsAsciiAlnum(text_[end]));
        // Four digits are enough at a cut, but only behind 0 or '+': "0912" is masked there,
        // "2024" is not.
        const bool cutOff = cut_ && end == text_.size() && prefixed && digits >= kMinCutPhoneDigits;
        // Returning `end` without a match too skips the whole run. The bytes of Persian digits are
        // not token characters, so Step would otherwise accept the second digit as a new start and
        // read the run again.
        return whole || cutOff ? Add(at, end) : end;
    }

    std::size_t Jwt(std::size_t at) {
        std::size_t end = at;
        bool dot = false;
        while (end < text_.size() && IsTokenChar(text_[end])) {
            dot = dot || text_[end] == '.';
            ++end;
        }
        // A word that merely begins with "eyJ" is left alone unless its run holds a dot, or the
        // cut may have removed one.
        return dot || (cut_ && end == text_.size()) ? Add(at, end) : end;
    }

    std::size_t Bearer(std::size_t at) {
        constexpr std::string_view kWord = "bearer";
        const std::string_view word = text_.substr(at, kWord.size());
        if (word.size() < kWord.size() || !std::ranges::equal(word, kWord, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return at + 1;
        std::size_t begin = at + kWord.size();
        if (begin >= text_.size() || !IsBlank(text_[begin])) return at + 1;
        while (begin < text_.size() && IsBlank(text_[begin])) ++begin;
        std::size_t end = begin;
        while (end < text_.size() && IsBearerTokenChar(text_[end])) ++end;
        // The word itself stays readable and only the token is masked: "Bearer abc" becomes
        // "Bearer ***".
        return end > begin ? Add(begin, end) : begin;
    }

    std::string_view text_;
    bool cut_;
    std::size_t floor_ = 0;
    std::vector<Span> spans_;
};

std::string Redact(std::string_view text, bool cut) {
    // Going first, this pass removes values without a telling shape, such as the one in
    // "code=1234". The '*' signs it leaves match none of the bare shapes.
    const std::string named = Masked(text, NamedValues(text));
    return Masked(named, BareSecretScanner(named, cut).Scan());
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. With a count of 2,
        // "aéb" is cut before the 'b', after three bytes, so no character is split.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == count) return text.substr(0, i);
    }
    return text;
}

}  // namespace

std::string RedactSecrets(std::string_view text) { return Redact(text, /*cut=*/false); }

std::string RedactedPreview(std::string_view text, std::size_t maxCharacters) {
    const std::string_view kept = Utf8Prefix(text, maxCharacters);
    // A text of exactly `maxCharacters` is kept whole, so it does not count as cut and gets no
    // ellipsis.
    const bool cut = kept.size() < text.size();
    std::string preview = Redact(kept, cut);
    if (cut) preview += "…";
    return preview;
}
