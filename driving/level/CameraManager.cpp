// The level camera.
#include "driving/level/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/EasingFunctions.h"
#include "engine/time/Clock.h"
#include "engine/time/SmoothDamp.h"
#include "engine/ui/Screen.h"

namespace {

using engine::Vector3;
using KelTools::Math::EasingFunctions;

// Flies the level camera in and then keeps it on the car. The two intros are coroutines that place
// the transform themselves while _followCar is off, and they end in BeginFollow, which sets the
// smoothing to rest and turns following on. From then on FixedUpdate damps toward the car and
// keeps the last two positions, and LateUpdate draws between them. InitCamera has to come first,
// because neither intro starts without a car body.
bool NearlyEqual(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8.0f * std::numeric_limits<float>::min());
    return std::abs(a - b) < tolerance;
}

}  // namespace

void CameraManager::Awake() {
    Instance = this;
    _camera = GetComponent<engine::render::Camera>();
}

void CameraManager::OnDestroy() {
    // Cleared only while it still points here, so a camera that has taken over the instance since
    // keeps it.
    if (Instance.Get() == this) Instance.Reset();
}

void CameraManager::InitCamera(engine::Rigidbody2D* carRB) {
    _carRB = carRB;
    if (_carRB && _startRegularOnInit) StartRegular();
}

void CameraManager::StartRegular() {
    if (!_carRB) return;
    // An intro still running would go on placing the camera against the new one.
    StopAllCoroutines();
    _followCar = false;
    StartCoroutine(RegularIntro());
}

void CameraManager::StartWithStory() {
    if (!_carRB) return;
    StopAllCoroutines();
    _followCar = false;
    StartCoroutine(StoryIntro());
}

void CameraManager::StartFollowCar() { BeginFollow(transform().position()); }

// The flag stays raised, so a story that ends during the fly-in is not missed: StoryIntro then
// passes its wait at once.
void CameraManager::StartFolowCarAfterShowStory() {
    _canMoveFromStoryStateToStartStateAferShowStory = true;
}

// The camera stays where it is. Dropping the sample and the velocities keeps old motion out of the
// next follow.
void CameraManager::StopFollow() {
    StopAllCoroutines();
    _followCar = false;
    _smoothVelocity = {};
    _zVelocity = 0.0f;
    _hasFixedSample = false;
}

void CameraManager::ZoomIn() { _forceZoom = true; }

void CameraManager::ZoomOut() { _forceZoom = false; }

// With the default settings a speed below 0.5 gives -10, 10 or more gives -20, and 5.25 lies
// halfway and gives -15. ZoomIn overrides the speed until ZoomOut.
float CameraManager::GetTargetZ(float speed) const {
    if (_forceZoom || speed < _minCarSpeedForChangeZoom) return _minZ;
    if (speed >= _maxCarSpeedForChangeZoom) return _maxZ;
    const float range = _maxCarSpeedForChangeZoom - _minCarSpeedForChangeZoom;
    const float t =
        range == 0.0f ? 0.0f : std::clamp((speed - _minCarSpeedForChangeZoom) / range, 0.0f, 1.0f);
    return _minZ + t * (_maxZ - _minZ);
}

void CameraManager::RefreshCameraWidthCache() {
    const float aspect = static_cast<float>(engine::ui::Screen::width()) /
                         static_cast<float>(engine::ui::Screen::height());
    // The aspect ratio alone decides whether the width is recomputed, so a change of _minZ or of
    // the field of view does not show until the aspect changes too.
    if (NearlyEqual(aspect, _cachedAspect) && _cameraWidth > 0.0f) return;
    const float fieldOfView = _camera ? _camera->fieldOfView() : 60.0f;
    // Degrees times pi over 360 is half the angle in radians. For 60 degrees, a z of -10 and a
    // 16:9 screen the visible height is about 11.5 and the width about 20.5; _minZ is negative,
    // hence the -2.
    const float halfAngle = fieldOfView * std::numbers::pi_v<float> / 360.0f;
    _cachedAspect = aspect;
    _cameraWidth = aspect * (_minZ * -2.0f * std::tan(halfAngle));
}

// The width is that of the nearest z, whatever z is passed, so zooming does not change the
// sideways offset. At a width of 20.5 a ratio of -0.25 puts the camera about 5.1 left of the car.
Vector3 CameraManager::FollowTarget(float z, float offsetRatioX) const {
    const engine::Vector2 car = _carRB->position();
    return {car.x + _cameraWidth * offsetRatioX, car.y + _offsetY, z};
}

void CameraManager::FixedUpdate() {
    if (!_followCar || !_carRB) return;
    // Saved before the new position is computed, since LateUpdate needs both ends.
    _fixedCamPosPrev = _fixedCamPos;
    RefreshCameraWidthCache();
    const engine::Vector2 v = _carRB->velocity();
    _targetPos = FollowTarget(GetTargetZ(std::hypot(v.x, v.y)), _offsetRatioX);
    const float dt = engine::Time::fixedDeltaTime();
    _fixedCamPos = {
        engine::SmoothDamp(_fixedCamPos.x, _targetPos.x, _smoothVelocity.x, _targetTimeMoving, dt),
        engine::SmoothDamp(_fixedCamPos.y, _targetPos.y, _smoothVelocity.y, _targetTimeMoving, dt),
        engine::SmoothDamp(_fixedCamPos.z, _targetPos.z, _zVelocity, _timeZooom, dt)};
    _hasFixedSample = true;
}

void CameraManager::LateUpdate() {
    if (!_followCar || !_hasFixedSample) return;
    // Drawn between the last two physics samples, so the view is smooth at any frame rate.
    const float step = engine::Time::fixedDeltaTime();
    // How far the frame is past the last physics step: 0.005 s into a step of 0.02 s gives 0.25.
    // Without a valid step the newest sample is used.
    const float t =
        step <= 0.0f
            ? 1.0f
            : std::clamp(
                  static_cast<float>(engine::Time::time() - engine::Time::fixedTime()) / step, 0.0f,
                  1.0f);
    transform().SetPosition(_fixedCamPosPrev + (_fixedCamPos - _fixedCamPosPrev) * t);
}

void CameraManager::BeginFollow(Vector3 p) {
    // All three start equal, so the drawn position stands still until the next physics step.
    _fixedCamPos = _fixedCamPosPrev = _targetPos = p;
    transform().SetPosition(p);
    _smoothVelocity = {};
    _zVelocity = 0.0f;
    _hasFixedSample = true;
    _followCar = true;
}

engine::Routine CameraManager::Fly(Vector3 from, float offsetRatioX, float seconds,
                                   float (*ease)(float)) {
    float elapsed = 0.0f;
    // Runs for at least one frame and aims at the car anew in each, so the flight ends at the
    // car's current place even if it rolls meanwhile.
    do {
        elapsed += engine::Time::deltaTime();
        const float k = ease(std::clamp(elapsed / seconds, 0.0f, 1.0f));
        RefreshCameraWidthCache();
        _targetPos = FollowTarget(_minZ, offsetRatioX);
        _calculatedLerpPos = from + (_targetPos - from) * k;
        transform().SetPosition(_calculatedLerpPos);
        co_await engine::NextFrame{};
    } while (elapsed < seconds);
}

engine::Routine CameraManager::RegularIntro() {
    const engine::Vector2 car = _carRB->position();
    // Both ends of RandomInt are included: 5 to 9 units to the right of the car, and from 2 below
    // to 1 above.
    const Vector3 start{car.x + static_cast<float>(RandomInt(5, 9)),
                        car.y + static_cast<float>(RandomInt(-2, 1)), _minZ - 2.0f};
    transform().SetPosition(start);
    co_await Fly(start, _offsetRatioX, _startRegularDuration, &EasingFunctions::EaseOutQuad);
    // Computed again because the car may have moved since the last frame of the flight.
    BeginFollow(FollowTarget(_minZ, _offsetRatioX));
}

engine::Routine CameraManager::StoryIntro() {
    const engine::Vector2 car = _carRB->position();
    const Vector3 start{car.x, car.y - 3.0f, _minZ - 2.0f};
    transform().SetPosition(start);
    co_await Fly(start, 0.0f, _startWithStoryDuration, &EasingFunctions::EaseOutQuad);
    // A fixed point: the camera rests here during the story, and the second flight starts from it.
    const Vector3 shown = FollowTarget(_minZ, 0.0f);
    transform().SetPosition(shown);
    co_await engine::Until{[this] { return _canMoveFromStoryStateToStartStateAferShowStory; }};
    co_await Fly(shown, _offsetRatioX, _AfterStoryToStartDuration, &EasingFunctions::EaseInOutSine);
    BeginFollow(FollowTarget(_minZ, _offsetRatioX));
}

int CameraManager::RandomInt(int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(_random);
}
