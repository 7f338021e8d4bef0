// The A/B assignment: resolution from the analytics service, its time-out, the stored
// assignment of this user, the reply gate and the analytics event gate.
#include "backend/AbTestManagment.h"

#include "backend/AccountManager.h"
#include "backend/MyGameAnalytics.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"

namespace AB_TestSystem {
namespace {

using DataSaving::DataManager;
using engine::platform::Services;

// Limits only the wait for the service to initialise. The wait for remote configs comes on top, so
// a session can take 60 seconds plus RemoteConfigsTimeoutSeconds to time out.
constexpr double kInitialisationWaitSeconds = 60.0;

// Without an account manager this is the text of NoServerAccountId, so an assignment stored then
// belongs to that id and stops matching once a different user id is current.
std::string CurrentUserId() {
    return std::to_string(AccountManager::Instance ? AccountManager::Instance->user_id()
                                                   : UserAccount::NoServerAccountId);
}

std::string LoadStored(std::string_view key) { return DataManager::LoadStringData(key, true, ""); }

}  // namespace

std::string_view AbTestManagment::ResolutionName(Resolution resolution) {
    switch (resolution) {
        case Resolution::WaitingForGa:
            return "WaitingForGa";
        case Resolution::ReadyNotInExperiment:
            return "ReadyNotInExperiment";
        case Resolution::ReadyAssigned:
            return "ReadyAssigned";
        case Resolution::TimedOut:
            return "TimedOut";
    }
    return "WaitingForGa";
}

// The first instance stays; a later one destroys itself and leaves Instance alone.
void AbTestManagment::Awake() {
    if (Instance && Instance.Get() != this) {
        engine().Destroy(*this);
        return;
    }
    Instance = this;
}

void AbTestManagment::OnDestroy() {
    _listeningToRemoteConfigs = false;
    // Only the registered instance clears the pointer, so the end of a duplicate does not
    // unregister the one in use.
    if (Instance.Get() == this) Instance.Reset();
}

void AbTestManagment::OnApplicationQuit() {
    if (Instance.Get() == this) Instance.Reset();
}

// Turns polling into a change event: the ready state and both ids are compared with the last view,
// and only a difference goes on to resolving. This also catches an answer that arrives after the
// time-out.
void AbTestManagment::Update() {
    if (!_listeningToRemoteConfigs) return;
    const auto& service = Services::GameAnalytics();
    const ServiceView now{service.IsInitialized() && service.IsRemoteConfigsReady(),
                          service.ABTestingId(), service.ABTestingVariantId()};
    if (now == lastSeen_) return;
    lastSeen_ = now;
    OnRemoteConfigsUpdated();
}

// Clears the session's state only. The stored assignment stays, as TryGetGroupForRequest falls
// back on it after a time-out, and so does the re-sync handler.
void AbTestManagment::ResetSession() {
    StopTimeoutWait();
    _syncCallbackInvoked = false;
    _hasAppliedConfig = false;
    _readyForSync = false;
    _resyncInFlight = false;
    _assignedGroup.clear();
    _appliedGroup.clear();
    _resolution = Resolution::WaitingForGa;
}

// Starts a session; the callback runs once in it, possibly before this call returns, when the user
// is a test user or the service has already answered.
void AbTestManagment::PrepareConfigReady(std::function<void()> onReadyForSync) {
    ResetSession();
    _onReadyForSync = std::move(onReadyForSync);
    // Must come before resolving, so that another user's group is neither sent after a time-out
    // nor left in the store.
    DiscardAssignmentOfAnotherUser();
    if (GameManager::Instance && GameManager::Instance->IsTestUser) {
        _resolution = Resolution::TimedOut;
        engine::Log::Warning("ABTest: test user — skip GA wait; events stay off");
        MarkReady();
        return;
    }
    _listeningToRemoteConfigs = true;
    lastSeen_ = {};
    if (ServiceAnswered())
        ResolveFromService();
    else
        timeoutWait_ = StartCoroutine(TimeoutWait());
}

void AbTestManagment::SetConfigResyncHandler(std::function<void()> resyncHandler) {
    _onNeedsConfigResync = std::move(resyncHandler);
}

// Clears when the recorded owner is someone else, or when a group has no owner and so cannot be
// matched to a user. With owner 7 and current user 9 both keys go; with owner 9 they stay.
void AbTestManagment::DiscardAssignmentOfAnotherUser() {
    const bool hasOwner = DataManager::HasData(AB_TEST_OWNER_USER_ID_KEY);
    const bool hasGroup = DataManager::HasData(AB_TEST_ID_AND_GROUP_KEY);
    if ((hasOwner && LoadStored(AB_TEST_OWNER_USER_ID_KEY) != CurrentUserId()) ||
        (!hasOwner && hasGroup))
        ClearPersistedAssignment();
}

bool AbTestManagment::ServiceAnswered() const {
    const auto& service = Services::GameAnalytics();
    return service.IsInitialized() && service.IsRemoteConfigsReady();
}

engine::Routine AbTestManagment::TimeoutWait() {
    double waited = 0.0;
    // Counts unscaled time frame by frame and moves on as soon as the service is initialised, or
    // after the limit.
    while (!Services::GameAnalytics().IsInitialized() && waited < kInitialisationWaitSeconds) {
        co_await engine::NextFrame{};
        waited += engine::Time::unscaledDeltaTime();
    }
    // Waits the full time; an answer seen by Update meanwhile resolves the session and stops this
    // routine.
    co_await engine::RealSeconds{RemoteConfigsTimeoutSeconds};
    // This routine ends here either way; resolving must not try to stop it.
    timeoutWait_ = {};
    if (_resolution != Resolution::WaitingForGa) co_return;
    if (ServiceAnswered()) {
        ResolveFromService();
        co_return;
    }
    // Not final: while listening goes on, a later answer still replaces this state through
    // ResolveFromService.
    _resolution = Resolution::TimedOut;
    engine::Log::Warning(
        "ABTest: remote configs not ready — send stored group if this GA user has one, otherwise "
        "omit; events stay off until this session resolves");
    MarkReady();
}

void AbTestManagment::StopTimeoutWait() {
    if (timeoutWait_.IsRunning()) StopCoroutine(timeoutWait_);
    timeoutWait_ = {};
}

void AbTestManagment::OnRemoteConfigsUpdated() {
    const auto& service = Services::GameAnalytics();
    engine::Log::Info(std::string("ABTest: remote configs updated initialized=") +
                      (service.IsInitialized() ? "true" : "false") +
                      " ready=" + (service.IsRemoteConfigsReady() ? "true" : "false"));
    if (ServiceAnswered()) ResolveFromService();
}

void AbTestManagment::ResolveFromService() {
    if (!ServiceAnswered()) return;
    StopTimeoutWait();
    auto& service = Services::GameAnalytics();
    const std::string abId = service.ABTestingId();
    const std::string variant = service.ABTestingVariantId();
    // Both ids are needed: "exp" and "b" give "exp_b", while either one missing gives an empty
    // group, which means in no experiment.
    const std::string group = abId.empty() || variant.empty() ? "" : abId + "_" + variant;
    const Resolution resolution =
        group.empty() ? Resolution::ReadyNotInExperiment : Resolution::ReadyAssigned;
    // An unchanged answer is not stored again and asks for no re-sync. The first answer of a
    // session never ends here, because the state is still WaitingForGa or TimedOut.
    if (resolution == _resolution && group == _assignedGroup) {
        if (_readyForSync)
            RefreshEventGate();
        else
            MarkReady();
        return;
    }
    // Read before StoreAssignment below overwrites the stored group it looks at.
    const bool leftExperiment = group.empty() && StoredAssignmentWasExperiment();
    _assignedGroup = group;
    _resolution = resolution;
    StoreAssignment(group);
    engine::Log::Info("ABTest: assignment enrollmentId=[" + MyGameAnalytics::EnrollmentId() +
                      "] gaUserId=[" + service.UserId() + "] build=[" +
                      Services::Device().AppVersion() + "] abId=[" + abId + "] variant=[" +
                      variant + "] group=[" + group +
                      "] state=" + std::string(ResolutionName(resolution)));
    if (leftExperiment) {
        MyGameAnalytics::RotateEnrollmentId();
        engine::Log::Info(
            "ABTest: previous experiment ended — staying in session; new CustomId applies on next "
            "app launch");
    }
    // The first readiness starts the sync. Later, say with "exp_a" applied and "exp_b" now
    // assigned, events go off and a re-sync is asked for, unless one is under way. If a stored
    // group sent after a time-out proves right, the configs are already aligned and only the gate
    // opens.
    if (!_readyForSync) {
        MarkReady();
    } else if (!IsConfigAligned()) {
        engine::Log::Info("ABTest: assignment [" + group + "] not aligned with applied [" +
                          (_hasAppliedConfig ? _appliedGroup : std::string("(none)")) +
                          "] — resync backend");
        service.SetEventSubmission(false);
        if (!_resyncInFlight) RequestResync();
    }
    RefreshEventGate();
}

bool AbTestManagment::StoredAssignmentWasExperiment() const {
    if (!DataManager::HasData(AB_TEST_ID_AND_GROUP_KEY) ||
        !DataManager::HasData(AB_TEST_OWNER_USER_ID_KEY) ||
        LoadStored(AB_TEST_OWNER_USER_ID_KEY) != CurrentUserId())
        return false;
    const std::string stored = LoadStored(AB_TEST_ID_AND_GROUP_KEY);
    return !stored.empty() && stored != NotInExperimentStickyValue;
}

// Being in no experiment is stored as its own value, so it can be told from having nothing stored.
// The owner is saved with it, as a group without one is discarded.
void AbTestManagment::StoreAssignment(std::string_view group) {
    DataManager::SaveStringData(AB_TEST_ID_AND_GROUP_KEY,
                                group.empty() ? NotInExperimentStickyValue : group, true);
    DataManager::SaveStringData(AB_TEST_OWNER_USER_ID_KEY, CurrentUserId(), true);
}

void AbTestManagment::MarkReady() {
    _readyForSync = true;
    if (_syncCallbackInvoked) return;
    _syncCallbackInvoked = true;
    // Taken out of the field before the call, so a callback that starts a new session with
    // PrepareConfigReady does not have its new callback cleared here.
    std::function<void()> action = std::move(_onReadyForSync);
    _onReadyForSync = nullptr;
    engine::Log::Info("ABTest: ready for backend sync group=[" + _assignedGroup +
                      "] state=" + std::string(ResolutionName(_resolution)));
    if (action) action();
}

void AbTestManagment::RequestResync() {
    if (!_onNeedsConfigResync) return;
    // Set before the call: a handler that reports its result at once clears the flag, and setting
    // it afterwards would block later re-syncs.
    _resyncInFlight = true;
    _onNeedsConfigResync();
}

// False means leave the group out of the request; true with an empty group means the user is known
// to be in no experiment. After a time-out the stored group counts only if the current user owns
// it.
bool AbTestManagment::TryGetGroupForRequest(std::string& group) const {
    group.clear();
    switch (_resolution) {
        case Resolution::WaitingForGa:
            return false;
        case Resolution::ReadyNotInExperiment:
            return true;
        case Resolution::ReadyAssigned:
            group = _assignedGroup;
            return true;
        case Resolution::TimedOut:
            break;
    }
    if (!DataManager::HasData(AB_TEST_ID_AND_GROUP_KEY) ||
        !DataManager::HasData(AB_TEST_OWNER_USER_ID_KEY) ||
        LoadStored(AB_TEST_OWNER_USER_ID_KEY) != CurrentUserId())
        return false;
    const std::string stored = LoadStored(AB_TEST_ID_AND_GROUP_KEY);
    if (stored != NotInExperimentStickyValue) group = stored;
    return true;
}

bool AbTestManagment::IsAssignmentResolvedFromGa() const {
    return _resolution == Resolution::ReadyNotInExperiment ||
           _resolution == Resolution::ReadyAssigned;
}

bool AbTestManagment::IsConfigAligned() const {
    // The applied flag matters for an empty group: before any reply both groups are empty and
    // would look equal.
    return IsAssignmentResolvedFromGa() && _hasAppliedConfig && _assignedGroup == _appliedGroup;
}

// Until the service has answered there is nothing to compare with, so any reply may be applied.
// Afterwards the request must have sent the field, even if empty, with the group assigned now.
bool AbTestManagment::CanApplyBackendConfigs(bool fieldSent, std::string_view groupSent) const {
    if (!IsAssignmentResolvedFromGa()) return true;
    return fieldSent && groupSent == _assignedGroup;
}

void AbTestManagment::NotifyBackendConfigApplied(std::string_view groupSentInRequest) {
    // While unresolved, the group is recorded but the gate stays shut; a later answer is compared
    // with it.
    if (!IsAssignmentResolvedFromGa() || groupSentInRequest == _assignedGroup) {
        _appliedGroup = groupSentInRequest;
        _hasAppliedConfig = true;
        _resyncInFlight = false;
        engine::Log::Info("ABTest: backend applied group=[" + _appliedGroup + "]");
        RefreshEventGate();
        return;
    }
    // The reply answered an older assignment: it ends any waiting re-sync and asks for a new one.
    _resyncInFlight = false;
    Services::GameAnalytics().SetEventSubmission(false);
    RequestResync();
}

// Asks for nothing itself; clearing the flag lets the next change of assignment request a re-sync.
void AbTestManagment::NotifyBackendConfigApplyFailed() {
    _resyncInFlight = false;
    Services::GameAnalytics().SetEventSubmission(false);
    engine::Log::Warning("ABTest: backend config apply failed — events remain disabled");
}

// Stores the resolved group again under the current user id. Without this, after a change of id,
// the next PrepareConfigReady would discard it as another user's.
void AbTestManagment::RebindPersistedAssignmentOwner() {
    if (IsAssignmentResolvedFromGa()) StoreAssignment(_assignedGroup);
}

// Drops the pending callback and stops listening, so nothing from the old identity resolves or
// starts a sync until PrepareConfigReady is called again.
void AbTestManagment::PrepareForAccountIdentityChange() {
    ClearPersistedAssignment();
    ResetSession();
    _onReadyForSync = nullptr;
    _listeningToRemoteConfigs = false;
}

void AbTestManagment::ClearPersistedAssignment() {
    DataManager::ClearData(AB_TEST_ID_AND_GROUP_KEY);
    DataManager::ClearData(AB_TEST_OWNER_USER_ID_KEY);
}

// The one place that turns event submission on, and only while the applied configs match the
// resolved group.
void AbTestManagment::RefreshEventGate() {
    auto& service = Services::GameAnalytics();
    if (IsConfigAligned()) {
        service.SetEventSubmission(true);
        engine::Log::Info("ABTest: event submission ON — assigned matches applied configs");
    } else {
        service.SetEventSubmission(false);
    }
}

}  // namespace AB_TestSystem
