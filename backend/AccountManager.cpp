// The backend client's request frame: account record, form and device fields, authentication,
// reply reading, maintenance and the failure log.
#include "backend/AccountManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>

#include "backend/AbTestManagment.h"
#include "backend/SecretRedaction.h"
#include "core/DebugCanvas.h"
#include "core/StoreIdentity.h"
#include "core/Texts.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"
#include "menus/UIPopupManager.h"

using AB_TestSystem::AbTestManagment;
using DataSaving::DataManager;
using engine::platform::Services;

namespace {

// HostUrl strips trailing slashes from the configured host before appending this, so the leading
// slash here is the only separator between the two.
constexpr std::string_view kEndpointPath = "/v2/index.php";
// A token that expires within this margin already counts as invalid, so a request does not leave
// with one that runs out on the way.
constexpr std::int64_t kTokenExpiryMarginSeconds = 30;
constexpr double kMaintenancePopupIntervalSeconds = 2.0;
constexpr std::size_t kBodyPreviewCharacters = 180;

// The lambda takes unsigned char because std::isspace is undefined for negative char values. The
// backward search stops at `begin`, so a text of spaces alone gives an empty string.
std::string Trim(std::string_view text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto end =
        std::find_if_not(text.rbegin(), std::string_view::reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

/// Standard padded base64; none for a bad length or character.
std::optional<std::string> DecodeBase64(std::string_view text) {
    // An empty text passes this test, skips the loop and decodes to an empty string, not to none.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::array<int, 4> v{};
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const bool last = i + 4 == text.size();
            // Padding is accepted only as the third or fourth character of the final group;
            // anywhere else "=" reaches Base64Value, which refuses it.
            if (c == '=' && last && k >= 2) {
                ++padding;
                v[k] = 0;
                continue;
            }
            // Once padding has begun, nothing but padding may follow: a last group such as "QQ=A"
            // is refused.
            if (padding > 0) return std::nullopt;
            v[k] = Base64Value(c);
            if (v[k] < 0) return std::nullopt;
        }
        // Four 6-bit values make 24 bits, cut into up to three bytes. "TWE=" gives 19, 22, 4 and a
        // padded 0; with one padding character only the first two bytes, "Ma", are written.
        const unsigned bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>((bits >> 16) & 0xFF));
        if (padding < 2) out.push_back(static_cast<char>((bits >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<char>(bits & 0xFF));
    }
    return out;
}

/// The number of UTF-8 characters.
std::size_t Utf8Length(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx. Counting the other bytes counts each
        // character once, so a two-byte letter adds 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

/// A status value as the status tests read it: "1"/"true" and "0"/"false" after quote removal.
std::string StatusText(const ApiJson& status) { return ApiReply::CodeText(status); }

}  // namespace

void AccountManager::Awake() {
    // The first object to wake keeps the role; a later one does not replace it.
    if (!Instance) Instance = this;
}

void AccountManager::OnDestroy() {
    // A duplicate that is destroyed must not clear the reference to the object still in use.
    if (Instance.Get() == this) Instance.Reset();
}

void AccountManager::Log(std::string_view message) const {
    if (canLog) engine::Log::Info(message);
}

// --- Account and device ------------------------------------------------------------------------

void AccountManager::InitialData() {
    // Without a DataManager the record is a default one. The device facts read below go into each
    // form, so this has to run before the first request is built.
    userAccount = DataManager::Instance ? DataManager::Instance->LoadUserAccount() : UserAccount{};
    auto& device = Services::Device();
    uniqeID = device.UniqueId();
    deviceModel = device.Model();
    versionApk = device.AppVersion();
}

UserAccount AccountManager::userAccountInfo() const {
    const auto orDash = [](const std::string& text) {
        return text.empty() ? std::string("-") : text;
    };
    // Fields are copied one by one into a fresh record, which is what keeps the password and token
    // out. A field added to UserAccount stays at its default here until it is copied too.
    UserAccount shown;
    shown.userID = userAccount.userID == UserAccount::NoServerAccountId ? 0 : userAccount.userID;
    shown.name = orDash(userAccount.name);
    shown.plate_code = orDash(userAccount.plate_code);
    shown.email = orDash(userAccount.email);
    shown.phoneNumber = orDash(userAccount.phoneNumber);
    // Only "M" is shown as "Man"; any other non-empty text is shown as "Female".
    shown.gender = userAccount.gender.empty() ? "-" : userAccount.gender == "M" ? "Man" : "Female";
    shown.status = userAccount.status;
    return shown;
}

bool AccountManager::IsConnectToNet() const { return Services::Reachability().IsReachable(); }

double AccountManager::ActionTimeoutSeconds() {
    return engine::Settings::Current().GetDouble("backend.action_timeout_seconds", 10.0);
}

std::string AccountManager::HostUrl() {
    // A setting of spaces or slashes alone ends up empty as well. StartPost takes the empty result
    // to mean that there is no backend.
    std::string host = Trim(engine::Settings::Current().GetString("backend.host", ""));
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host.empty() ? std::string() : host + std::string(kEndpointPath);
}

void AccountManager::saveUserAcountToPrefs() {
    if (DataManager::Instance) DataManager::Instance->SaveAccountData(userAccount);
}

void AccountManager::SetUserAccountStatus(std::string_view status) {
    // The comparison is exact, case included, so "Active" becomes guest. The account is saved even
    // when the status did not change.
    userAccount.status = status == "active"    ? UserAccount::active
                         : status == "disable" ? UserAccount::disable
                         : status == "test"    ? UserAccount::test
                                               : UserAccount::guest;
    saveUserAcountToPrefs();
}

// --- The request form --------------------------------------------------------------------------

void AccountManager::initWWWForm() {
    // Replacing the form drops every field of the previous request, so callers add their own
    // fields after this call.
    publicwwwForm = {};
    publicwwwForm.Add("device_uniq_id", uniqeID);
    publicwwwForm.Add("phone_model", deviceModel);
    publicwwwForm.Add("version_app", versionApk);
    publicwwwForm.Add("store", std::string(StoreIdentity::StoreSign));
    // Empty gender and birthday 0 mean "not given"; those fields are then left out rather than
    // sent blank.
    if (!userAccount.gender.empty()) publicwwwForm.Add("gender", userAccount.gender);
    if (userAccount.birthday != 0)
        publicwwwForm.Add("birthday", std::to_string(userAccount.birthday));
    AppendAbTestGroupField();
}

void AccountManager::AppendAbTestGroupField() {
    // Cleared first so that both early returns leave the pair saying "not sent" instead of
    // describing the previous request. The next form overwrites the pair, so code that checks a
    // reply later needs the values copied when its own request was built.
    abTestGroupSentWithLastRequest.clear();
    abTestGroupFieldIncludedInLastRequest = false;
    if (!AbTestManagment::Instance) return;
    const AbTestManagment& ab = *AbTestManagment::Instance;
    const std::string state(AbTestManagment::ResolutionName(ab.CurrentResolution()));
    std::string group;
    if (!ab.TryGetGroupForRequest(group)) {
        engine::Log::Info("ABTest: server field omitted (GA not resolved yet) state=" + state);
        return;
    }
    publicwwwForm.Add("ab_test_group", group);
    abTestGroupSentWithLastRequest = group;
    // Kept apart from the text, so a field sent with an empty group can be told from a field left
    // out.
    abTestGroupFieldIncludedInLastRequest = true;
    engine::Log::Info("ABTest: server ab_test_group=[" + group + "] state=" + state);
}

void AccountManager::AddAuthFieldsToForm() {
    // Exactly one kind of authentication goes out: a missing, unreadable or soon expiring token
    // falls back to the user id and password.
    if (chechIsValidJWT()) {
        publicwwwForm.Add("Authorization", userAccount.jwt);
        return;
    }
    publicwwwForm.Add("user_id", std::to_string(userAccount.userID));
    publicwwwForm.Add("user_pas", userAccount.password);
}

std::optional<std::string> AccountManager::DecodeJwtBase64Url(std::string_view segment) {
    std::string text(segment);
    std::replace(text.begin(), text.end(), '-', '+');
    std::replace(text.begin(), text.end(), '_', '/');
    // A remainder of 2 needs two padding characters and a remainder of 3 needs one. A remainder of
    // 1 cannot occur in valid base64; it stays unpadded and DecodeBase64 refuses it for its
    // length.
    if (text.size() % 4 == 2) text += "==";
    if (text.size() % 4 == 3) text += "=";
    return DecodeBase64(text);
}

bool AccountManager::chechIsValidJWT() const {
    // The result only decides which authentication fields are sent. A token the server turns down
    // is recognised from the reply, by IsJwtUnauthorizedResponse.
    const std::string token = Trim(userAccount.jwt);
    if (token.empty()) return false;
    const auto firstDot = token.find('.');
    if (firstDot == std::string::npos) return false;
    const auto secondDot = token.find('.', firstDot + 1);
    // The payload lies between the first two dots, or runs to the end when there is no second one.
    // In "aa.bbbb.cc" the dots are at 2 and 7, so 4 characters are taken from position 3. The view
    // points into `token`, which must outlive it.
    const std::string_view payloadPart = std::string_view(token).substr(
        firstDot + 1,
        secondDot == std::string::npos ? std::string::npos : secondDot - firstDot - 1);
    if (payloadPart.empty()) return false;
    const auto payloadText = DecodeJwtBase64Url(payloadPart);
    if (!payloadText) return false;
    const ApiReplyObject payload = ApiReply::Parse(*payloadText);
    if (!payload) return false;
    const ApiJson& exp = ApiReply::Node(*payload, "exp");
    // An expiry written as a text counts as no expiry, and the token as invalid.
    if (!exp.is_number()) return false;
    const auto now = Services::DeviceClock().UtcNowSeconds();
    // The comparison is strict: at time 1000 an expiry of 1030 is refused and 1031 accepted.
    // Comparing as double also takes a fractional expiry.
    return exp.get<double>() > static_cast<double>(now + kTokenExpiryMarginSeconds);
}

// --- Reading replies ---------------------------------------------------------------------------

bool AccountManager::IsApiStatusSuccess(const ApiReplyObject& reply) {
    if (!reply || !ApiReply::Has(*reply, "status")) return false;
    const ApiJson& status = ApiReply::Node(*reply, "status");
    if (status.is_boolean()) return status.get<bool>();
    // This is not the exact opposite of IsApiStatusFailure: a status such as "2" is neither
    // success nor failure, so callers must pick the test that suits an unknown value.
    const std::string text = StatusText(status);
    return text == "1" || ApiReply::EqualsIgnoringCase(text, "true");
}

bool AccountManager::IsApiStatusFailure(const ApiReplyObject& reply) {
    // An unreadable reply or one without a status counts as failure, matching the false that
    // IsApiStatusSuccess gives for it.
    if (!reply || !ApiReply::Has(*reply, "status")) return true;
    const ApiJson& status = ApiReply::Node(*reply, "status");
    if (status.is_boolean()) return !status.get<bool>();
    const std::string text = StatusText(status);
    return text == "0" || ApiReply::EqualsIgnoringCase(text, "false");
}

std::string AccountManager::NormalizeApiJsonString(const ApiJson& node) {
    std::string text = node.is_string() ? node.get<std::string>() : ApiReply::Text(node);
    // Quotes are removed only at the two ends, however many there are; those inside stay. A text
    // of nothing but quotes gives an empty string.
    const auto first = text.find_first_not_of('"');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

bool AccountManager::IsJwtUnauthorizedResponse(const ApiReplyObject& reply, int httpCode) {
    // The HTTP code alone is enough, even without a readable body. With any other code the reply
    // must name the refusal in "en" or "message", compared as whole texts without regard to case.
    if (httpCode == 401) return true;
    if (!reply) return false;
    const std::string code = NormalizeApiJsonString(ApiReply::Node(*reply, "en"));
    const std::string message = NormalizeApiJsonString(ApiReply::Node(*reply, "message"));
    return ApiReply::EqualsIgnoringCase(code, "e934") ||
           ApiReply::EqualsIgnoringCase(code, "e9674") ||
           ApiReply::EqualsIgnoringCase(message, "unauthorized") ||
           ApiReply::EqualsIgnoringCase(message, "jwt token is invalid");
}

void AccountManager::ClearJwtForUserPassFallback() {
    // Nothing to clear means nothing to save. Once the token is empty, chechIsValidJWT fails and
    // AddAuthFieldsToForm sends the user id and password.
    if (userAccount.jwt.empty()) return;
    userAccount.jwt.clear();
    saveUserAcountToPrefs();
}

const ApiJson* AccountManager::GetApiResponseCredentials(const ApiJson& reply) {
    // Both spellings are tried in this order, and a "response" that is not an object does not stop
    // the search. The pointer returned refers into `reply`, so the reply must outlive it.
    for (const char* key : {"response", "responec"}) {
        const ApiJson& node = ApiReply::Node(reply, key);
        if (node.is_object()) return &node;
    }
    return nullptr;
}

const ApiJson* AccountManager::GetApiResponseUser(const ApiJson& reply) {
    const ApiJson& node = ApiReply::Node(reply, "user");
    return node.is_object() ? &node : nullptr;
}

void AccountManager::SetUserPublicProfileFromResponse(const ApiJson& reply) {
    const ApiJson* user = GetApiResponseUser(reply);
    if (!user) return;
    bool changed = false;
    // An absent key leaves the stored text alone, and an equal value does not count as a change,
    // so a reply that brings nothing new causes no save.
    const auto take = [&](const char* key, std::string& field) {
        if (!ApiReply::Has(*user, key)) return;
        const std::string value = ApiReply::Text(ApiReply::Node(*user, key));
        if (value == field) return;
        field = value;
        changed = true;
    };
    take("name", userAccount.name);
    take("plate_code", userAccount.plate_code);
    if (changed) saveUserAcountToPrefs();
}

// --- Maintenance -------------------------------------------------------------------------------

bool AccountManager::IsMaintenanceResponse(const ApiReplyObject& reply, int /*httpCode*/) {
    if (!reply) return false;
    const std::string code = ApiReply::CodeText(ApiReply::Node(*reply, "en"));
    return code == "eMAINT503" || code == "evMAINT503";
}

bool AccountManager::HandleMaintenanceIfNeeded(std::string_view body, int httpCode) {
    const ApiReplyObject reply = ApiReply::Parse(body);
    // True also when the dialog was held back by its interval or could not be shown: the result
    // tells callers what the reply is, not what the player saw.
    if (!IsMaintenanceResponse(reply, httpCode)) return false;
    ShowMaintenancePopup(*reply);
    return true;
}

void AccountManager::ShowMaintenancePopup(const ApiJson& reply) {
    const double now = engine::Time::unscaledTime();
    // The starting value of -999 lets the first notice through. After a dialog at 10.0 a notice at
    // 11.5 is skipped and one at 12.0 is shown; unscaled time keeps this independent of the game's
    // time scale.
    if (now - lastMaintenancePopupTime < kMaintenancePopupIntervalSeconds) return;
    lastMaintenancePopupTime = now;
    if (!UIPopupManager::Instance) return;
    const std::string message = ApiReply::CodeText(ApiReply::Node(reply, "message"));
    const std::string readyTime = BuildReadyTimeText(reply);
    // The server's message comes first with the ready time on a second line; either may stand
    // alone, and the fixed text is used only when both are missing.
    std::string text;
    if (!message.empty())
        text = readyTime.empty() ? message : message + "\n" + readyTime;
    else
        text = readyTime.empty() ? Texts::Get("server_fix_text") : readyTime;
    UIPopupManager::Instance->ShowDialogPublic(false, Texts::Get("server_fix_title"), "", text,
                                               "Server_Fix", Texts::Get("ok"), "", nullptr, "",
                                               nullptr, nullptr, UIManager::MainMenus::None,
                                               nullptr, true, false, TopCanvasMode::Hidden);
}

std::int64_t AccountManager::GetUnixSeconds(const ApiJson& reply, std::string_view key) {
    return ApiReply::Int64(ApiReply::Node(reply, key));
}

std::string AccountManager::BuildReadyTimeText(const ApiJson& reply) {
    const std::int64_t retryAt = GetUnixSeconds(reply, "retry_at");
    if (retryAt <= 0) return {};
    const std::int64_t serverTime = GetUnixSeconds(reply, "server_time");
    // The server's own clock is preferred, so a wrong device clock does not distort the wait. With
    // "retry_at" 5000 and "server_time" 1340, 3660 seconds are left, shown as 1 hour and 1 minute.
    const std::int64_t now = serverTime > 0 ? serverTime : Services::DeviceClock().UtcNowSeconds();
    const std::int64_t left = retryAt - now;
    return left > 0 ? Texts::Get("server_ready_in") + FormatRetryAfter(left) : std::string();
}

std::string AccountManager::FormatRetryAfter(std::int64_t seconds) {
    // Each unit is rounded down: 7199 seconds give 1 hour 59 minutes, 3659 give 1 hour without
    // minutes, and 90 give 1 minute.
    if (seconds >= 3600) {
        const std::int64_t minutes = (seconds % 3600) / 60;
        return minutes > 0
                   ? Texts::Filled("retry_hours_minutes", {seconds / 3600, minutes})
                   : Texts::Filled("retry_hours", {seconds / 3600});
    }
    if (seconds >= 60) return Texts::Filled("retry_minutes", {seconds / 60});
    return Texts::Filled("retry_seconds", {seconds});
}

// --- Posting and the failure log ---------------------------------------------------------------

bool AccountManager::Exchange::Succeeded() const {
    // Both parts are needed: an outcome of Ok can still carry a status of 400 or more. Statuses
    // from 300 to 399 count as success.
    return http.outcome == engine::net::HttpOutcome::Ok && http.status >= 200 && http.status < 400;
}

void AccountManager::StartPost(engine::net::FormFields form, std::optional<double> timeoutSeconds,
                               const ExchangePtr& exchange) {
    // The exchange is reset before anything can fail, so no result of an earlier post is left in
    // it.
    exchange->url = HostUrl();
    exchange->http = {};
    exchange->done = false;
    if (exchange->url.empty()) {
        // No backend configured: the game plays offline and every request fails unsent.
        exchange->http.error = "no backend host is set";
        // Routines wait on `done`, so every path that sends nothing must set it too, or the wait
        // would not end.
        exchange->done = true;
        return;
    }
    auto request = engine::net::HttpRequest::PostForm(exchange->url, std::move(form));
    request.timeoutSeconds = timeoutSeconds;
    try {
        engine::net::Http::Current().Send(
            std::move(request),
            [exchange](const engine::net::HttpResult& result) {
                // The result is stored before `done` is set, since a waiting routine reads it as
                // soon as `done` is true. The lambda shares ownership of the exchange, which
                // therefore stays alive even if the routine that posted it has ended.
                exchange->http = result;
                exchange->done = true;
            },
            this);
    } catch (const std::exception& e) {
        exchange->http.error = e.what();
        exchange->done = true;
    }
}

void AccountManager::LogWebRequestFailure(std::string_view requestName,
                                          const Exchange& exchange) const {
    const auto& http = exchange.http;
    // A response that did arrive but failed by its status is logged as "HttpError"; other failures
    // carry the name of their transport outcome.
    const std::string resultName = http.outcome == engine::net::HttpOutcome::Ok
                                       ? "HttpError"
                                       : std::string(HttpOutcomeName(http.outcome));
    const std::string line = "API FAIL name=" + std::string(requestName) + " result=" + resultName +
                             " code=" + std::to_string(http.status) + " err=" + http.error +
                             " url=" + exchange.url +
                             " bodyLen=" + std::to_string(Utf8Length(http.body));
    // This line depends on canLog, while DebugCanvas receives it regardless. The body is shown
    // only as a short redacted preview, and its length is counted in characters, not bytes.
    Log(line);
    DebugCanvas::AddNv(line);
    if (http.body.empty()) return;
    DebugCanvas::AddNv("API body preview: " + RedactedPreview(http.body, kBodyPreviewCharacters));
}

void AccountManager::BuildActionForm(std::string_view action,
                                     std::initializer_list<engine::net::FormFields::Field> fields) {
    // Must come first, because it replaces the whole form. Authentication is not added here; an
    // action that needs it adds it afterwards.
    initWWWForm();
    publicwwwForm.Add("request_name", std::string(action));
    for (const auto& [name, value] : fields) publicwwwForm.Add(name, value);
}

AccountManager::Arrival AccountManager::Arrived(std::string_view action, const Exchange& exchange) {
    // The failure is logged before the maintenance test, so a notice sent with an error status is
    // logged too, yet is reported as Maintenance and not as TransportError. A notice with a
    // success status is caught as well.
    if (!exchange.Succeeded()) LogWebRequestFailure(action, exchange);
    if (HandleMaintenanceIfNeeded(exchange.http.body, exchange.http.status))
        return Arrival::Maintenance;
    return exchange.Succeeded() ? Arrival::Answered : Arrival::TransportError;
}

ApiReplyObject AccountManager::ReplyOf(const Exchange& exchange) {
    // A refused body is logged and not parsed. The empty result then reads as a failure in
    // IsApiStatusFailure, just like an unreadable reply.
    if (const auto refusal = ApiReply::Refusal(exchange.http.body)) {
        engine::Log::Error("API FAIL reply refused: " + *refusal);
        return std::nullopt;
    }
    return ApiReply::Parse(exchange.http.body);
}
