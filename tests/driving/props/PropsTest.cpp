// Road props: the finish line, kill zones, barriers with their triggers and ropes, and their
// looks, in level scenes built from their level section (environment triggers: BackdropTest).
#include <gmock/gmock.h>

#include "driving/car/Character.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelSections.h"
#include "driving/props/Barrier.h"
#include "driving/props/FailItemDisabaler.h"
#include "driving/props/PropLooks.h"
#include "driving/props/RopeRenderer.h"
#include "driving/props/TriggerBarrier.h"
#include "driving/run/EndLevelCheck.h"
#include "engine/physics/ShapeColliders2D.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

using nlohmann::json;

// Each case builds its level with DriveWith first and calls StartRun only when it wants the car
// moving, so the props can also be checked while the car still stands.
class PropsTest : public DrivingTest {
protected:
    PropsTest() {
        CharacterTemplates::RegisterFolder(engine(), kData / "characters");
    }

    /// A flat drive whose level holds these props.
    Car& DriveWith(json props) {
        // The props are wrapped under the key "props" and stored before Drive is called, because
        // Drive is the step that builds the level.
        sections = std::make_shared<json>(json{{"props", std::move(props)}});
        return Drive(FlatTrack());
    }

    /// A loose box on `layer` at `at`, falling.
    engine::GameObject& Debris(const char* layer, engine::Vector2 at) {
        // The box gets its layer and position before its collider and body, so it never takes part
        // in physics on another layer or at another place.
        engine::GameObject& box = engine().CreateObject("Debris");
        box.SetLayer(DrivingLayers::Layer(layer));
        box.transform().SetPosition({at.x, at.y, 0.0f});
        box.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.4f, 0.4f});
        box.AddComponent<engine::Rigidbody2D>();
        return box;
    }

    // Needs a level that is already built. The right pedal is pressed and not released, so the car
    // keeps accelerating for the rest of the case.
    void StartRun() {
        Steps(1);  // the controller allows the run on its first frame
        OpenPedals();
        pedals().OnRightPedalBtnDown();
    }
};

// The inner number pairs stay JSON arrays, since only pairs that begin with a string turn into
// object members. Area(4, 1, 1, 6) gives position [4, 1] and size [1, 6].
json Area(float x, float y, float w, float h) { return {{"position", {x, y}}, {"size", {w, h}}}; }

TEST_F(PropsTest, TheFinishNeedsTheCarBodyEnteringWhileTheRunIsGoing) {
    // One line across the start, where the car stands before the first pedal press, one ahead.
    DriveWith({{"finish", Area(0, 1, 1, 6)}});
    // The car overlaps the finish from the outset, so driving out of it with the gas held must not
    // count as entering it.
    StartRun();
    Seconds(1.5f);
    EXPECT_FALSE(level().IsGamePlayEnded) << "the car stood across the line before the run";

    auto& finish = *engine().FindObjectOfType<EndLevelCheck>();
    // Both boxes drop from y 3 at the finish's own x while the run is going, which leaves their
    // layers as the reason they do not finish.
    Debris(DrivingLayers::kFailObject, {finish.transform().position().x, 3});
    Debris("Bar", {finish.transform().position().x, 3});
    Seconds(1.0f);
    EXPECT_FALSE(level().IsGamePlayEnded) << "debris and bars do not finish";
}

TEST_F(PropsTest, DrivingIntoTheFinishEndsTheRunOnceAndHidesTheArea) {
    // The area lies at x 4, ahead of the car, so the car body has to drive into it during the run.
    DriveWith({{"finish", Area(4, 1, 1, 6)}});
    StartRun();
    Seconds(8.0f);
    ASSERT_TRUE(level().__isDone);
    // A finished run and a lost one both end game play; the empty loss cause tells that this one
    // was finished.
    EXPECT_FALSE(level().lossCause.has_value());
    EXPECT_EQ(engine().FindObjectOfType<EndLevelCheck>()->_greenAreaAniamtor->state(), "Hide");
}

TEST_F(PropsTest, AKillZoneSwitchesOffDebrisAndLosesTheRunForTheCarBody) {
    DriveWith({{"killZones", {Area(20, 3, 6, 6)}}});
    // The two boxes fall side by side into the same zone and differ only in layer and 1 unit of x.
    // This part runs before StartRun, with the car still far from the zone at x 20.
    engine::GameObject& lost = Debris(DrivingLayers::kFailObject, {20, 5});
    engine::GameObject& bar = Debris("Bar", {21, 5});
    Seconds(0.5f);
    EXPECT_FALSE(lost.activeSelf());
    EXPECT_TRUE(bar.activeSelf()) << "only lost debris goes";
    EXPECT_FALSE(level().IsGamePlayEnded);

    StartRun();
    Seconds(5.0f);
    ASSERT_TRUE(level().lossCause.has_value());
    EXPECT_EQ(*level().lossCause, CauseOfLoss::DeadDriver);
    EXPECT_TRUE(level().Driver->isDead);
    EXPECT_TRUE(level().car->activeSelf()) << "the car stays in sight";
}

TEST_F(PropsTest, AWaitingBarrierIsHiddenAndFrozenUntilItsTriggerFires) {
    // Both the look and the physics wait for the trigger at x 8. The part hangs from an anchor 2
    // to its right and 3 above it, so it starts off-centre on its rope.
    json barrier{{"visiable", "ShowOnTriggerActivator"},
                 {"physics", "OnEnabalerTrriger"},
                 {"parts",
                  {json{{"position", {15, 6}},
                        {"size", {2, 0.4}},
                        {"mass", 2},
                        {"color", "7A5230"},
                        {"ropeFrom", {17, 9}}}}},
                 {"trigger", Area(8, 1, 1, 6)}};
    DriveWith({{"barriers", {barrier}}});
    auto& wall = *engine().FindObjectOfType<Barrier>(true);
    // The reference is taken before the trigger fires, so the later checks look at the same body
    // that was waiting.
    engine::Rigidbody2D& part = *wall._rigidBodysItem.front();
    Seconds(0.5f);
    EXPECT_FALSE(wall._parentObjects->activeSelf());

    StartRun();
    Seconds(3.0f);
    auto& trigger = *engine().FindObjectOfType<TriggerBarrier>();
    // Asserted first, so that a car which never reached the trigger is not reported as a barrier
    // that failed to wake.
    ASSERT_TRUE(trigger._isTriggered);
    EXPECT_TRUE(wall._parentObjects->activeSelf());
    EXPECT_EQ(part.bodyType(), engine::BodyType2D::Dynamic);
    const float swungFrom = 15.0f;
    // The part starts at x 15 with its anchor at x 17. One that simply dropped would keep its x,
    // so sideways movement shows that the rope holds it.
    EXPECT_GT(std::abs(part.position().x - swungFrom), 0.05f) << "the part swings on its rope";
    // The rope keeps the anchor it had at wake-up and reaches the moving end.
    const auto& rope = *engine().FindObjectOfType<RopeRenderer>();
    EXPECT_FLOAT_EQ(rope.ancherPos.x, 17.0f);
    // The taut rope is as long as the first distance from part to anchor: the root of 2 * 2 + 3 *
    // 3, about 3.61.
    EXPECT_NEAR(rope.distance, std::hypot(2.0f, 3.0f), 0.05f);
}

TEST_F(PropsTest, ATriggerBarrierFiresOnceForTheHighestLayerOfItsMask) {
    // An empty object is passed explicitly, because empty braces would make a null JSON value
    // instead.
    DriveWith(json::object());
    engine::GameObject& object = engine().CreateObject("Trigger");
    auto& trigger = object.AddComponent<TriggerBarrier>();
    const int body = DrivingLayers::Layer(DrivingLayers::kCarBody);
    trigger._triggerWith = (1 << body) | 1;  // a lower bit does not count
    int fired = 0;
    trigger._onTriggerEnter.Add([&] { ++fired; });
    auto& wheel =
        Debris(DrivingLayers::kWheel, {0, 50}).AddComponent<engine::CircleCollider2D>(0.1f);
    // The entries are made by calling the handler directly, so the count does not depend on a
    // physics step: the wheel leaves it at 0, the car makes it 1 and the repeat adds nothing.
    trigger.OnTriggerEnter2D(wheel);
    EXPECT_EQ(fired, 0);
    // The first collider found under the car must be on the car body layer, or the count would
    // stay at 0.
    auto& car = *level().car->GetComponentInChildren<engine::Collider2D>();
    trigger.OnTriggerEnter2D(car);
    trigger.OnTriggerEnter2D(car);
    EXPECT_EQ(fired, 1);
}

/// The props of a level whose areas all give a colour, as the shipped levels do.
json ColouredProps() {
    json finish = Area(4, 1, 1.2f, 6);
    // The eight-digit colours end in an alpha pair, here 80, which is 128 of 255. The debug view
    // case relies on these areas being see-through.
    finish["color"] = "3CB44B80";
    json zone = Area(30, -10, 6, 6);
    zone["color"] = "FF000080";
    json trigger = Area(8, 1, 1, 6);
    trigger["color"] = "FFFFFF30";
    json crate{{"position", {15, 1}}, {"size", {1, 1}}, {"mass", 1}, {"color", "808080"}};
    // Only the log names a look; the crate gets the default one. The crate must stay first in the
    // parts list, since the checks find the two by index.
    json log{{"position", {18, 1}},
             {"size", {2.2, 0.45}},
             {"mass", 1},
             {"color", "808080"},
             {"look", "log"}};
    return {{"finish", finish},
            {"killZones", {zone}},
            {"barriers",
             {{{"visiable", "ShowFromAwake"},
               {"physics", "FromAwake"},
               {"parts", {crate, log}},
               {"trigger", trigger}}}}};
}

// Collects the names of the objects under `object`, itself included, that carry a sprite renderer.
// An empty result therefore means that nothing of the prop is drawn.
std::vector<std::string> DrawnParts(const engine::GameObject& object) {
    std::vector<std::string> names;
    for (const auto* renderer :
         object.GetComponentsInChildren<engine::render::SpriteRenderer>(true))
        names.push_back(renderer->gameObject().name());
    return names;
}

TEST_F(PropsTest, TheFinishIsAGateBarrierPartsAreCratesAndTriggerAreasAreNotDrawn) {
    DriveWith(ColouredProps());
    const auto& finish = *engine().FindObjectOfType<EndLevelCheck>();
    const auto gate = DrawnParts(finish.gameObject());
    EXPECT_THAT(gate, testing::Contains("Banner"));
    EXPECT_EQ(finish.GetComponent<engine::render::SpriteRenderer>(), nullptr)
        << "no see-through box on the line itself";
    EXPECT_EQ(finish._greenAreaAniamtor->gameObject().name(), "Tape")
        << "the tape fades once the car is through";
    EXPECT_TRUE(DrawnParts(engine().FindObjectOfType<FailItemDisabaler>()->gameObject()).empty());
    EXPECT_TRUE(DrawnParts(engine().FindObjectOfType<TriggerBarrier>()->gameObject()).empty());

    const auto& parts = engine().FindObjectOfType<Barrier>(true)->_rigidBodysItem;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_THAT(DrawnParts(parts[0]->gameObject()), testing::Contains("Brace"));
    EXPECT_THAT(DrawnParts(parts[1]->gameObject()), testing::Contains("Log end"));
    // The crate's face is the part's grey times the look's white.
    const auto* face =
        parts[0]->gameObject().GetComponentInChildren<engine::render::SpriteRenderer>();
    // In integer arithmetic 128 * 156 / 255 is 78, and the tolerance accepts 77 to 79 for rounding
    // in the image.
    EXPECT_NEAR(face->sprite()->image().PixelAt(50, 2).r, 0x80 * 0x9C / 255, 1);
}

TEST_F(PropsTest, TheDebugViewDrawsTheTriggerAreasInTheirColours) {
    // The flag is static and shared by all cases. It has to be on while the level is built and is
    // reset before the first assertion, so a failing check cannot leave it on for later cases.
    PropLooks::showTriggerAreas = true;
    DriveWith(ColouredProps());
    PropLooks::showTriggerAreas = false;
    for (const engine::GameObject* area :
         {&engine().FindObjectOfType<EndLevelCheck>()->gameObject(),
          &engine().FindObjectOfType<FailItemDisabaler>()->gameObject(),
          &engine().FindObjectOfType<TriggerBarrier>()->gameObject()}) {
        SCOPED_TRACE(area->name());
        const auto* box = area->GetComponent<engine::render::SpriteRenderer>();
        ASSERT_NE(box, nullptr);
        EXPECT_LT(box->sprite()->image().PixelAt(10, 10).a, 255) << "see-through";
    }
}

}  // namespace
}  // namespace driving_test
