// Tilt parallax.
#include "menus/widgets/FirstLoadingSplash.h"

#include <algorithm>
#include <cmath>

#include "core/DebugCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "menus/MenuPoints.h"

namespace {
using engine::Vector3;

// Turns accelerometer readings into small shifts of two layers. Start stores where each layer
// stands and calibrates to the pose the device is held in. Each Update takes the change in
// acceleration since then, turns it into that pose's frame, scales it to pixels and eases every
// layer towards a clamped target. Targets are worked out from the stored start positions and not
// from the current ones, so shifts do not add up from frame to frame.
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float kFollowRate = 10;  // per second
}  // namespace

void TiltParallax::Calibrate(Vector3 initialAcceleration) {
    initialAcceleration_ = initialAcceleration;
    // The identity goes in first, so the early returns below leave a valid matrix that turns
    // nothing.
    calibration_ = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const float length = initialAcceleration.magnitude();
    if (length < 1e-6f) return;  // no accelerometer: no turn
    // Rodrigues' rotation from (0, 0, -1) to the pose; its inverse is its transpose.
    const Vector3 from{0, 0, -1};
    const Vector3 to = initialAcceleration * (1 / length);
    const Vector3 axis = Cross(from, to);
    const float c = Dot(from, to), s = axis.magnitude();
    // Parallel vectors have no cross product to use as an axis, and dividing by s would fail. The
    // same direction keeps the identity; the opposite one takes a half turn about x, which is its
    // own inverse.
    if (s < 1e-6f) {
        if (c < 0) calibration_ = {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};  // upside down
        return;
    }
    const Vector3 k = axis * (1 / s);
    const float t = 1 - c;
    const std::array<Vector3, 3> rotation{{
        {c + k.x * k.x * t, k.x * k.y * t - k.z * s, k.x * k.z * t + k.y * s},
        {k.y * k.x * t + k.z * s, c + k.y * k.y * t, k.y * k.z * t - k.x * s},
        {k.z * k.x * t - k.y * s, k.z * k.y * t + k.x * s, c + k.z * k.z * t},
    }};
    // The columns of the rotation become rows here, which inverts it. A pose of (0, -1, 0) gives
    // the rows (1, 0, 0), (0, 0, -1) and (0, 1, 0), and these turn that pose back into (0, 0, -1).
    calibration_ = {{{rotation[0].x, rotation[1].x, rotation[2].x},
                     {rotation[0].y, rotation[1].y, rotation[2].y},
                     {rotation[0].z, rotation[1].z, rotation[2].z}}};
}

Vector3 TiltParallax::Tilt(Vector3 acceleration) const {
    // Subtracting the start reading makes an unmoved device give zero, so the layers rest where
    // they began.
    const Vector3 change = acceleration - initialAcceleration_;
    return {Dot(calibration_[0], change), Dot(calibration_[1], change),
            Dot(calibration_[2], change)};
}

Vector3 TiltParallax::Target(Vector3 start, Vector3 tilt, float rate, float maxDistance) {
    // With start 100, tilt 30, rate 2 and a reach of 50, x would be 160 and is held at 150. The
    // reach must not be negative, since std::clamp needs its lower bound first.
    return {std::clamp(start.x + tilt.x * rate, start.x - maxDistance, start.x + maxDistance),
            std::clamp(start.y + tilt.y * rate, start.y - maxDistance, start.y + maxDistance),
            start.z};
}

Vector3 TiltParallax::Follow(Vector3 position, Vector3 target, float dt) {
    // A frame of 0.02 s covers a fifth of the remaining way. The cap at 1 makes frames of 0.1 s
    // and longer land on the target instead of overshooting it.
    return position + (target - position) * std::min(1.0f, dt * kFollowRate);
}

void FirstLoadingSplash::Log(std::string_view msg) const {
    if (!canLog) return;
    engine::Log::Info(msg);
    DebugCanvas::AddTxt(msg);
}

void FirstLoadingSplash::Start() {
    if (middleLayer) middleStartPos = middleLayer->transform().position();
    if (foregroundLayer) foregroundStartPos = foregroundLayer->transform().position();
    _tilt.Calibrate(engine::Input::Current().acceleration());
}

void FirstLoadingSplash::Update() {
    // The layers are interface objects placed in screen pixels; rates and reaches are menu
    // world units.
    const float pixels = menu_points::PixelsPerUnit();
    // Only the tilt and the reach are scaled to pixels. The rate multiplies the tilt later, so
    // scaling it too would count the factor twice.
    const Vector3 tilt = _tilt.Tilt(engine::Input::Current().acceleration()) * pixels;
    const float dt = engine::Time::deltaTime();
    auto move = [&](engine::GameObject* layer, Vector3 start, float rate, float reach) {
        if (!layer) return;
        engine::Transform& t = layer->transform();
        const Vector3 target = TiltParallax::Target(start, tilt, rate, reach * pixels);
        t.SetPosition(TiltParallax::Follow(t.position(), target, dt));
    };
    move(middleLayer.Get(), middleStartPos, middleRate, middleMaxDistance);
    move(foregroundLayer.Get(), foregroundStartPos, foregroundRate, foregroundMaxDistance);
}
