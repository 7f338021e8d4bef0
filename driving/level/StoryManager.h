// The missions' stories. Declared only with what the root object's level entry reads; built with
// the story work.
#pragma once

#include "driving/level/StoryLevel.h"
#include "engine/core/Component.h"

class StoryManager : public engine::Component {
public:
    static inline engine::Ref<StoryManager> Instance;

    /// The in-level story of a mission; no lines for a level without one.
    virtual StoryLevel GetStoryLevel(int /*levelID*/) { return {}; }
};
