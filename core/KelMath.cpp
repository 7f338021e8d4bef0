// Small number helpers: price formatting, signs, road quarters, angles, Unix time, Bézier points.
#include "core/KelMath.h"

#include <cmath>

namespace KelTools::Math {

std::string KelMath::ToStingInt3Space(int value) {
    const std::string digits = std::to_string(value);
    const std::size_t signLength = value < 0 ? 1 : 0;
    std::string result = digits.substr(0, signLength);
    for (std::size_t i = signLength; i < digits.size(); ++i) {
        if (i > signLength && (digits.size() - i) % 3 == 0) result += ' ';
        result += digits[i];
    }
    return result;
}

std::string KelMath::ToStingInt3NoBreakSpace(int value) {
    std::string grouped = ToStingInt3Space(value);
    for (std::size_t at = grouped.find(' '); at != std::string::npos; at = grouped.find(' ', at))
        grouped.replace(at, 1, "\u00A0");
    return grouped;
}

bool KelMath::IsGharineh(float a, float b) {
    // The product's sign, as the vehicle step expects: a zero, or a product too small for a
    // float, is never opposite.
    return a * b < 0.0f;
}

std::string KelMath::DistanceIn4Pace(int distance, int allDistance) {
    const int quarter = allDistance / 4;
    for (int pace = 1; pace < 4; ++pace) {
        if (distance < pace * quarter) return "Pace " + std::to_string(pace);
    }
    return "Pace 4";
}

engine::Vector2 KelMath::GetNormalFromAngle(float angleDegrees) {
    constexpr float kRadiansPerDegree = 0.017453292f;
    const float radians = angleDegrees * kRadiansPerDegree;
    return engine::Vector2{std::cos(radians), std::sin(radians)}.normalized();
}

double KelMath::ConvertToUnixTimestamp(std::chrono::system_clock::time_point utc) {
    // The system clock counts from the Unix epoch; floor also rounds instants before 1970 down.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(utc.time_since_epoch());
    return static_cast<double>(seconds.count());
}

engine::Vector3 KelMath::BezierInterpolate4(const engine::Vector3& p0, const engine::Vector3& c0,
                                            const engine::Vector3& c1, const engine::Vector3& p1,
                                            float t) {
    using engine::Vector3;
    const Vector3 a = Vector3::Lerp(p0, c0, t);
    const Vector3 b = Vector3::Lerp(c0, c1, t);
    const Vector3 c = Vector3::Lerp(c1, p1, t);
    return Vector3::Lerp(Vector3::Lerp(a, b, t), Vector3::Lerp(b, c, t), t);
}

}  // namespace KelTools::Math
