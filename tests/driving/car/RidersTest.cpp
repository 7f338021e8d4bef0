// The riders of each car in its own level, built as the game builds it: they settle upright in
// their seats, draw between the cabin behind them and the body in front of them, and die when
// the car lands on its roof; no picture of the car hangs below its wheels.
#include <gmock/gmock.h>

#include <cmath>

#include "core/LayerSorting.h"
#include "driving/car/Character.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/run/LevelHandlerMission.h"
#include "driving/tools/TestDrive.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

using engine::render::SortingLayers;
using engine::render::SpriteRenderer;

/// How far a settled rider's torso may lean from the car's upright, degrees.
constexpr float kUprightDegrees = 15.0f;

int Order(const std::string& layer) { return SortingLayers::OrderOf(layer).value_or(-1000); }

/// Degrees in (-180, 180].
float Wrapped(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d > 180.0f ? d - 360.0f : (d <= -180.0f ? d + 360.0f : d);
}

struct Rider {
    std::string seat;
    Character* character;
};

class RidersTest : public DrivingTest, public testing::WithParamInterface<const char*> {
protected:
    RidersTest() { CharacterTemplates::RegisterFolder(engine(), kData / "characters"); }

    /// The level of the parameter, with the car and riders its mode names, pedals left alone.
    Car& StartLevel() {
        TestDrive::Start(engine(), (kData / "levels" / GetParam()).string(), {});
        return *LevelHandler::Instance->carCS;
    }

    static std::vector<Rider> Riders() {
        std::vector<Rider> riders{{"driver", LevelHandler::Instance->Driver.Get()}};
        if (auto* mission = dynamic_cast<LevelHandlerMission*>(LevelHandler::Instance.Get()))
            for (const auto& passenger : mission->passengers)
                riders.push_back({"passenger", passenger.Get()});
        return riders;
    }

    /// The torso's lean from the car's upright, degrees; the torso's axis runs from hip to neck.
    static float Lean(const Character& rider, const Car& car) {
        const auto& torso =
            *rider.transform().Find("Torso")->gameObject().GetComponent<engine::Rigidbody2D>();
        return Wrapped(torso.rotation() - car.GetRigidbody().rotation() - 90.0f);
    }

    /// Throws the car with its riders upward, turning about the body's centre.
    static void Launch(const Car& car, float upward, float degreesPerSecond) {
        const engine::Vector2 centre = car.GetRigidbody().position();
        const float spin = degreesPerSecond * 3.14159265f / 180.0f;
        std::vector<engine::Rigidbody2D*> bodies =
            car.gameObject().GetComponentsInChildren<engine::Rigidbody2D>();
        for (const Rider& rider : Riders())
            for (auto* part :
                 rider.character->gameObject().GetComponentsInChildren<engine::Rigidbody2D>())
                bodies.push_back(part);
        for (engine::Rigidbody2D* body : bodies) {
            const engine::Vector2 arm = body->position() - centre;
            body->SetVelocity({-spin * arm.y, upward + spin * arm.x});
            body->SetAngularVelocity(degreesPerSecond);
        }
    }

    /// The lowest world y a picture covers.
    static float Bottom(const SpriteRenderer& picture) {
        const engine::render::Quad quad =
            engine::render::PivotQuad(picture.transform().LocalToWorld(),
                                      picture.sprite()->worldSize(), picture.sprite()->pivot());
        float bottom = quad[0].y;
        for (const engine::Vector3& corner : quad) bottom = std::min(bottom, corner.y);
        return bottom;
    }
};

TEST_P(RidersTest, RidersSettleUprightBetweenTheCabinAndTheBody) {
    Car& car = StartLevel();
    Seconds(3.0f);
    const int back = Order(LayerSorting::BackCarLayer(0));
    const int front = Order(LayerSorting::FrontCarLayer(0));
    for (const Rider& rider : Riders()) {
        ASSERT_NE(rider.character, nullptr) << rider.seat;
        EXPECT_FALSE(rider.character->isDead) << rider.seat;
        EXPECT_LT(std::abs(Lean(*rider.character, car)), kUprightDegrees) << rider.seat;
        for (const auto* picture :
             rider.character->gameObject().GetComponentsInChildren<SpriteRenderer>()) {
            EXPECT_GT(Order(picture->sortingLayer()), back) << rider.seat;
            EXPECT_LT(Order(picture->sortingLayer()), front) << rider.seat;
        }
    }
}

TEST_P(RidersTest, NoPictureOfTheSettledCarHangsBelowItsWheels) {
    Car& car = StartLevel();
    Seconds(3.0f);
    float road = car.transform().position().y;
    for (const auto& wheel : {car.rightWheel, car.leftWheel})
        road = std::min(road, wheel->transform().position().y -
                                  wheel->GetComponent<engine::CircleCollider2D>()->radius());
    for (const auto* picture : car.gameObject().GetComponentsInChildren<SpriteRenderer>())
        EXPECT_GT(Bottom(*picture), road - 0.05f) << picture->gameObject().name();
}

TEST_P(RidersTest, LandingOnTheRoofKillsTheDriverAndThrowsHimOff) {
    Car& car = StartLevel();
    Seconds(3.0f);
    // Up and over, car and riders as one: half a turn while it rises and falls back.
    Launch(car, 9.0f, 100.0f);
    Seconds(4.0f);
    EXPECT_GT(std::abs(Wrapped(car.GetRigidbody().rotation())), 120.0f) << "on its roof";
    Character& driver = *LevelHandler::Instance->Driver;
    EXPECT_TRUE(driver.isDead);
    EXPECT_FALSE(driver.sitJoint->isConnected());
    EXPECT_TRUE(LevelHandler::Instance->IsGamePlayEnded);
    EXPECT_FALSE(LevelHandler::Instance->__isDone);
}

INSTANTIATE_TEST_SUITE_P(EachCar, RidersTest,
                         testing::Values("m01-taxi.level.json", "m02-freight.level.json",
                                         "a01.level.json"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find_first_of("-."));
                         });

}  // namespace
}  // namespace driving_test
