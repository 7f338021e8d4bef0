// The store settings of this desktop build and the store pages made from them.
#include "core/StoreIdentity.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace {

constexpr std::array<std::pair<Store, std::string_view>, 7> kStoreNames = {{
    {Store::CafeBazar, "CafeBazar"},
    {Store::Myket, "Myket"},
    {Store::Site, "Site"},
    {Store::GooglePlayIR, "GooglePlayIR"},
    {Store::GooglePlay, "GooglePlay"},
    {Store::Appstore, "Appstore"},
    {Store::Test, "Test"},
}};

constexpr Store kDefaultStore = Store::Myket;
constexpr std::string_view kDefaultApplicationId = "game.jadde";
// The desktop has no store app, so both pages are the store's web pages; the player rates on
// the application's page.
constexpr std::string_view kDefaultAppPagePrefix = "https://myket.ir/app/";
constexpr std::string_view kDefaultCommentLink = "https://myket.ir/app/";

/// The prefix followed by the application identifier; nothing when the prefix is empty.
std::string PageOf(std::string_view settingKey, std::string_view fallback) {
    const std::string prefix = engine::Settings::Current().GetString(settingKey, fallback);
    if (prefix.empty()) return {};
    return prefix + StoreIdentity::ApplicationId();
}

}  // namespace

Store StoreIdentity::GetStoreName() {
    const std::string name =
        engine::Settings::Current().GetString("store.name", NameOf(kDefaultStore));
    for (const auto& [store, storeName] : kStoreNames)
        if (storeName == name) return store;
    engine::Log::Warning("settings.json: store.name \"" + name + "\" is no known store; using " +
                         std::string(NameOf(kDefaultStore)));
    return kDefaultStore;
}

std::string_view StoreIdentity::NameOf(Store store) {
    for (const auto& [value, name] : kStoreNames)
        if (value == store) return name;
    return "Unknown";
}

std::string StoreIdentity::AppPageUrl() {
    return PageOf("store.app_page_prefix", kDefaultAppPagePrefix);
}

std::string StoreIdentity::CommentPageUrl() {
    return PageOf("store.comment_link", kDefaultCommentLink);
}

std::string StoreIdentity::ApplicationId() {
    return engine::Settings::Current().GetString("app.id", kDefaultApplicationId);
}
