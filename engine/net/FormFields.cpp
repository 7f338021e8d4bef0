// Form field encoding for URL-encoded posts.
#include "engine/net/FormFields.h"

namespace engine::net {
namespace {
// Builds the body of a URL-encoded post. Encode walks the fields in insertion order and sends each
// name and value through FormEscape, which tests byte by byte against fixed ASCII ranges, so the
// locale plays no part.
bool StaysLiteral(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}
}  // namespace

FormFields& FormFields::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string FormFields::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        // Even a field with an empty name and value leaves "=" behind, so the body is empty only
        // before the first field.
        if (!body.empty()) body += '&';
        body += FormEscape(name);
        body += '=';
        body += FormEscape(value);
    }
    return body;
}

std::string FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, byte 0xC3 would be negative and c >> 4 would index outside kHex;
        // unsigned, it gives 12 and 3, hence "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (StaysLiteral(c)) {
            escaped += ch;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

}  // namespace engine::net
