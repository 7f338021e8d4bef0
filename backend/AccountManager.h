// The account service. Declared only with what the root object calls; built with the backend
// work.
#pragma once

#include "engine/core/Component.h"

class AccountManager : public engine::Component {
public:
    static inline engine::Ref<AccountManager> Instance;

    /// Loads the stored account and the device identity into memory.
    virtual void InitialData() {}
};
