// The support chat page. Declared only with what the ban notice at start-up calls; built with
// the support chat work.
#pragma once

#include "engine/core/Component.h"

class GoftinoWebView : public engine::Component {
public:
    static inline engine::Ref<GoftinoWebView> Instance;

    /// Opens the support chat with the player's identity and state.
    virtual void OpenSupportPage() {}
};
