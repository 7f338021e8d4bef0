// The splash's tilt parallax: the tilt against the start pose, each layer's reach, and the
// smooth follow.
#include <gtest/gtest.h>

#include "menus/widgets/FirstLoadingSplash.h"

namespace {
using engine::Vector3;

// Checks the parallax arithmetic with plain vectors, without a scene or a sensor. A reading is
// first turned into a tilt relative to the calibrated pose, the tilt then gives each layer a
// target, and the layer moves towards that target over time. Vectors are compared with a small
// tolerance.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(TiltParallax, TiltIsMeasuredAgainstTheStartPose) {
    struct Case {
        const char* name;
        Vector3 start, now;
        float tiltX;
    };
    const Case cases[] = {
        {"lying face up, rolled right", {0, 0, -1}, {0.3f, 0, -0.954f}, 0.3f},
        {"held upright, rolled right", {0, -1, 0}, {0.5f, -0.866f, 0}, 0.5f},
        {"no accelerometer", {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiltParallax parallax;
        parallax.Calibrate(c.start);
        // Holds for the all-zero pose too, where there is no direction to measure from.
        EXPECT_NEAR(parallax.Tilt(c.start).magnitude(), 0, 1e-5) << "the start pose is no tilt";
        EXPECT_NEAR(parallax.Tilt(c.now).x, c.tiltX, 1e-3);
    }
}

TEST(TiltParallax, LayersStayWithinTheirReachAndFollowSmoothly) {
    const Vector3 start{2, 1, 5};
    const Vector3 far{3, -3, 0};
    ExpectNear(TiltParallax::Target(start, far, 1, 0.5f), {2.5f, 0.5f, 5});  // middle layer
    ExpectNear(TiltParallax::Target(start, far, 2, 1), {3, 0, 5});           // foreground
    ExpectNear(TiltParallax::Target(start, {0.2f, 0.1f, 0}, 2, 1), {2.4f, 1.2f, 5});

    // A step of 0.05 s covers half the distance, so one ten times as long would overshoot without
    // a cap.
    ExpectNear(TiltParallax::Follow({0, 0, 5}, {1, 2, 5}, 0.05f), {0.5f, 1, 5});
    ExpectNear(TiltParallax::Follow({0, 0, 5}, {1, 2, 5}, 0.5f), {1, 2, 5});  // never past it
}

}  // namespace
