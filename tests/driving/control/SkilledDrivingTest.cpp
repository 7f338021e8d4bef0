// The skilled driver's pedals read plainly from the car's state and a road given as heights.
#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "driving/control/SkilledDriving.h"

namespace {

using SkilledDriving::CarState;
using SkilledDriving::Pedals;

constexpr Pedals kGas{true, false};
constexpr Pedals kCoast{false, false};
constexpr Pedals kBrake{false, true};

/// Flat road at height 0 up to `edge`, then the road of `beyond` (x measured from the edge).
SkilledDriving::Ground FlatUntil(float edge, std::function<std::optional<float>(float)> beyond) {
    return [edge, beyond](float x) {
        return x < edge ? std::optional<float>(0.0f) : beyond(x - edge);
    };
}

struct RoadCase {
    const char* name;
    SkilledDriving::Ground road;
    float speed;
    float pitch;
    Pedals expected;
    bool loaded = false;
};

class SkilledDrivingRoadTest : public testing::TestWithParam<RoadCase> {};

TEST_P(SkilledDrivingRoadTest, ThePedalsSuitTheRoadAhead) {
    const RoadCase& c = GetParam();
    const CarState car{
        .x = 0.0f, .speed = c.speed, .pitch = c.pitch, .onGround = true, .loaded = c.loaded};
    const Pedals chosen = SkilledDriving::Choose(car, c.road);
    EXPECT_EQ(chosen.right, c.expected.right);
    EXPECT_EQ(chosen.left, c.expected.left);
}

const auto kFlat = [](float) { return std::optional<float>(0.0f); };
/// A sharp crest at x = 10 into a 40 degree descent.
const auto kCrest = FlatUntil(10.0f, [](float d) { return std::optional<float>(-0.84f * d); });
/// A crest at x = 10 into a 20 degree descent.
const auto kSlope = FlatUntil(10.0f, [](float d) { return std::optional<float>(-0.36f * d); });
/// A 5 unit step down at x = 10.
const auto kStep = FlatUntil(10.0f, [](float) { return std::optional<float>(-5.0f); });
/// A 6 unit pit at x = 10 with road at the same height beyond.
const auto kPit = FlatUntil(10.0f, 
    [](float d) { return d < 6.0f ? std::nullopt : std::optional<float>(0.0f); });
/// The road ends at x = 10, or 3, with nothing below.
const auto kCliff = FlatUntil(10.0f, [](float) { return std::nullopt; });
const auto kNearCliff = FlatUntil(3.0f, [](float) { return std::nullopt; });
/// A 20 degree climb from x = -5 on.
const auto kClimb = [](float x) { return std::optional<float>(0.36f * (x + 5.0f)); };

INSTANTIATE_TEST_SUITE_P(
    Roads, SkilledDrivingRoadTest,
    testing::Values(RoadCase{"FlatOutOnTheFlat", kFlat, 15.0f, 0.0f, kGas},
                    RoadCase{"FastBeforeACrestBrakes", kCrest, 14.0f, 0.0f, kBrake},
                    RoadCase{"SlowBeforeACrestDrivesOn", kCrest, 2.0f, 0.0f, kGas},
                    RoadCase{"EmptyBeforeADescentDrivesOn", kSlope, 15.0f, 0.0f, kGas},
                    RoadCase{"LoadedBeforeADescentBrakes", kSlope, 15.0f, 0.0f, kBrake, true},
                    RoadCase{"FastBeforeAStepBrakes", kStep, 12.0f, 0.0f, kBrake},
                    RoadCase{"SlowBeforeAStepDrivesOn", kStep, 2.0f, 0.0f, kGas},
                    RoadCase{"APitIsTakenFlatOut", kPit, 15.0f, 0.0f, kGas},
                    RoadCase{"TowardACliffBrakes", kCliff, 8.0f, 0.0f, kBrake},
                    RoadCase{"ShortOfACliffStands", kNearCliff, 0.0f, 0.0f, kCoast},
                    RoadCase{"OnAClimbFlatOut", kClimb, 8.0f, 20.0f, kGas},
                    RoadCase{"ANoseLiftingOnAClimbEasesOff", kClimb, 8.0f, 40.0f, kCoast}),
    [](const auto& info) { return info.param.name; });

}  // namespace
