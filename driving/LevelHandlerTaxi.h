// The taxi mission: passengers ride with the driver.
#pragma once

#include "driving/LevelHandlerMission.h"

class LevelHandlerTaxi : public LevelHandlerMission {
protected:
    int ModeMark() const override { return 1; }
};
