// The two analytics bridges over the platform's game-analytics and metrics services.
#include "backend/MyGameAnalytics.h"

#include <nlohmann/json.hpp>

#include "backend/AccountManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/StoreIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Aes.h"
#include "engine/platform/Services.h"

using DataSaving::DataManager;
using engine::platform::Services;

namespace {

// Feeds two services reached through Services: game analytics, driven by MyGameAnalytics, and
// metrics, driven by AppMetricaActivator. Initialize hands the first its build, external user id
// and enrollment id before starting it, then leaves event submission off. The enrollment id is
// kept in saved data, so a rotated one is picked up by the next Initialize that gets as far as
// setting it. The metrics reports build ordered JSON payloads and leave through
// ReportMetricsEvent, which needs Activate to have succeeded first.
constexpr std::size_t kEnrollmentIdBytes = 16;

// False while no GameManager exists, so Initialize and Activate hold a test user back only once
// GameManager is up.
bool IsTestUser() { return GameManager::Instance && GameManager::Instance->IsTestUser; }

// Saves the id before returning it, so a later EnrollmentId() reads the same value back.
std::string NewEnrollmentId() {
    const std::string id = engine::crypto::RandomHex(kEnrollmentIdBytes);
    DataManager::SaveStringData(MyGameAnalytics::EnrollmentIdPrefsKey, id, false);
    return id;
}

// Drops the event, without queueing it, while the service is not activated. An empty logPrefix
// still sends but writes no log line, as the tutorial event does.
void ReportMetricsEvent(std::string_view name, const nlohmann::ordered_json& payload,
                        std::string_view logPrefix) {
    auto& metrics = Services::Metrics();
    if (!metrics.IsActivated()) return;
    const std::string text = payload.dump();
    metrics.ReportEvent(name, text);
    if (!logPrefix.empty()) engine::Log::Info(std::string(logPrefix) + text);
}

}  // namespace

// The first instance stays; a later one destroys itself and leaves the shared reference alone.
void MyGameAnalytics::Awake() {
    if (instance && instance.Get() != this) {
        engine().Destroy(*this);
        return;
    }
    instance = this;
}

void MyGameAnalytics::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here, and must not clear the reference to the
    // surviving instance.
    if (instance.Get() == this) instance.Reset();
}

void MyGameAnalytics::Initialize() {
    if (IsTestUser()) {
        engine::Log::Warning("MyGA: skipped Initialize because IsTestUser is true");
        return;
    }
    auto& service = Services::GameAnalytics();
    const std::string version = Services::Device().AppVersion();
    service.SetBuild(version);
    engine::Log::Info("MyGA: GA build=[" + version + "]");
    const int userId = AccountManager::Instance ? AccountManager::Instance->user_id()
                                                : UserAccount::NoServerAccountId;
    // Bound ahead of the IsInitialized check, so a repeated call still refreshes the external user
    // id even though the CustomId is fixed by then.
    BindAnalyticsUserIdentity(userId);
    // Returning here also skips SetEventSubmission(false) below, so a repeated call does not
    // switch off submission that was turned on in the meantime.
    if (service.IsInitialized()) {
        engine::Log::Info(
            "MyGA: already initialized — CustomId cannot change until process restart");
        return;
    }
    std::string enrollmentId = EnrollmentId();
    // Nothing saved yet: make an id now and keep it for later starts.
    if (enrollmentId.empty()) enrollmentId = NewEnrollmentId();
    service.SetCustomId(enrollmentId);
    if (GameManager::Instance)
        service.SetCustomDimension01(StoreIdentity::NameOf(StoreIdentity::GetStoreName()));
    // Comes after SetCustomId because the CustomId cannot change once the service is running.
    service.Initialize();
    // Only the A/B assignment turns submission on, once the applied configuration matches it.
    service.SetEventSubmission(false);
    engine::Log::Info("MyGA: Initialize() CustomId=[" + enrollmentId + "] build=[" + version +
                      "] externalUserId=[" + service.externalUserId() + "]");
}

// The "no account" value becomes empty text, the same as PrepareForAccountIdentityChange sets;
// user 57 becomes "57".
void MyGameAnalytics::BindAnalyticsUserIdentity(int userId) {
    Services::GameAnalytics().SetExternalUserId(
        userId == UserAccount::NoServerAccountId ? std::string() : std::to_string(userId));
}

// Clears only the external user id; BindAnalyticsUserIdentity has to run again to attach the next
// account.
void MyGameAnalytics::PrepareForAccountIdentityChange() {
    Services::GameAnalytics().SetExternalUserId("");
}

void MyGameAnalytics::ShutdownAnalyticsForProcessRestart() {
    Services::GameAnalytics().EndSession();
}

void MyGameAnalytics::SuspendEventSubmission() {
    Services::GameAnalytics().SetEventSubmission(false);
}

// Empty when none was saved, which Initialize takes as the sign to create one.
std::string MyGameAnalytics::EnrollmentId() {
    return DataManager::LoadStringData(EnrollmentIdPrefsKey, false, "");
}

// Replaces only the saved id; a service already running keeps the CustomId it started with.
void MyGameAnalytics::RotateEnrollmentId() {
    const std::string id = NewEnrollmentId();
    engine::Log::Info("MyGA: rotated GA enrollment id to [" + id +
                      "] (unused CustomId for the next Initialize)");
}

void MyGameAnalytics::OnApplicationPauseEvent(std::string_view levelOrStateName) {
    Services::GameAnalytics().DesignEvent("App Pause:" + std::string(levelOrStateName));
}

// The direction travels in the flow, and the amount is passed on with its sign unchanged. As a
// float it is exact up to 16777216; 16777217 would arrive as 16777216.
void MyGameAnalytics::NewResourceEvent(ResourceFlowType flow, std::string_view currency, int amount,
                                       std::string_view itemType, std::string_view itemId) {
    const auto platformFlow = flow == ResourceFlowType::Source
                                  ? engine::platform::ResourceFlow::Source
                                  : engine::platform::ResourceFlow::Sink;
    Services::GameAnalytics().ResourceEvent(platformFlow, currency, static_cast<float>(amount),
                                            itemType, itemId);
}

void AppMetricaActivator::Activate() {
    if (IsTestUser()) {
        engine::Log::Warning("No send data to App metrica  (Test user)!");
        return;
    }
    auto& metrics = Services::Metrics();
    metrics.Activate(engine::Settings::Current().GetString("metrics.api_key", ""), false);
    engine::Log::Info(std::string("AppMetricaActivator : ") +
                      (metrics.IsActivated() ? "True" : "False"));
}

void AppMetricaActivator::ReportAdEvent(std::string_view status, std::string_view adType,
                                        std::string_view skdName, std::string_view placement) {
    ReportMetricsEvent(
        "ad_shown",
        {{"status", status}, {"adType", adType}, {"skdName", skdName}, {"placement", placement}},
        "AppMetrica ad evant : ");
}

void AppMetricaActivator::ReportTutorialEvent(std::string_view tutorialName, int startStep) {
    // The step is sent as text, so step 3 goes out as "3" and not as a number.
    ReportMetricsEvent(
        "tutorial", {{"tutorialName", tutorialName}, {"startStep", std::to_string(startStep)}}, "");
}

void AppMetricaActivator::ReportTournamentEvent(std::string_view action, std::string_view eventId,
                                                std::string_view detail,
                                                std::optional<double> value) {
    nlohmann::ordered_json payload{{"action", action}, {"eventId", eventId}};
    // Optional keys are left out when absent. The value is tested for presence, so a value of 0 is
    // still sent.
    if (!detail.empty()) payload["detail"] = detail;
    if (value) payload["value"] = *value;
    ReportMetricsEvent("tournament", payload, "AppMetrica tournament event : ");
}
