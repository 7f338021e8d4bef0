// The level menu. Declared only with what the root object's level entry reads; built with the
// level-menu work.
#pragma once

#include <memory>
#include <string_view>

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"

class LevelManager : public engine::Component {
public:
    static inline engine::Ref<LevelManager> Instance;

    /// The level the player picked.
    std::shared_ptr<Level> selectedLevel;

    /// The mission level of an event's scene (the first mission when none has it); none when
    /// that is missing too.
    virtual std::shared_ptr<Level> GetLevelIdBySceneName(std::string_view /*sceneName*/) {
        return nullptr;
    }
};
