// Toasts, the loading box and the test-user label. Declared only with the label the root object
// sets; built with the menu work.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class AllertUI : public engine::Component {
public:
    static inline engine::Ref<AllertUI> instance;

    /// Shows the test-user label with the hint, when the overlay exists.
    static void SetHintTestUser(std::string_view hint) {
        if (instance) instance->ShowHintTestUser(hint);
    }

protected:
    virtual void ShowHintTestUser(std::string_view /*hint*/) {}
};
