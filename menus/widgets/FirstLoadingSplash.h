// The first loading splash's tilt parallax: tilting the device shifts the middle layer a little
// and the foreground more, each within its own reach of where it started. The layers are
// interface objects; their rates and reaches are menu world units.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

/// The tilt arithmetic, apart from the engine: the tilt is measured against the device's pose
/// at the start.
class TiltParallax {
public:
    /// Takes the pose: acceleration in units of gravity (zero without an accelerometer).
    void Calibrate(engine::Vector3 initialAcceleration);
    /// The tilt since the start, in the start pose's frame.
    engine::Vector3 Tilt(engine::Vector3 acceleration) const;
    /// The layer's target: start + tilt × rate in x and y, each within start ± maxDistance.
    static engine::Vector3 Target(engine::Vector3 start, engine::Vector3 tilt, float rate,
                                  float maxDistance);
    /// One frame's move towards the target: the fraction min(1, dt × 10) of the way.
    static engine::Vector3 Follow(engine::Vector3 position, engine::Vector3 target, float dt);

private:
    engine::Vector3 initialAcceleration_;
    /// Rows of the inverse of the rotation that turns (0, 0, -1) into the start pose.
    std::array<engine::Vector3, 3> calibration_{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

class FirstLoadingSplash : public engine::Component {
public:
    engine::Ref<engine::GameObject> middleLayer;
    engine::Ref<engine::GameObject> foregroundLayer;
    float middleRate = 1;
    float middleMaxDistance = 0.5f;  ///< world units
    float foregroundRate = 2;
    float foregroundMaxDistance = 1;
    bool canLog = false;

    /// With canLog, to the engine log and the in-game log.
    void Log(std::string_view msg) const;

    void Start() override;
    void Update() override;

private:
    TiltParallax _tilt;
    engine::Vector3 middleStartPos, foregroundStartPos;
};
