// The game-analytics bridge: starts the service with a stable enrollment id, the build's version
// and store and the player's account id, and carries the game's own analytics calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

/// Whether a resource event brings currency in or takes it out.
enum class ResourceFlowType { Source, Sink };

class MyGameAnalytics : public engine::Component {
public:
    static inline engine::Ref<MyGameAnalytics> instance;

    /// Plain preference item holding the enrollment id (32 lower-case hex digits).
    static constexpr std::string_view EnrollmentIdPrefsKey = "GAEnrollmentCustomId";

    void Awake() override;
    void OnDestroy() override;

    /// Starts the service and its session, with event submission off; nothing for a test user.
    void Initialize();
    /// The account id as the service's external user id; none for 12 (no server account).
    void BindAnalyticsUserIdentity(int userId);
    /// Clears the external user id before the account changes.
    void PrepareForAccountIdentityChange();
    /// Ends the service's session (soft restart).
    static void ShutdownAnalyticsForProcessRestart();
    /// Turns the service's event submission off.
    static void SuspendEventSubmission();
    /// The stored enrollment id, or empty text.
    static std::string EnrollmentId();
    /// Stores a new enrollment id; the service takes it at the next start of the game.
    static void RotateEnrollmentId();
    /// The design event "App Pause:" + the level or state name.
    void OnApplicationPauseEvent(std::string_view levelOrStateName);
    /// One currency movement: flow, currency ("Coin", "Gem", "Money"), amount, item type and id.
    virtual void NewResourceEvent(ResourceFlowType flow, std::string_view currency, int amount,
                                  std::string_view itemType, std::string_view itemId);
};

/// The metrics bridge: activation and the game's named events with their JSON payloads.
class AppMetricaActivator {
public:
    AppMetricaActivator() = delete;

    /// Activates the metrics service with the `metrics.api_key` setting; never for a test user.
    static void Activate();
    /// The event "ad_shown".
    static void ReportAdEvent(std::string_view status, std::string_view adType,
                              std::string_view skdName, std::string_view placement);
    /// The event "tutorial"; the step travels as a decimal text.
    static void ReportTutorialEvent(std::string_view tutorialName, int startStep);
    /// The event "tournament"; "detail" only when not empty, "value" only when given.
    static void ReportTournamentEvent(std::string_view action, std::string_view eventId,
                                      std::string_view detail, std::optional<double> value);
};
