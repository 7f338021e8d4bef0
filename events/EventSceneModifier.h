// The event level's changes to a level scene. Declared only with what the in-level menus read;
// built with the event work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Templates.h"

class EventSceneModifier : public engine::Component {
public:
    static inline engine::Ref<EventSceneModifier> Instance;

    /// The exit confirmation shown when a single-ticket run is left.
    engine::Template ConfirmExitPopUp;
};
