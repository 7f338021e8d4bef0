// The support page: tags, the visitor identity and the page around it.
#include "backend/GoftinoWebView.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "backend/AccountManager.h"
#include "backend/SecretRedaction.h"
#include "core/GameManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"
#include "engine/storage/DataFolder.h"

using engine::platform::Services;

namespace {

/// A JSON string literal of any text: quotes, backslashes and control characters escaped, and
/// invalid UTF-8 replaced rather than refused.
std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Leaves out a tag whose value is empty. The account tags in BuildTags do not go through here, so
// they appear even when the e-mail or phone number is blank.
void AddTag(std::vector<std::string>& tags, std::string_view label, const std::string& value) {
    if (!value.empty()) tags.push_back(std::string(label) + value);
}

}  // namespace

void GoftinoWebView::Awake() {
    // The first component stays registered, and a later one removes itself. The comparison in
    // OnDestroy then keeps that removal from clearing the first one's entry.
    if (Instance) {
        engine().Destroy(*this);
        return;
    }
    Instance = this;
}

void GoftinoWebView::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// Each source is optional and its tags are simply missing when the object does not exist.
// OpenSupportPage recognises the contact tags by the exact beginnings "Email : " and "Login_phone
// : ", so those labels must change in both places.
std::vector<std::string> GoftinoWebView::BuildTags() {
    std::vector<std::string> tags;
    const GameManager* root = GameManager::Instance.Get();
    if (root) tags.push_back(std::string("User_Ban : ") + (root->IsBan ? "True" : "False"));
    if (const AccountManager* account = AccountManager::Instance.Get()) {
        const UserAccount shown = account->userAccountInfo();
        tags.push_back("User_id : " + std::to_string(shown.userID));
        tags.push_back("Email : " + shown.email);
        tags.push_back("Login_phone : " + shown.phoneNumber);
    }
    if (const LevelsDataManagers* levels = LevelsDataManagers::Instance.Get())
        tags.push_back("User_switchs : " + std::to_string(levels->missionSwithchs));
    auto& device = Services::Device();
    AddTag(tags, "App_version : ", device.AppVersion());
    AddTag(tags, std::string(engine::platform::kEngineName) + "_version : ", device.EngineVersion());
    AddTag(tags, "OS : ", device.OperatingSystem());
    AddTag(tags, "Device : ", device.Model());
    AddTag(tags, "Region : ", device.RegionName());
    if (root) {
        tags.push_back("gems : " + std::to_string(root->Gems));
        tags.push_back("coins : " + std::to_string(root->Coins));
    }
    return tags;
}

// The player's details travel only inside the tags text, while the contact fields of the object
// stay blank. Tags are joined with commas, so "OS : X" and "Region : Y" become "OS : X,Region :
// Y". Only this joined text needs escaping, as the rest is fixed.
std::string GoftinoWebView::BuildUserJson(const std::vector<std::string>& tags) {
    std::string joined;
    for (const std::string& tag : tags) joined += (joined.empty() ? "" : ",") + tag;
    const std::string crlf = "\r\n";
    return crlf + "{" + crlf + "    \"name\": \"\"," + crlf + "    \"email\": \"\"," + crlf +
           "    \"phone\": \"\"," + crlf + "    \"avatar\": \"\"," + crlf +
           "    \"tags\": " + JsonString(joined) + "," + crlf + "    \"forceUpdate\": true" + crlf +
           "}";
}

std::string GoftinoWebView::BuildPage(const std::string& userJson, const std::string& widgetId) {
    std::string embedded;
    for (const char c : userJson) {
        if (c == '<')
            embedded += "\\u003c";
        else
            embedded.push_back(c);
    }
    // The content policy blocks whatever it does not list, so a script from another host needs its
    // own entry. The visitor block has a JSON type and is read as data, not run. The listener for
    // goftino_ready is registered before the widget script is added, so the event cannot arrive
    // unheard. An empty widget id shows a text instead of loading a script.
    return "<!doctype html>\n<html lang=\"fa\" dir=\"rtl\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "script-src 'unsafe-inline' https://www.goftino.com; connect-src https: wss:; "
           "img-src https: data:; style-src 'unsafe-inline' https:; frame-src https:\">\n"
           "<title>پشتیبانی</title>\n</head>\n<body>\n"
           "<script type=\"application/json\" id=\"visitor\">" +
           embedded +
           "</script>\n<script>\n"
           "var visitor = JSON.parse(document.getElementById('visitor').textContent);\n"
           "window.addEventListener('goftino_ready', function () { Goftino.setUser(visitor); });\n"
           "var widget = " + JsonString(widgetId) + ";\n"
           "if (widget) {\n"
           "  var s = document.createElement('script');\n"
           "  s.async = true;\n"
           "  s.src = 'https://www.goftino.com/widget/' + encodeURIComponent(widget);\n"
           "  document.head.appendChild(s);\n"
           "} else {\n"
           "  document.body.appendChild(document.createTextNode('پشتیبانی در دسترس نیست'));\n"
           "}\n</script>\n</body>\n</html>\n";
}

// Builds the identity twice from the same tags: in full for the page, and with the contact values
// masked for the log.
void GoftinoWebView::OpenSupportPage() {
    const std::vector<std::string> tags = BuildTags();
    const std::string userJson = BuildUserJson(tags);
    // The identity holds the player's e-mail and phone number, whatever their shape: the log
    // line leaves both out.
    std::vector<std::string> logged;
    for (const std::string& tag : tags) {
        const bool contact = tag.starts_with("Email : ") || tag.starts_with("Login_phone : ");
        logged.push_back(contact ? tag.substr(0, tag.find(':') + 2) + "***" : tag);
    }
    engine::Log::Info("[Goftino] Opening WebView with userJson: " +
                      RedactSecrets(BuildUserJson(logged)));
    const std::string widgetId =
        engine::Settings::Current().GetString("support.goftino_widget_id", "");
    const std::filesystem::path page = engine().dataFolder() / kPageFileName;
    try {
        // The page must be written before it is opened. When writing fails, the method returns
        // without opening anything, so a file left from an earlier call is not shown with outdated
        // details.
        engine::WriteFileAtomic(page, BuildPage(userJson, widgetId));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Goftino] the support page cannot be written: ") + e.what());
        return;
    }
    Services::Links().OpenLocalPage(page);
    engine::Log::Info("[Goftino] WebView opened");
}
