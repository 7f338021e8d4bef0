// The in-level story window. Declared only with what the mission overlay calls; built with the
// story work.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class StoryHandlerLevel : public engine::Component {
public:
    static inline engine::Ref<StoryHandlerLevel> Instance;

    /// Shows the level's dialogs after `delay` seconds of game time, then calls `OnDialogsDone`.
    virtual void ShowDialogs(std::function<void()> OnDialogsDone, float /*delay*/) {
        if (OnDialogsDone) OnDialogsDone();
    }
};
