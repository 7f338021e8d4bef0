// Address, number and code checks.
#include "menus/ContactValidation.h"

#include "backend/AsciiDigits.h"
#include "engine/core/Utf8.h"

namespace contact_validation {
namespace {

// Scans typed contacts and codes and returns the text key of the first rule broken. The three
// problem functions test for empty input before the format, so an empty field gets its own
// message. An address is split at an "@" and each half must pass one of two forms; a number is
// judged after its digits are turned into ASCII. Nothing is trimmed here, so callers must do it
// first: a leading blank fails an address or a number.
constexpr std::size_t kMinCodeLength = 4;
constexpr std::size_t kMobileDigitsAfterPrefix = 9;

bool IsAtomChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // Bytes of multi-byte UTF-8 characters are refused here, so an accented letter fails the atom.
    return u < 0x80 && std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

/// Atoms joined by single dots, none empty.
bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.') {
            // Reading i + 1 stays in range because a final dot was refused above. "a..b" fails at
            // i = 1.
            if (text[i + 1] == '.') return false;
        } else if (!IsAtomChar(text[i])) {
            return false;
        }
    }
    return true;
}

/// A double-quoted local part: printable ASCII, blanks, and backslash pairs.
bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // Steps to the escaped character, which must not be the closing quote: in "a\" the
            // index becomes 3 of 4, so the text is refused as unclosed.
            if (++i + 1 >= text.size()) return false;
            const auto escaped = static_cast<unsigned char>(text[i]);
            if (escaped < 0x20 || escaped > 0x7E) return false;
        } else if (c == '"' || c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

/// "[...]" of printable ASCII other than the brackets and the backslash.
bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
    for (const char c : text.substr(1, text.size() - 2)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u > 0x7E || c == '[' || c == ']' || c == '\\') return false;
    }
    return true;
}

}  // namespace

bool IsEmailAddress(std::string_view address) {
    if (address.empty() || address.back() == '.') return false;
    // The last "@" splits: a quoted local part may hold one of its own.
    const auto at = address.rfind('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    return (IsDotAtom(local) || IsQuotedString(local)) &&
           (IsDotAtom(domain) || IsDomainLiteral(domain));
}

bool IsMobileNumber(std::string_view number) {
    // Matched before the digits are converted, so these two must be ASCII even when the other nine
    // are not.
    if (!number.starts_with("09")) return false;
    const std::string rest = AsciiDigits(number.substr(2));
    // Every decimal digit becomes one ASCII digit; anything else stays what it was.
    if (rest.size() != kMobileDigitsAfterPrefix) return false;
    for (const char c : rest)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<TextKey> EmailProblem(std::string_view address) {
    if (address.empty()) return TextKey("email_empty");
    if (!IsEmailAddress(address)) return TextKey("email_invalid");
    return std::nullopt;
}

std::optional<TextKey> PhoneProblem(std::string_view number) {
    if (number.empty()) return TextKey("phone_empty");
    if (!IsMobileNumber(number)) return TextKey("phone_invalid");
    return std::nullopt;
}

std::optional<TextKey> CodeProblem(std::string_view code) {
    if (code.empty()) return TextKey("code_empty");
    // Counts characters, not bytes: two digits of two bytes each make 4 bytes but only 2
    // characters, so they are too short.
    if (engine::DecodeUtf8(code).size() < kMinCodeLength) return TextKey("code_short");
    return std::nullopt;
}

}  // namespace contact_validation
