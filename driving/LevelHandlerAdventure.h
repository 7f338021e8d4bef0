// The adventure mode's level controller. Declared only with what the coin boxes call; built
// with the adventure mode work.
#pragma once

#include "driving/LevelHandler.h"

class LevelHandlerAdventure : public LevelHandler {
public:
    /// Pays a taken coin box at once.
    virtual void ReciveCoinBox(int /*amount*/) {}
};
