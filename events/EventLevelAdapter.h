// The event level's hook into the stop panel. Declared only with what the in-level menus call;
// built with the event work.
#pragma once

#include "engine/core/Component.h"

class EventLevelAdapter : public engine::Component {
public:
    static inline engine::Ref<EventLevelAdapter> Instance;

    /// Fills the event part of the stop panel and submits the run.
    virtual void EndEventLevel() {}
};
