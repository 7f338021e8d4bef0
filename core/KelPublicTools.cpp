// Small shared tools: URL escaping, the Iran time-zone test, the contact mail link, analytics
// range labels and layer numbers.
#include "core/KelPublicTools.h"

#include <bit>
#include <chrono>

#include "engine/core/Settings.h"
#include "engine/platform/Services.h"

namespace KelTools {
namespace {

bool KeptInUrl(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '*';
}

}  // namespace

// Form escaping with the blank as "%20" rather than "+": mail clients show a "+" in a mailto
// link as a plus. Escaping '&', '=', '?', '#' and line breaks keeps the player's text inside its
// own mailto field.
std::string KelPublicTools::MyEscapeURL(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (KeptInUrl(byte)) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

bool KelPublicTools::CheckTimeZoneIsIran() {
    using namespace std::chrono_literals;
    return engine::platform::Services::TimeZone().BaseUtcOffset() == 3h + 30min;
}

void KelPublicTools::SendEmail(std::string_view subject, std::string_view body) {
    const std::string address =
        engine::Settings::Current().GetString("contact.email", "support@jadde.game");
    engine::platform::Services::Links().Open(
        "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body));
}

std::string KelPublicTools::ConvertToSwitchLabel(int number, int rangeSize) {
    // A range of size 0 has no bounds to name; this answer avoids dividing by zero.
    if (rangeSize == 0) return "switch_0_0";
    // Widened so that the top range of int and INT_MIN / -1 cannot overflow.
    const long long low = static_cast<long long>(number) / rangeSize * rangeSize;
    return "switch_" + std::to_string(low) + "_" + std::to_string(low + rangeSize);
}

int KelPublicTools::GetLayerMaskNumber(int mask) {
    if (mask <= 0) return 31;
    return static_cast<int>(std::bit_width(static_cast<unsigned>(mask))) - 1;
}

}  // namespace KelTools
