// The game's local notifications: come-back reminders and the wheel-ready reminder, posted when
// the player leaves and cancelled when the player returns.
#pragma once

#include <random>
#include <vector>

#include "core/CustomeNotificationMobile.h"
#include "engine/core/Component.h"
#include "engine/platform/Notifications.h"

class NotificationManager : public engine::Component {
public:
    static inline engine::Ref<NotificationManager> instance;

    /// The come-back reminders, set where the scene is built.
    std::vector<CustomeNotificationMobile> BackToGamenotifications;

    /// Prepares (does not post) the wheel-ready reminder for `minutes` from now; every later
    /// leave posts it until that time has passed.
    void SetWOFNotification(float minutes);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void PostBackToGameNotifications();
    void PostWOFNotificationWhileAhead();

    engine::platform::Notification _wofNotifications;
    bool _isSetNotificationWOF = false;
    std::mt19937 random_{std::random_device{}()};
};
