// The level camera: a short fly-in at the start, then it follows the car body from a distance
// that grows with the car's speed, computed in physics steps and drawn between them.
#pragma once

#include <random>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

class CameraManager : public engine::Component {
public:
    static inline engine::Ref<CameraManager> Instance;

    /// Smoothing time of x and y, seconds.
    float _targetTimeMoving = 0.1f;
    /// Smoothing time of z, seconds.
    float _timeZooom = 0.2f;
    /// Camera z at full speed (farthest).
    float _maxZ = -20.0f;
    /// Camera z when slow (nearest).
    float _minZ = -10.0f;
    float _minCarSpeedForChangeZoom = 0.5f;
    float _maxCarSpeedForChangeZoom = 10.0f;
    /// Horizontal offset of the camera from the car, in visible widths.
    float _offsetRatioX = -0.25f;
    float _offsetY = 0.5f;
    float _startRegularDuration = 1.0f;
    float _startWithStoryDuration = 1.2f;
    float _AfterStoryToStartDuration = 1.2f;
    /// For levels whose mode plays no intro of its own: the regular intro starts with the car.
    bool _startRegularOnInit = false;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    /// Stores the car body to follow.
    void InitCamera(engine::Rigidbody2D* carRB);
    /// Flies in from ahead of the car, then follows.
    void StartRegular();
    /// Flies in under the car, waits for the story, then moves on and follows.
    void StartWithStory();
    /// Follows from where the camera is now.
    void StartFollowCar();
    /// The story has been shown: the story intro may finish.
    void StartFolowCarAfterShowStory();
    void StopFollow();
    /// Holds the camera at its nearest.
    void ZoomIn();
    void ZoomOut();

    /// Camera z for a car speed, units a second.
    float GetTargetZ(float speed) const;
    /// Recomputes the visible width when the screen's aspect ratio changed.
    void RefreshCameraWidthCache();
    /// Starts following from `p` with the smoothing at rest.
    void BeginFollow(engine::Vector3 p);

    /// Visible width of the world plane at the nearest z.
    float cameraWidth() const { return _cameraWidth; }
    bool isFollowing() const { return _followCar; }
    /// The camera position of the latest physics step.
    engine::Vector3 fixedCamPos() const { return _fixedCamPos; }

private:
    /// Where following aims: the car plus the offsets, at `z`.
    engine::Vector3 FollowTarget(float z, float offsetRatioX) const;
    /// Moves the camera from `from` toward the moving target over `seconds` of game time.
    engine::Routine Fly(engine::Vector3 from, float offsetRatioX, float seconds,
                        float (*ease)(float));
    engine::Routine RegularIntro();
    engine::Routine StoryIntro();
    int RandomInt(int from, int to);

    bool _followCar = false;
    bool _forceZoom = false;
    engine::Vector3 _fixedCamPos;
    engine::Vector3 _fixedCamPosPrev;
    engine::Vector2 _smoothVelocity;
    float _zVelocity = 0.0f;
    bool _hasFixedSample = false;
    engine::Vector3 _targetPos;
    float _cameraWidth = 0.0f;
    float _cachedAspect = -1.0f;
    engine::Ref<engine::Rigidbody2D> _carRB;
    engine::Ref<engine::render::Camera> _camera;
    bool _canMoveFromStoryStateToStartStateAferShowStory = false;
    engine::Vector3 _calculatedLerpPos;
    std::mt19937 _random{std::random_device{}()};
};
