// The scene loader. Declared only with the boot entry the root object calls and the dialog its
// start-up checks show; built with the scene-loading work.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"

class SceneLoader : public engine::Component {
public:
    static inline engine::Ref<SceneLoader> Instance;

    /// The boot entry: loads the first scene once the start-up steps are done.
    virtual void InitToLoadFirst(std::string_view /*sceneName*/) {}

    /// A dialog on the loading screen. The confirmation runs its action and the dialog stays;
    /// closing runs the close action and removes it; without `allowDismiss` it cannot be closed.
    virtual void ShowPopUpLoading(std::string_view /*title*/, std::string_view /*desc*/,
                                  std::string_view /*okBtnText*/,
                                  std::function<void()> /*onConfirmBtnClick*/,
                                  std::function<void()> /*onCloseItemsClick*/,
                                  bool /*allowDismiss*/) {}
};
