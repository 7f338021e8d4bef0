// The drivers. Declared only with what the root object's level entry reads; built with the
// garage work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Templates.h"

class DriverManager : public engine::Component {
public:
    static inline engine::Ref<DriverManager> Instance;

    /// The template of the driver currently selected for the car.
    virtual engine::Template GetSelectedDriverTemplate() { return {}; }
    /// The template of the driver with this id; the default driver's when none has it.
    virtual engine::Template GetDriverTemplateById(int /*driverId*/) { return {}; }
};
