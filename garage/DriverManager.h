// The drivers. Declared only with what the root object's level entry and the level menu use;
// built with the garage work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "garage/DriversName.h"

class DriverManager : public engine::Component {
public:
    static inline engine::Ref<DriverManager> Instance;

    /// The template of the driver currently selected for the car.
    virtual engine::Template GetSelectedDriverTemplate() { return {}; }
    /// The template of the driver with this id; the default driver's when none has it.
    virtual engine::Template GetDriverTemplateById(int /*driverId*/) { return {}; }
    /// The driver chosen for adventure levels.
    virtual DriversName GetSelectedAdventureDriverName() { return {}; }
    /// True once the player has seen the change-driver popup; the first call shows it and
    /// answers false.
    virtual bool IsPlayerViewedPopupChangeDriver() { return true; }
    /// Shows or hides the home screen's button that chooses the adventure driver.
    virtual void SetActiveSetDriverBtnAdventure(bool /*show*/) {}
};
