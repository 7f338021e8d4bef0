// The level menu of the home screen. Declared only with what the root object's level entry reads
// and the menu shell calls; built with the level-menu work.
#pragma once

#include <memory>
#include <string_view>

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"

class LevelManager : public engine::Component {
public:
    /// The menu of the loaded main menu; absent until the level-menu work builds it.
    static inline engine::Ref<LevelManager> Instance;

    /// The level the player picked.
    std::shared_ptr<Level> selectedLevel;
    /// The tab shown.
    LevelType SelectedLevelType = LevelType::mission;

    /// The mission level of an event's scene (the first mission when none has it); none when
    /// that is missing too.
    virtual std::shared_ptr<Level> GetLevelIdBySceneName(std::string_view /*sceneName*/) {
        return nullptr;
    }
    /// Shows a tab; with `isGoLastLevel` at the next level to play, otherwise at the level
    /// selected before.
    virtual void selectLevelTab(LevelType /*levelType*/, bool /*isGoLastLevel*/) {}
};
