// Secret masking for log lines: JSON members, form fields and bare session tokens.
#include "backend/SecretRedaction.h"

#include <regex>

namespace {

// Names that carry a secret: any name holding one of these parts (any letter case), so "user_ps",
// "user_pas", "user_recover_pas", "new user pass", "otp_code" and "token" are all caught.
constexpr const char* kSecretName =
    R"((?:[^"&=\s]*(?:jwt|user_ps|pas|authorization|token|code)[^"&=\s]*))";

const std::regex& JsonMember() {
    static const std::regex pattern(std::string(R"x(("[^"]*)x") +
                                        R"((?:jwt|user_ps|pas|authorization|token|code))" +
                                        R"x([^"]*"\s*:\s*)("(?:[^"\\]|\\.)*(?:"|$)|[^,}\]\s]+))x",
                                    std::regex::icase);
    return pattern;
}

const std::regex& FormField() {
    static const std::regex pattern(std::string(R"((^|[&?\s])()") + kSecretName + R"()=[^&\s]*)",
                                    std::regex::icase);
    return pattern;
}

// A JWT: a base64url header starting "eyJ", a dot and more.
const std::regex& BareToken() {
    static const std::regex pattern(R"(eyJ[A-Za-z0-9_\-]*\.[A-Za-z0-9_\-.]*)");
    return pattern;
}

}  // namespace

std::string RedactSecrets(std::string_view text) {
    std::string out = std::regex_replace(std::string(text), JsonMember(), "$1\"***\"");
    out = std::regex_replace(out, FormField(), "$1$2=***");
    return std::regex_replace(out, BareToken(), "***");
}
