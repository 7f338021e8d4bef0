// Small number helpers: price formatting, signs, road quarters, angles, Unix time, Bézier points.
#pragma once

#include <chrono>
#include <string>

#include "engine/core/Vector.h"

namespace KelTools::Math {

class KelMath {
public:
    KelMath() = delete;

    /// The value with its digits in groups of three split by a blank ("-1 234 567"); "0" for 0.
    static std::string ToStingInt3Space(int value);
    /// As ToStingInt3Space with no-break spaces, which keep the number whole inside a
    /// right-to-left line (plain blanks there put the thousands after the units).
    static std::string ToStingInt3NoBreakSpace(int value);
    /// True when a and b have opposite signs; zero has no sign.
    static bool IsGharineh(float a, float b);
    /// "Pace 1" to "Pace 4": the quarter of allDistance that distance lies in; "Pace 4" beyond
    /// the end and whenever a quarter is shorter than 1.
    static std::string DistanceIn4Pace(int distance, int allDistance);
    /// The unit vector at angleDegrees counter-clockwise from +x.
    static engine::Vector2 GetNormalFromAngle(float angleDegrees);
    /// Whole seconds from 1970-01-01 00:00:00 UTC to the instant, rounded down.
    static double ConvertToUnixTimestamp(std::chrono::system_clock::time_point utc);
    /// The point at t (not clamped) of the cubic Bézier curve from p0 to p1 with controls c0, c1.
    static engine::Vector3 BezierInterpolate4(const engine::Vector3& p0, const engine::Vector3& c0,
                                              const engine::Vector3& c1, const engine::Vector3& p1,
                                              float t);
};

}  // namespace KelTools::Math
