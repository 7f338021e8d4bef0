/*
 * Maps provider and format ids to their words and parses those words back. Both parsers compare
 * through LowerTrimmed, so blanks around a word and ASCII case do not matter. Only the provider
 * parser can report failure; an unrecognised format word quietly becomes Native.
 */
#include "ads/domain/AdIds.h"

namespace Ads::Domain {

std::string_view AdProviderIdParser::ToWire(AdProviderId id) {
    switch (id) {
        case AdProviderId::Direct: return "direct";
        case AdProviderId::Adivery: return "adivery";
        // Tapsell itself and a number outside the enumeration both end here.
        default: return "tapsell";
    }
}

bool AdProviderIdParser::TryParse(std::string_view value, AdProviderId& id) {
    // Set before any test, so the caller has a defined id even when the result is false.
    id = AdProviderId::Tapsell;
    const std::string word = LowerTrimmed(value);
    if (word == "tapsell") return true;
    if (word == "direct") {
        id = AdProviderId::Direct;
        return true;
    }
    if (word == "adivery") {
        id = AdProviderId::Adivery;
        return true;
    }
    return false;
}

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Banner: return "banner";
        case AdFormat::AppOpen: return "appopen";
        default: return "native";
    }
}

AdFormat ParseAdFormatWord(std::string_view word) {
    const std::string w = LowerTrimmed(word);
    if (w == "rewarded") return AdFormat::Rewarded;
    if (w == "interstitial") return AdFormat::Interstitial;
    if (w == "banner") return AdFormat::Banner;
    // Both spellings are read, but AdFormatName writes only "appopen".
    if (w == "appopen" || w == "app_open") return AdFormat::AppOpen;
    return AdFormat::Native;
}

std::string_view AdFormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Banner: return "Banner";
        case AdFormat::AppOpen: return "AppOpen";
        default: return "Native";
    }
}

std::string_view AdProviderTitle(AdProviderId id) {
    switch (id) {
        case AdProviderId::Direct: return "Direct";
        case AdProviderId::Adivery: return "Adivery";
        default: return "Tapsell";
    }
}

std::string LowerTrimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    // Text of nothing but blanks stops here, because the length below needs a first and a last
    // character.
    if (first == std::string_view::npos) return {};
    // For " Direct " first is 1 and the last non-blank is 6, giving a length of 6.
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace Ads::Domain
