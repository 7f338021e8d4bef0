// The object that gives the player-history reporter its tick every frame and forces an upload
// when the game is paused or quits. It survives scene loads; the restart in place destroys it by
// name and the reporter makes a new one when it next schedules.
#pragma once

#include "engine/core/Component.h"

namespace PlayerHistory::Infrastructure {

class PlayerHistoryReporter;

class PlayerHistoryFlushHost : public engine::Component {
public:
    static constexpr const char* kObjectName = "PlayerHistoryFlushHost";

    void Bind(PlayerHistoryReporter* owner) { _owner = owner; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    PlayerHistoryReporter* _owner = nullptr;
};

}  // namespace PlayerHistory::Infrastructure
