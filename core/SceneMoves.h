// The root object's moves out of a level scene. Declared only with what the in-level menus call;
// built with the scene-move work.
#pragma once

#include "engine/core/Component.h"

class SceneMoves : public engine::Component {
public:
    static inline engine::Ref<SceneMoves> Instance;

    /// Loads the current level again without its double reward.
    virtual void RestartLevel() {}
    /// Back to the main menu; `isEvent` makes it open the event leaderboard.
    virtual void GoToHomeMenu(bool /*isEvent*/) {}
};
