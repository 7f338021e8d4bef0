// Tests of the number helpers: price formatting, signs, road quarters, angles, Unix time, Bézier.
#include "core/KelMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Vector3; a failed comparison then shows coordinates instead of raw bytes.
static void PrintTo(const Vector3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace {

using engine::Vector3;
using KelTools::Math::KelMath;

TEST(KelMathTest, ToStingInt3SpaceGroupsDigitsInThreesWithBlanks) {
    // INT_MIN is included because its magnitude, 2147483648, does not fit an int, so the sign
    // cannot be dropped by negating the value as an int.
    const struct {
        int value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1234, "1 234"},
        {100000, "100 000"},
        {1234567, "1 234 567"},
        {-999, "-999"},
        {-1234, "-1 234"},
        {INT_MIN, "-2 147 483 648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelMath::ToStingInt3Space(c.value), c.expected) << c.value;
    }
}

TEST(KelMathTest, IsGharinehOnlyForOppositeSignsWithZeroNeverOpposite) {
    // Negative zero counts as zero although its sign bit is set. The exact product of the last
    // pair is -1e-60, far below the smallest float, so it becomes zero and the pair does not count
    // as opposite.
    const struct {
        float a, b;
        bool expected;
    } cases[] = {
        {2.0f, -3.0f, true},   {-2.0f, 3.0f, true},     {2.0f, 3.0f, false},
        {-2.0f, -3.0f, false}, {0.0f, -1.0f, false},    {-0.0f, 1.0f, false},
        {0.0f, 0.0f, false},   {1e-30f, -1e-30f, false},  // their product rounds to zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelMath::IsGharineh(c.a, c.b), c.expected) << c.a << " and " << c.b;
    }
}

TEST(KelMathTest, DistanceIn4PaceNamesTheQuarterOfTheRoad) {
    // A quarter of 100 is 25, and a distance on a boundary belongs to the next quarter: 24 is
    // still "Pace 1", 25 is "Pace 2". Distances past the end stay in the last quarter. With a
    // length of 3 the boundaries collapse to 0, so distance 0 is already past them.
    const struct {
        int distance, allDistance;
        const char* expected;
    } cases[] = {
        {0, 100, "Pace 1"},   {24, 100, "Pace 1"}, {25, 100, "Pace 2"},
        {74, 100, "Pace 3"},  {75, 100, "Pace 4"}, {99, 100, "Pace 4"},
        {150, 100, "Pace 4"}, {0, 3, "Pace 4"},  // a quarter of 3 is 0 in whole numbers
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelMath::DistanceIn4Pace(c.distance, c.allDistance), c.expected)
            << c.distance << " of " << c.allDistance;
    }
}

TEST(KelMathTest, GetNormalFromAngleIsTheUnitVectorAtThatAngle) {
    const struct {
        float degrees, x, y;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},
        {90.0f, 0.0f, 1.0f},
        {180.0f, -1.0f, 0.0f},
        {-90.0f, 0.0f, -1.0f},
        {45.0f, 0.70710678f, 0.70710678f},
    };
    for (const auto& c : cases) {
        const engine::Vector2 normal = KelMath::GetNormalFromAngle(c.degrees);
        // Sine and cosine of an angle converted to radians miss 0 by a tiny rounding error at 90
        // or 180 degrees, hence the tolerance.
        EXPECT_NEAR(normal.x, c.x, 1e-6f) << c.degrees;
        EXPECT_NEAR(normal.y, c.y, 1e-6f) << c.degrees;
    }
}

TEST(KelMathTest, ConvertToUnixTimestampCountsWholeSecondsRoundedDown) {
    using namespace std::chrono;
    const sys_days epoch = 1970y / January / 1;
    // Half a second before the epoch tells rounding down from truncation: -0.5 must become -1, not
    // 0. The last case is 19802 days of 86400 seconds plus 43200 for noon, 1710936000, with the
    // 999 ms dropped.
    const struct {
        system_clock::time_point instant;
        double expected;
    } cases[] = {
        {epoch, 0.0},
        {epoch + 1900ms, 1.0},
        {epoch - 500ms, -1.0},
        {sys_days{2024y / March / 20} + 12h + 999ms, 1710936000.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelMath::ConvertToUnixTimestamp(c.instant), c.expected);
    }
}

TEST(KelMathTest, BezierInterpolate4FollowsTheCubicCurveWithoutClampingT) {
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x is (0 + 3 + 9 + 4) / 8 = 2. At t =
    // 1.5 they are -0.125, 1.125, -3.375 and 3.375, which takes z to 8 * 3.375 = 27.
    const Vector3 p0{0, 0, 0}, c0{1, 2, 0}, c1{3, 2, 0}, p1{4, 0, 8};
    const struct {
        float t;
        Vector3 expected;
    } cases[] = {
        {0.0f, p0},
        {0.5f, {2.0f, 1.5f, 1.0f}},
        {1.0f, p1},
        {1.5f, {4.5f, -4.5f, 27.0f}},  // beyond p1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelMath::BezierInterpolate4(p0, c0, c1, p1, c.t), c.expected) << c.t;
    }
}

}  // namespace
