// The taxi mission: passengers ride with the driver.
#pragma once

#include "driving/run/LevelHandlerMission.h"

class LevelHandlerTaxi : public LevelHandlerMission {
protected:
    int ModeMark() const override { return 1; }
};
