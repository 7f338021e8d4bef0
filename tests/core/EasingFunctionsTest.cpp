// Tests of the easing curves.
#include "core/EasingFunctions.h"

#include <gtest/gtest.h>

namespace {

using KelTools::Math::EasingFunctions;

TEST(EasingFunctionsTest, CurvesRunFromZeroToOneWithTheirOwnShape) {
    // The rows at 0.25 tell the curves apart. The sine curve gives (1 - cos(45°)) / 2 = 0.1464, a
    // slow start; the quadratic gives 1 - 0.75 * 0.75 = 0.4375, a fast one.
    const struct {
        float t, sine, quad;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.25f, 0.14644661f, 0.4375f},
        {0.5f, 0.5f, 0.75f},
        {1.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EasingFunctions::EaseInOutSine(c.t), c.sine, 1e-6f) << c.t;
        EXPECT_NEAR(EasingFunctions::EaseOutQuad(c.t), c.quad, 1e-6f) << c.t;
    }
}

}  // namespace
