// The scene loader. Declared only with the boot entry the root object calls; built with the
// scene-loading work.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class SceneLoader : public engine::Component {
public:
    static inline engine::Ref<SceneLoader> Instance;

    /// The boot entry: loads the first scene once the start-up steps are done.
    virtual void InitToLoadFirst(std::string_view /*sceneName*/) {}
};
