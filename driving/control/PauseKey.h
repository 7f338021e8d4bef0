// Escape opens and closes the in-level pause menu, or without one pauses and resumes the run
// itself.
#pragma once

#include "engine/core/Component.h"

class PauseKey : public engine::Component {
public:
    void Update() override;

private:
    bool paused_ = false;
};
