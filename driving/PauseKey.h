// Escape pauses a running level and resumes it again (the desktop's stand-in for the pause
// button of the in-level menu).
#pragma once

#include "engine/core/Component.h"

class PauseKey : public engine::Component {
public:
    void Update() override;

private:
    bool paused_ = false;
};
