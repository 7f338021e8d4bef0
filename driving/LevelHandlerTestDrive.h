// The test-drive mode: a level run with no mission and no record, which ends when the car
// passes the end marker. Used by the test track and the headless drives.
#pragma once

#include "driving/LevelHandler.h"

class LevelHandlerTestDrive : public LevelHandler {
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

protected:
    void EndLevelInChildScript() override {}
    void SetLevelData() override {}
};
