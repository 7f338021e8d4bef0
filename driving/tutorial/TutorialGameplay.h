// The air-rotation lesson of the player's first mission run: at the start zone time slows to a
// standstill and the lesson card plays; the run goes on in slow motion with a stiffened car and
// stronger air rotation until the car reaches the stop zone, then time returns to normal.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Joints2D.h"
#include "engine/time/Routine.h"

class Car;
class TutorialCardAnimator;

class TutorialGameplay : public engine::Component {
public:
    /// The lesson of the loaded level; absent in levels without one.
    static inline engine::Ref<TutorialGameplay> Instance;

    static constexpr float kPhysicsStep = 0.02f;  ///< game seconds at time scale 1
    static constexpr float kFreezeStep = 0.01f;   ///< time scale taken off per frame
    static constexpr float kRampUpStep = 0.005f;  ///< time scale added per frame
    static constexpr float kSlowMotion = 0.3f;
    static constexpr double kCardDelay = 0.16;    ///< real seconds
    static constexpr double kCardSeconds = 3.0;   ///< real seconds
    static constexpr double kHideDelay = 2.0;     ///< real seconds
    static constexpr double kCanvasAfterHide = 0.5;  ///< real seconds
    static constexpr float kMaxRotationFactor = 4.0f;

    // Scene data.
    engine::Ref<TutorialCardAnimator> _animator;
    engine::Ref<engine::GameObject> _trrigerCollder;
    engine::Ref<engine::GameObject> _stopTriggerCollder;
    engine::Ref<engine::GameObject> _tutorialCanvas;

    bool _isTrrigered = false;
    bool _isStop = false;

    /// Starts the lesson once.
    void Trigger();
    /// The car has reached the stop zone.
    void StopTrigger() { _isStop = true; }
    /// Switches both zones on or off: on waking, on in the player's first mission run only.
    void SetZonesActive(bool active);

    void Awake() override;
    void OnDestroy() override;

private:
    /// The wheel suspensions as they were before the lesson stiffened them.
    struct Suspensions {
        engine::Ref<engine::WheelJoint2D> left;
        engine::Ref<engine::WheelJoint2D> right;
        engine::JointSuspension2D leftSettings;
        engine::JointSuspension2D rightSettings;
    };

    engine::Routine Play();
    /// Moves the time scale one step a frame to `target` and the physics step with it; with
    /// `boostRotation` the air rotation follows each step.
    engine::Routine RampTimeScale(float target, float step, bool boostRotation);
    void SetScale(float scale, bool boostRotation);
    void PrepareCar();
    void ReleaseCar();
    Car* TheCar() const;

    /// Waits a frame, whatever the time scale.
    engine::RealSeconds _minWait{0.0001};
    Suspensions _suspensions;
    /// The car's air rotation speed before the lesson.
    float _addSpeedRotaion = 0.0f;
};
