/*
 * Keeps a claim count and a last claim time per campaign in a map that is read from one preference
 * string at construction and written back whole after each merge or claim. Serialize and
 * Deserialize are a matching pair, so a change to the separators or the escaping in one must be
 * made in the other. SeedFromConfig collects the generated ids before it saves, because Save
 * leaves those ids out of the stored text. Without preferences the same calls work on the map
 * alone.
 */
#include "ads/application/AdCampaignRewardTracker.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Services.h"
#include "engine/storage/Preferences.h"

namespace Ads::Application {

using namespace Ads::Domain;

namespace {

bool IsReserved(char c) { return c == '%' || c == ';' || c == '=' || c == ':'; }

// Escapes byte by byte, so "a;b" becomes "a%3Bb". "%" has to be escaped too, or an id that really
// contains "%3B" would read back with a ";".
std::string Encode(std::string_view id) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : id) {
        if (!IsReserved(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

/// A "%" not followed by two hex digits is kept as it stands: text written before ids were
/// encoded reads the same.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the "%". In "a%3B" it stands at 1 and 1 + 2 < 4 holds; in
        // "a%3" the test 1 + 2 < 3 fails and the "%" is copied.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Succeeds only when the number fills the whole text: "12" reads, while "", "12x", " 12" and a
// value too large for T do not.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

AdCampaignRewardTracker::AdCampaignRewardTracker(engine::Preferences* prefs) : prefs_(prefs) {
    if (!prefs_ || !prefs_->HasKey(PrefsKey)) return;
    _states = Deserialize(prefs_->GetString(PrefsKey));
}

std::string AdCampaignRewardTracker::Serialize(const std::map<std::string, AdUserCampaignRewardState>& states,
                                               const std::set<std::string>& unsaved) {
    std::string out;
    for (const auto& [id, state] : states) {
        // The limit applies to the id before escaping, so a stored id can take up to 3 * 128 = 384
        // characters.
        if (unsaved.contains(id) || id.size() > MaxStoredIdLength) continue;
        if (!out.empty()) out += ';';
        out += Encode(id) + '=' + std::to_string(state.RewardClaims) + ':' +
               std::to_string(state.LastRewardAtUnix);
    }
    return out;
}

std::map<std::string, AdUserCampaignRewardState> AdCampaignRewardTracker::Deserialize(std::string_view text) {
    std::map<std::string, AdUserCampaignRewardState> states;
    while (!text.empty()) {
        const auto end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        // Moves past the entry before it is checked, so a skipped entry cannot stall the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        const auto colon = entry.find(':', equals + 1);
        if (colon == std::string_view::npos) continue;
        AdUserCampaignRewardState state;
        if (!ParseWhole(entry.substr(equals + 1, colon - equals - 1), state.RewardClaims) ||
            !ParseWhole(entry.substr(colon + 1), state.LastRewardAtUnix))
            continue;
        // Decoding waits until the entry is split, so an escaped separator is not taken for a real
        // one. When an id appears twice, the later entry wins.
        states[Decode(entry.substr(0, equals))] = state;
    }
    return states;
}

void AdCampaignRewardTracker::SeedFromConfig(const AdPlatformConfig* config) {
    if (!config) return;
    for (const auto& [pool, campaigns] : config->NativeCampaignPools)
        for (const auto& campaign : campaigns)
            if (campaign.IdGenerated) generatedIds_.insert(campaign.Id);
    for (const auto& [pool, campaigns] : config->RewardedCampaignPools)
        for (const auto& campaign : campaigns)
            if (campaign.IdGenerated) generatedIds_.insert(campaign.Id);
    for (const auto& [id, server] : config->UserCampaignRewardState) {
        if (id.empty()) continue;
        AdUserCampaignRewardState& local = _states[id];
        // Each value is merged on its own: 3 claims at time 200 here and 5 at time 100 from the
        // server give 5 at 200. Seeding again with the same config changes nothing, which a sum
        // would not allow.
        local.RewardClaims = std::max(local.RewardClaims, server.RewardClaims);
        local.LastRewardAtUnix = std::max(local.LastRewardAtUnix, server.LastRewardAtUnix);
    }
    Save();
}

// Returns a copy, so changing it leaves the ledger as it was. A new id enters the map with the
// default state but is not saved here; an empty id gets no entry.
AdUserCampaignRewardState AdCampaignRewardTracker::GetOrCreate(const std::string& campaignId) {
    if (campaignId.empty()) return {};
    return _states[campaignId];
}

// Adds no entry, unlike GetOrCreate. The pointer stays valid while other campaigns are added,
// since map nodes do not move.
const AdUserCampaignRewardState* AdCampaignRewardTracker::Get(const std::string& campaignId) const {
    const auto it = _states.find(campaignId);
    return it == _states.end() ? nullptr : &it->second;
}

void AdCampaignRewardTracker::RecordClaim(const std::string& campaignId, std::int64_t atUnix) {
    if (campaignId.empty()) return;
    AdUserCampaignRewardState& state = _states[campaignId];
    ++state.RewardClaims;
    state.LastRewardAtUnix =
        atUnix >= 1 ? atUnix : engine::platform::Services::DeviceClock().UtcNowSeconds();
    Save();
}

void AdCampaignRewardTracker::Save() {
    if (!prefs_) return;
    prefs_->SetString(PrefsKey, Serialize(_states, generatedIds_));
    prefs_->Save();
}

}  // namespace Ads::Application
