// The test-drive mode: a level run with no mission and no record, which ends when the car
// passes the end marker. Used by the test track and the headless drives.
#pragma once

#include <optional>

#include "driving/run/LevelHandler.h"

class LevelHandlerTestDrive : public LevelHandler {
public:
    /// Why the run was lost; none while it was not.
    std::optional<CauseOfLoss> lossCause;
    /// Flips counted in this run.
    int flips = 0;

    void Awake() override;
    void Loss(CauseOfLoss cause) override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Subscription _flipCounter;

protected:
    void EndLevelInChildScript() override {}
    void SetLevelData() override {}
};
