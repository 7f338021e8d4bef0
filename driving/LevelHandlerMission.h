// The controller of taxi and freight missions. Declared only with what a passenger's death
// calls; built with the mission modes.
#pragma once

#include "driving/LevelHandler.h"

class LevelHandlerMission : public LevelHandler {
public:
    /// A passenger died: the run is lost with DeadPasanger.
    virtual void DeadPassenger() {}
};
