// The ad event reporter. Declared only with the flush the applied configuration asks for and the
// reset of an account change; built with the ads work.
#pragma once

#include "engine/core/Component.h"

class AdEventReporter : public engine::Component {
public:
    static inline engine::Ref<AdEventReporter> Instance;

    /// Uploads the queued ad events now.
    virtual void Flush() {}
    /// Drops the queued events and their schedule: they belong to the account that left.
    virtual void ResetForIdentityChange() {}
};
