// The motor upgrade is felt on the road: on a short steep hill after a run-up, the taxi with
// its motor at the top level carries enough speed over the crest, the base taxi rolls back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "garage/CarsDataManager.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

/// Flat run-up, then a smooth rise of `height` over `length` (half a cosine wave), then a
/// plateau.
std::vector<engine::Vector2> Hill(float rampStart, float length, float height) {
    std::vector<engine::Vector2> chain{{-50, 0}};
    constexpr int kPieces = 24;
    for (int i = 0; i <= kPieces; ++i) {
        const float f = static_cast<float>(i) / kPieces;
        chain.push_back(
            {rampStart + length * f, height * 0.5f * (1.0f - std::cos(3.14159265f * f))});
    }
    chain.push_back({rampStart + length + 80, height});
    return chain;
}

class MotorUpgradeHillTest : public DrivingTest {
protected:
    /// The furthest x the car reaches with the gas held for `seconds`.
    float FurthestX(const CarData& record, const std::vector<engine::Vector2>& hill,
                    float seconds) {
        game->selectedCarData = record;
        Car& car = Drive(hill, "Taxi");
        Seconds(2.1f);
        OpenPedals();
        pedals().OnRightPedalBtnDown();
        float furthest = car.transform().position().x;
        for (float t = 0; t < seconds && !level().IsGamePlayEnded; t += 0.02f) {
            Steps(1);
            furthest = std::max(furthest, car.transform().position().x);
        }
        return furthest;
    }
};

TEST_F(MotorUpgradeHillTest, TheTopMotorLevelCarriesTheTaxiOverAHillTheBaseTaxiCannotClimb) {
    // A rise of 11 over 16 after a run-up of 40: too steep for the taxi's torque alone, so the
    // car needs the speed it brings; the base taxi climbs 9.
    constexpr float kRampStart = 40.0f;
    constexpr float kLength = 16.0f;
    const std::vector<engine::Vector2> hill = Hill(kRampStart, kLength, 11.0f);
    constexpr float kCrest = kRampStart + kLength;

    // The motor bought up to its top level as the garage buys it, one level at a time.
    auto& cars = engine().CreateObject("Garage").AddComponent<CarsDataManager>();
    cars.AddPurchasedCarData(0);
    const CarData base = cars.GetCarData(0);
    for (int level = 0; level < 9; ++level) {
        cars.ChangeOpenedUpgradeValue(0, UpgradeType::Motor, 1);
        cars.ChangeSelectedLevelCarData(0, UpgradeType::Motor, 1);
    }
    const CarData upgraded = cars.GetCarData(0);
    ASSERT_EQ(upgraded.CSLS, 9);

    EXPECT_LT(FurthestX(base, hill, 20.0f), kCrest - 2.0f) << "the base taxi rolls back";
    EXPECT_GT(FurthestX(upgraded, hill, 20.0f), kCrest + 20.0f) << "the upgraded taxi drives on";
    EXPECT_GT(FurthestX(base, Hill(kRampStart, kLength, 9.0f), 20.0f), kCrest + 20.0f)
        << "the base taxi climbs a lower hill of the same length";
}

}  // namespace
}  // namespace driving_test
