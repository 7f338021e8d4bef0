// The level menu of the home screen. Declared only with what the menu shell calls; built with the
// level-menu work.
#pragma once

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"

class LevelManager : public engine::Component {
public:
    /// The menu of the loaded main menu; absent until the level-menu work builds it.
    static inline engine::Ref<LevelManager> Instance;

    /// The tab shown.
    LevelType SelectedLevelType = LevelType::mission;

    /// Shows a tab; with `isGoLastLevel` at the next level to play, otherwise at the level
    /// selected before.
    virtual void selectLevelTab(LevelType /*levelType*/, bool /*isGoLastLevel*/) {}
};
