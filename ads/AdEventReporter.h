// The ad event reporter. Declared only with the flush the applied configuration asks for; built
// with the ads work.
#pragma once

#include "engine/core/Component.h"

class AdEventReporter : public engine::Component {
public:
    static inline engine::Ref<AdEventReporter> Instance;

    /// Uploads the queued ad events now.
    virtual void Flush() {}
};
