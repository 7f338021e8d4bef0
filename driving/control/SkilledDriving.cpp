// A skilled driver's pedals.
#include "driving/control/SkilledDriving.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace SkilledDriving {
namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
constexpr float kGravity = 9.81f;

/// How far ahead the road is read, units, and in what steps.
constexpr float kScan = 30.0f;
constexpr float kScanStep = 0.5f;
/// The car may leave the road over a crest, but fly no higher than this above it; a loaded car
/// less, since its load leaves the bed with it and lands on its own.
constexpr float kFlight = 1.5f;
constexpr float kLoadedFlight = 0.6f;
/// Ground this far below the road, or none, is a hole: a pit when road follows it within
/// kPitWidth, no lower than kFarSideBelow under its near edge; else a cliff.
constexpr float kHoleDepth = 8.0f;
/// The road falling this far in one step is a wall; a hole's bottom lies within kHoleSteps.
constexpr float kWall = 2.0f;
constexpr int kHoleSteps = 2;
constexpr float kPitWidth = 14.0f;
constexpr float kFarSideBelow = 8.0f;
/// The speed at which the car rolls off an edge it cannot help flying from, units a second.
constexpr float kOverTheEdge = 3.0f;
/// The deceleration counted on when braking, units a second each second: less than the brakes
/// give, so the car is early rather than late.
constexpr float kBraking = 4.0f;
/// Units short of a cliff's edge where the car stands.
constexpr float kShortOfTheCliff = 4.0f;
/// Degrees the nose may lift above the road before the gas is eased.
constexpr float kNoseLift = 12.0f;
/// Over this much more speed than the road ahead allows, the brakes go on, not only the gas off.
constexpr float kBrakeAbove = 0.5f;

/// The pitch the air rule steers to is judged this far ahead, seconds, so that a car already
/// turning the right way is let go before it overshoots.
constexpr float kLookAhead = 0.25f;
/// Nose up beyond this, degrees, is tipped down; landings run downhill, so a little nose-down
/// is welcome.
constexpr float kNoseUp = 5.0f;
/// Nose down beyond this, degrees, is lifted.
constexpr float kNoseDown = -30.0f;

/// Degrees in [-180, 180).
float Wrapped(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

/// The road ahead of the car, sampled every kScanStep from one step behind it.
class RoadAhead {
public:
    RoadAhead(float x, const Ground& ground) {
        for (float d = -kScanStep; d <= kScan + kPitWidth; d += kScanStep)
            heights_.push_back(ground(x + d));
    }

    /// The height `i` steps ahead (0 under the car).
    std::optional<float> At(int i) const { return heights_[i + 1]; }
    int Steps() const { return static_cast<int>(kScan / kScanStep); }
    /// Whether a hole starts at step `i`: the road falls away as a wall, into nothing or deeper
    /// than kHoleDepth within the next steps.
    bool Hole(int i) const {
        const std::optional<float> edge = At(i - 1);
        if (!edge || (At(i) && *At(i) > *edge - kWall)) return false;
        const int last = std::min(i + kHoleSteps, static_cast<int>(heights_.size()) - 2);
        for (int j = i; j <= last; ++j)
            if (!At(j) || *At(j) < *edge - kHoleDepth) return true;
        return false;
    }
    /// Whether road follows the hole at step `i`, no lower than kFarSideBelow under `lip`.
    bool FarSide(int i, float lip) const {
        const int last = std::min(i + static_cast<int>(kPitWidth / kScanStep),
                                  static_cast<int>(heights_.size()) - 2);
        for (int j = i + 1; j <= last; ++j)
            if (At(j) && *At(j) >= lip - kFarSideBelow) return true;
        return false;
    }

private:
    std::vector<std::optional<float>> heights_;
};

/// The highest speed at which a car leaving step `from` along the road's slope there flies
/// no more than `flight` above the road up to step `to`.
float LaunchSpeed(const RoadAhead& road, int from, int to, float flight) {
    const float base = *road.At(from);
    const float slope = (base - *road.At(from - 1)) / kScanStep;
    float fastest = INFINITY;
    for (int i = from + 1; i < to; ++i) {
        const float d = (i - from) * kScanStep;
        const float gap = base + slope * d - *road.At(i) - flight;
        if (gap > 0.0f) fastest = std::min(fastest, d * std::sqrt(kGravity / (2.0f * gap)));
    }
    return std::max(fastest, kOverTheEdge);
}

struct Plan {
    /// The highest speed the car may have now, so that it can slow in time for every crest and
    /// drop before the first hole ahead, and stand short of it if it is a cliff.
    float allowed = INFINITY;
    /// Whether that hole is a pit with road beyond, which the car takes flat out.
    bool pitAhead = false;
};

Plan PlanFor(const RoadAhead& road, float flight) {
    Plan plan;
    if (!road.At(0) || !road.At(-1)) return plan;
    int end = road.Steps();
    for (int i = 1; i <= road.Steps(); ++i) {
        if (!road.Hole(i)) continue;
        plan.pitAhead = road.FarSide(i, *road.At(i - 1));
        if (!plan.pitAhead)
            plan.allowed = std::sqrt(2.0f * kBraking * std::max(i * kScanStep - kShortOfTheCliff, 0.0f));
        end = i;
        break;
    }
    for (int from = 0; from < end; ++from) {
        const float launch = LaunchSpeed(road, from, end, flight);
        plan.allowed =
            std::min(plan.allowed, std::sqrt(launch * launch + 2.0f * kBraking * from * kScanStep));
    }
    return plan;
}

}  // namespace

Pedals Choose(const CarState& car, const Ground& ground) {
    if (!car.onGround) return Levelling(car);
    const RoadAhead road(car.x, ground);
    const Plan plan = PlanFor(road, car.loaded ? kLoadedFlight : kFlight);
    if (car.speed > plan.allowed + kBrakeAbove) return {false, true};
    if (car.speed >= plan.allowed) return {};
    // Over a pit's edge the road under the car is gone and the kicker's pitch is wanted.
    if (plan.pitAhead || !road.At(0) || !road.At(-1)) return {true, false};
    const float slope = std::atan((*road.At(0) - *road.At(-1)) / kScanStep);
    if (Wrapped(car.pitch) - slope / kRadiansPerDegree > kNoseLift) return {};
    return {true, false};
}

Pedals Levelling(const CarState& car) {
    const float pitchDegrees = Wrapped(car.pitch + car.spin * kLookAhead);
    if (pitchDegrees > kNoseUp) return {false, true};
    if (pitchDegrees < kNoseDown) return {true, false};
    return {};
}

}  // namespace SkilledDriving
