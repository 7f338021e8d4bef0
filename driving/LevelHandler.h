// The controller of a level run. Only what other subsystems already call is declared so far;
// the controller itself is built with the driving work.
#pragma once

#include "engine/core/Component.h"

/// Why a run was lost.
enum class CauseOfLoss { DeadDriver = 0, DeadPasanger = 1, FailBar = 2, OutOfFuel = 3 };

class LevelHandler : public engine::Component {
public:
    /// The controller of the current scene; empty outside level scenes.
    static inline engine::Ref<LevelHandler> Instance;

    /// The intro video is playing.
    bool __isFirstShowVideo = false;
};
