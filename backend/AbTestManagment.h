// The A/B assignment: turns the analytics service's experiment into the group every backend
// request carries, gates which sync replies may be applied and keeps analytics events off until
// the applied configuration matches the assigned group.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace AB_TestSystem {

class AbTestManagment : public engine::Component {
public:
    enum class Resolution {
        WaitingForGa = 0,
        ReadyNotInExperiment = 1,
        ReadyAssigned = 2,
        TimedOut = 3
    };

    static inline engine::Ref<AbTestManagment> Instance;

    /// Storage key (and cipher item key) of the stored group.
    static constexpr std::string_view AB_TEST_ID_AND_GROUP_KEY = "Tc3!hY7@fL0$mA5u";
    /// Storage key (and cipher item key) of the user id the stored group belongs to.
    static constexpr std::string_view AB_TEST_OWNER_USER_ID_KEY = "Tc3!hY7@fL0$mA5k";
    /// Stored for a player in no experiment.
    static constexpr std::string_view NotInExperimentStickyValue = "__none__";
    /// Real seconds to wait for the service's remote configuration once it is initialised.
    static constexpr double RemoteConfigsTimeoutSeconds = 8.0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// Starts the resolution; `onReadyForSync` runs once, when the first data sync may go.
    void PrepareConfigReady(std::function<void()> onReadyForSync);
    /// The data sync to run when the assignment changes after the first one.
    void SetConfigResyncHandler(std::function<void()> resyncHandler);
    /// Whether a request carries "ab_test_group", and with which text.
    bool TryGetGroupForRequest(std::string& group) const;
    /// Whether a reply may be applied, given whether its request carried the field and which group.
    bool CanApplyBackendConfigs(bool fieldSent, std::string_view groupSent) const;
    /// A reply's configuration was applied for the group its request carried.
    void NotifyBackendConfigApplied(std::string_view groupSentInRequest);
    /// The start-up data sync failed: events stay off.
    void NotifyBackendConfigApplyFailed();
    /// Stores the resolved assignment again under the current user id.
    void RebindPersistedAssignmentOwner();
    /// Forgets the stored assignment and the resolution before the account changes.
    void PrepareForAccountIdentityChange();
    /// Deletes the stored assignment.
    static void ClearPersistedAssignment();

    const std::string& abTestIDAndUserGruop() const { return _assignedGroup; }
    const std::string& AssignedGroup() const { return _assignedGroup; }
    bool IsReady() const { return _readyForSync; }
    bool IsAssignmentResolvedFromGa() const;
    Resolution CurrentResolution() const { return _resolution; }
    bool IsConfigAligned() const;
    /// The resolution's name for log lines ("WaitingForGa", ...).
    static std::string_view ResolutionName(Resolution resolution);

private:
    /// What the analytics service last showed of its remote configuration.
    struct ServiceView {
        bool ready = false;
        std::string abId, variant;
        bool operator==(const ServiceView&) const = default;
    };

    engine::Routine TimeoutWait();
    void StopTimeoutWait();
    void ResetSession();
    void DiscardAssignmentOfAnotherUser();
    bool ServiceAnswered() const;
    void OnRemoteConfigsUpdated();
    void ResolveFromService();
    bool StoredAssignmentWasExperiment() const;
    void StoreAssignment(std::string_view group);
    void MarkReady();
    void RequestResync();
    void RefreshEventGate();

    Resolution _resolution = Resolution::WaitingForGa;
    std::string _assignedGroup;
    std::string _appliedGroup;
    bool _hasAppliedConfig = false;
    bool _readyForSync = false;
    bool _syncCallbackInvoked = false;
    bool _listeningToRemoteConfigs = false;
    bool _resyncInFlight = false;
    std::function<void()> _onReadyForSync;
    std::function<void()> _onNeedsConfigResync;
    engine::RoutineHandle timeoutWait_;
    /// The service has no change notification: Update compares what it shows with this.
    ServiceView lastSeen_;
};

}  // namespace AB_TestSystem
