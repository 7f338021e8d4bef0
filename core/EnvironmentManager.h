// The backdrop manager that switches a track's scenery between environments. Declared only with
// what the environment triggers call; built with the backdrop work.
#pragma once

#include "engine/core/Component.h"

namespace EnvironmentTarvik {

class EnvironmentManager : public engine::Component {
public:
    static inline engine::Ref<EnvironmentManager> Instance;

    /// Set while the car passes an environment trigger.
    bool IsChaningEnvironment = false;

    /// The environment showing, numbered from 1 in track order.
    virtual int CurrentEnvironmentID() const { return 1; }
    /// Switches to the environment of that number.
    virtual void ChangeEnvironment(int /*newEnvironment*/) {}
};

}  // namespace EnvironmentTarvik
