// Cargo bars and the rope bar: a bar on the ground loses the run once, hides its decorations and
// drops its pieces, which may tip flat on the road; soft knocks are silent; the rope pulls
// shifted bars back and holds them, counts down once a frame and releases them with the car's
// motion on a short spring, which a new use cancels, and stays idle outside freight levels.
#include <gmock/gmock.h>

#include <cmath>

#include "driving/car/CarRopeSystem.h"
#include "driving/car/HighestPoint.h"
#include "driving/props/Bar.h"
#include "driving/props/RotateXAroundBarWhenFail.h"
#include "driving/run/ConsumableHandlerGameplay.h"
#include "driving/run/LevelHandlerFreight.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "tests/driving/ModeLevelFixture.h"
#include "tests/support/LogCapture.h"

namespace driving_test {
namespace {

using engine::Vector2;

// Drives freight levels with two bars through falls, knocks and uses of the rope. LoadFreight
// builds the level from JSON and installs a recording screen, after which the helpers reach the
// bars and the rope through the current level handler. Rope tests first let the bars settle for
// 2.5 seconds, because EnableRope does nothing until their poses are recorded. From then on the
// rope parents the bars to the car, and its release hands them back to physics with springs
// attached. Contact rules are tested with hand-built collisions passed straight to the component.
class CargoTest : public ModeLevelTest {
protected:
    // The clips are loaded before the module is moved into the engine, and both happen before a
    // test loads a level, so the sound names in the bars' JSON can be resolved.
    CargoTest() {
        auto audio = engine::audio::AudioSystem::Headless();
        audio->clips().LoadFolder(kData / "sounds");
        engine().AddModule(std::move(audio));
    }

    /// A freight level for the Pickup with two bars placed by `layout` (its capacity is 3);
    /// `firstBar` adds fields to the first bar.
    void LoadFreight(nlohmann::json layout, const nlohmann::json& firstBar = {}) {
        const nlohmann::json bar = {{"size", {0.6, 0.4}},
                                    {"mass", 5.0},
                                    {"colour", "A0522D"},
                                    {"failSound", {{"clip", "Bar fall"}}},
                                    {"collisionSound", {{"clip", "Bar knock"}}}};
        nlohmann::json first = bar;
        // The default argument is a null JSON value, and update() throws on anything but an
        // object, hence the check. Fields given here override those of the shared description, for
        // the first bar only.
        if (firstBar.is_object()) first.update(firstBar);
        // The layout key ends in the car's capacity, 3, and not in the number of bars, which is 2.
        const nlohmann::json mode = {{"kind", "freight"},
                                     {"car", "Pickup"},
                                     {"bars", {first, bar}},
                                     {"barsState_3", std::move(layout)}};
        auto level = std::make_shared<FreightLevel>();
        level->levelType = LevelType::mission;
        Load(mode, level, "Pickup", [this](engine::Engine& e) {
            screen = &e.CreateObject("UI").AddComponent<LossRecordingScreen>();
            UIManagerLevel::Instance = screen;
        });
    }
    /// Both bars just above the bed of the car standing at the start.
    void LoadInTheBed() { LoadFreight({{{"at", {-1.9, 4.4}}}, {{"at", {-1.0, 4.4}}}}); }

    LevelHandlerFreight& Freight() {
        // A cast to a reference throws if the current level is not freight, so a test that loads
        // another mode has to use LevelHandler::Instance directly.
        return dynamic_cast<LevelHandlerFreight&>(*LevelHandler::Instance);
    }
    engine::GameObject& BarObject(std::size_t i) { return *Freight().bars.at(i); }
    Bar& Cargo(std::size_t i) { return *BarObject(i).GetComponent<Bar>(); }
    carRopeSystem& Rope() { return *Freight().carCS->GetComponent<carRopeSystem>(); }
    /// Bar i's position in the rope point's space.
    Vector2 InRopeSpace(std::size_t i) {
        // Measuring from the rope point takes the car's own movement and tilt out of the result,
        // so a bar that rides along keeps the same coordinates.
        const auto p = Rope().carRopeBarPoint->transform().InverseTransformPoint(
            BarObject(i).transform().position());
        return {p.x, p.y};
    }

    LossRecordingScreen* screen = nullptr;
};

TEST_F(CargoTest, ABarOnTheGroundLosesTheRunOnceWithFailBarAndAnotherContactDoesNothing) {
    // The first bar starts far behind the car and just above the road, so it lands at once, while
    // the second starts over the bed and must stay unaffected.
    LoadFreight({{{"at", {-10.0, 0.5}}}, {{"at", {-1.0, 4.4}}}});
    EXPECT_EQ(BarObject(0).GetComponent<engine::Rigidbody2D>()->mass(), 5.0f);
    engine().Advance(1.0);
    Bar& lost = Cargo(0);
    EXPECT_TRUE(lost._isFailed);
    EXPECT_FALSE(Cargo(1)._isFailed);
    EXPECT_THAT(screen->causes, testing::ElementsAre(CauseOfLoss::FailBar));
    EXPECT_EQ(BarObject(0).layer(), DrivingLayers::Layer(DrivingLayers::kFailObject));
    ASSERT_TRUE(lost._failSound.clip);
    EXPECT_EQ(lost._audioSource->clip, lost._failSound.clip);

    // Clearing the clip makes a repeated fail sound visible: a second failure would set it again.
    lost._audioSource->clip = nullptr;
    engine::Collision2D ground;
    ground.otherLayer = DrivingLayers::Layer(DrivingLayers::kGround);
    lost.OnCollisionEnter2D(ground);
    EXPECT_EQ(lost._audioSource->clip, nullptr);
    EXPECT_EQ(screen->causes.size(), 1u);
}

TEST_F(CargoTest, ALostCrateHidesItselfAndItsBattensAndDropsItsPiecesFreeToTipFlat) {
    const nlohmann::json piece = {
        {"size", {0.25, 0.1}}, {"at", {0.1, 0.0}}, {"mass", 0.5}, {"colour", "8B5A2B"}};
    // The two pieces differ only in this flag, so the plank serves as the control for the tipping
    // one.
    nlohmann::json tipping = piece;
    tipping["tipOnGround"] = true;
    const nlohmann::json batten = {{"size", {0.06, 0.38}}, {"at", {0.2, 0.0}}, {"colour", "5C3317"}};
    LoadFreight({{{"at", {-10.0, 3.0}}}, {{"at", {-1.0, 4.4}}}},
                {{"hideOnFail", true}, {"pieces", {piece, tipping}}, {"decorations", {batten}}});
    // The references are taken while the crate is whole, so the same objects can be checked before
    // and after they are dropped.
    engine::GameObject& plank = *Cargo(0)._brokenObjects.at(0);
    engine::GameObject& tipper = *Cargo(0)._brokenObjects.at(1);
    engine::GameObject& decoration = *Cargo(0)._hideObjectsWhenFail.at(0);
    EXPECT_FALSE(plank.activeSelf()) << "the pieces wait inside the crate";
    EXPECT_EQ(&plank.transform().parent()->gameObject(), &BarObject(0));
    EXPECT_TRUE(decoration.activeSelf());
    EXPECT_EQ(plank.GetComponent<RotateXAroundBarWhenFail>(), nullptr);
    ASSERT_NE(tipper.GetComponent<RotateXAroundBarWhenFail>(), nullptr);

    engine().Advance(1.5);  // the crate falls onto the road, then its pieces land
    ASSERT_TRUE(Cargo(0)._isFailed);
    EXPECT_FALSE(BarObject(0).GetComponent<engine::render::SpriteRenderer>()->enabled());
    EXPECT_FALSE(decoration.activeSelf());
    EXPECT_TRUE(plank.activeSelf());
    // The piece must leave its parent, since it would otherwise go on following the broken crate's
    // transform instead of lying on the road by itself.
    EXPECT_EQ(plank.transform().parent(), nullptr);
    EXPECT_TRUE(plank.GetComponent<engine::Rigidbody2D>()->simulated());
    EXPECT_FLOAT_EQ(plank.transform().localScale().y, 1.0f);
    EXPECT_TRUE(tipper.GetComponent<RotateXAroundBarWhenFail>()->failed);
    // Tipping is shown by squashing the height to the cosine of 89 degrees, about 0.017, so the
    // piece looks nearly flat without vanishing.
    EXPECT_NEAR(tipper.transform().localScale().y, std::cos(89.0f * 3.14159265f / 180.0f), 1e-5f);
}

TEST_F(CargoTest, APieceTipsOnlyWhenItsFirstContactIsWithTheGround) {
    LoadInTheBed();
    struct Case {
        const char* first;
        bool tips;
    };
    for (const Case c : {Case{DrivingLayers::kGround, true}, Case{DrivingLayers::kCarBody, false}}) {
        auto& piece = engine().CreateObject(c.first).AddComponent<RotateXAroundBarWhenFail>();
        engine::Collision2D contact;
        contact.otherLayer = DrivingLayers::Layer(c.first);
        piece.OnCollisionEnter2D(contact);
        contact.otherLayer = DrivingLayers::Layer(DrivingLayers::kGround);
        // The ground contact comes second in both cases. After a first touch on the car body it
        // must do nothing, because any first contact already sets failed.
        piece.OnCollisionEnter2D(contact);
        EXPECT_TRUE(piece.failed);
        EXPECT_EQ(piece.transform().localScale().y < 0.1f, c.tips) << c.first;
        // One tip leaves a height of about 0.017. Applying the same factor twice would leave about
        // 0.0003, which this bound catches.
        EXPECT_GT(piece.transform().localScale().y, 0.01f) << "tipped once only";
    }
}

TEST_F(CargoTest, OnlyAKnockAboveTenSquaredUnitsASecondIsHeard) {
    LoadInTheBed();
    struct Case {
        Vector2 relativeVelocity;
        bool heard;
    };
    // The squared speed is compared and the limit itself is silent: 3 and 1 give exactly 10, while
    // 3 and 1.1 give 10.21 and are heard. The pair -2 and -2.6 gives 10.76, so direction does not
    // matter.
    for (const Case c : {Case{{3.0f, 1.0f}, false}, Case{{0.0f, 0.0f}, false},
                         Case{{3.0f, 1.1f}, true}, Case{{-2.0f, -2.6f}, true}}) {
        Bar& bar = Cargo(0);
        // Stopped first, so a sound still playing from the previous case cannot pass for a new
        // one.
        bar._audioSource->Stop();
        engine::Collision2D knock;
        // The car body's layer is used because a contact with the ground would fail the bar
        // instead of testing the knock.
        knock.otherLayer = DrivingLayers::Layer(DrivingLayers::kCarBody);
        knock.relativeVelocity = c.relativeVelocity;
        bar.OnCollisionEnter2D(knock);
        EXPECT_EQ(bar._audioSource->isPlaying(), c.heard) << c.relativeVelocity.x;
        if (c.heard) {
            EXPECT_EQ(bar._audioSource->clip, bar._collisionSound.clip);
        }
        EXPECT_FALSE(bar._isFailed);
    }
}

TEST_F(CargoTest, ShiftedBarsArePulledBackAndRideWithTheCarWhileTheRopeIsOn) {
    LoadInTheBed();
    engine().Advance(2.5);
    ASSERT_TRUE(Rope().ArePosesRecorded());
    // Kept as a copy of the recorded pose, to be compared after the bar has been displaced and
    // pulled back.
    const Vector2 recorded = Rope().relativePositionsBarsToCar[0];
    BarObject(0).transform().SetPosition(BarObject(0).transform().position() +
                                         engine::Vector3{0.4f, 0.6f, 0.0f});
    BarObject(0).transform().SetRotation(BarObject(0).transform().rotation() + 30.0f);
    Rope().EnableRope(10.0f);
    engine().Advance(2.0);
    // The pull back must be over after two seconds, well inside the ten seconds of rope, so what
    // follows tests the holding phase.
    EXPECT_FALSE(Rope().isReturningBars);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(BarObject(i).transform().parent(), &Freight().carCS->transform());
        // With simulation off, gravity and collisions no longer move the bar; only its parent, the
        // car, does.
        EXPECT_FALSE(BarObject(i).GetComponent<engine::Rigidbody2D>()->simulated());
    }
    EXPECT_NEAR(InRopeSpace(0).x, recorded.x, 1e-3f);
    EXPECT_NEAR(InRopeSpace(0).y, recorded.y, 1e-3f);

    // Tipped over and thrown, the car keeps its cargo.
    Freight().carCS->GetRigidbody().SetAngularVelocity(200.0f);
    Freight().carCS->GetRigidbody().SetVelocity({6.0f, 8.0f});
    // The rope has now been on for 3.5 of its 10 seconds, so it is still holding during the throw.
    engine().Advance(1.5);
    EXPECT_NEAR(InRopeSpace(0).x, recorded.x, 1e-3f);
    EXPECT_NEAR(InRopeSpace(0).y, recorded.y, 1e-3f);
    EXPECT_FALSE(Cargo(0)._isFailed);
    EXPECT_FALSE(Cargo(1)._isFailed);
}

TEST_F(CargoTest, ATenSecondRopeCountsDownOnceAFrameAndReleasesOnTheNextFrame) {
    LoadInTheBed();
    engine().Advance(2.5);
    std::vector<float> progress;
    const auto listening =
        Rope().OnUpdateProgress.Subscribe([&](float p) { progress.push_back(p); });
    Rope().EnableRope(10.0f);
    // The limit of 1000 frames turns a rope that fails to end into a failed assertion below rather
    // than an endless loop.
    for (int frame = 0; frame < 1000 && Rope().isActive; ++frame) {
        const std::size_t before = progress.size();
        engine().AdvanceFrames(1);
        // The frame that releases the rope is left out, since it need not report progress; each
        // earlier frame must report exactly once.
        if (Rope().isActive) {
            ASSERT_EQ(progress.size(), before + 1) << frame;
        }
    }
    ASSERT_FALSE(Rope().isActive);
    // More than 600 reports in ten seconds means over 60 frames a second. It also makes reading
    // the last two entries below well defined.
    ASSERT_GT(progress.size(), 600u);
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_GT(progress.front(), 0.99f);
    EXPECT_LE(progress.back(), 0.0f);
    // Only the final report is at or below zero. The rope was still active in that frame, so the
    // release belongs to the frame after it.
    EXPECT_GT(progress[progress.size() - 2], 0.0f);
    // Read from the back the values must ascend, which means that progress does not rise over
    // time.
    EXPECT_TRUE(std::is_sorted(progress.rbegin(), progress.rend()));
    EXPECT_EQ(BarObject(0).transform().parent(), nullptr);
}

TEST_F(CargoTest, AReleasedBarKeepsTheCarsMotionAndHangsOnTheSpringForASecond) {
    LoadInTheBed();
    engine().Advance(2.5);
    Rope().EnableRope(5.0f);
    engine().Advance(1.0);
    engine::Rigidbody2D& car = Freight().carCS->GetRigidbody();
    // The car gets a distinct motion just before the release, so the bar's matching values can
    // only have been taken from it at that moment.
    car.SetVelocity({7.0f, 1.5f});
    car.SetAngularVelocity(20.0f);
    Rope().DisableRope();

    auto& body = *BarObject(0).GetComponent<engine::Rigidbody2D>();
    // No frame runs between the release and these checks, so the velocities can be compared
    // exactly, before gravity or the spring changes them.
    EXPECT_EQ(body.velocity(), car.velocity());
    EXPECT_FLOAT_EQ(body.angularVelocity(), car.angularVelocity());
    EXPECT_TRUE(body.simulated());
    EXPECT_EQ(BarObject(0).transform().parent(), nullptr);
    EXPECT_FALSE(Rope().barCommponents[0].lineRenderer->isActiveAndEnabled());
    EXPECT_TRUE(Rope().barCommponents[0].ropeBarPartice->gameObject().activeSelf());
    EXPECT_GT(Rope().barCommponents[0].ropeBarPartice->liveCount(), 0u);
    ASSERT_TRUE(ConsumableHandlerGameplay::Instance);
    // Put to reloading, which without a reload time and with no unit left ends empty at once.
    EXPECT_EQ(ConsumableHandlerGameplay::Instance->ropeBarInfo.state,
              ConsumableItemState::ZeroCount);
    // The checks at 0.9 and 1.1 seconds after the release enclose the one second for which the
    // spring holds.
    engine().Advance(0.9);
    EXPECT_TRUE(Rope().barCommponents[0].springJoint->isConnected());
    engine().Advance(0.2);
    EXPECT_FALSE(Rope().barCommponents[0].springJoint->isConnected());
}

TEST_F(CargoTest, ARopeUsedAgainWhileTheSpringsHoldKeepsThemUntilItsOwnRelease) {
    LoadInTheBed();
    engine().Advance(2.5);
    Rope().EnableRope(5.0f);
    engine().Advance(1.0);
    Rope().DisableRope();
    engine().Advance(0.5);
    Rope().EnableRope(2.0f);  // the springs' release is cancelled
    // By now 1.5 seconds have passed since the first release, so its springs would have let go
    // half a second ago had the new use not cancelled that.
    engine().Advance(1.0);
    for (const BarCommponentsHolder& parts : Rope().barCommponents)
        EXPECT_TRUE(parts.springJoint->isConnected()) << "the new use still holds the bars";
    // The second rope lasts 2 seconds of the 2.5 that have now passed, so its own springs have
    // held for about half a second. The 1.1 seconds that follow take them past their full second.
    engine().Advance(1.5);  // the second use runs out and releases
    ASSERT_FALSE(Rope().isActive);
    EXPECT_TRUE(Rope().barCommponents[0].springJoint->isConnected());
    engine().Advance(1.1);
    for (const BarCommponentsHolder& parts : Rope().barCommponents)
        EXPECT_FALSE(parts.springJoint->isConnected());
}

TEST_F(CargoTest, TheRopeTiesABoxAtTheMiddleOfItsTopSideAndACircleAtItsTop) {
    struct Case {
        const char* name;
        bool circle;
        float rotation;
        Vector2 top;
    };
    // The box is 0.6 by 0.4 and centred at height 2: upright, half its height gives 2.2, and on
    // its side, half its width gives 2.3. The circle's radius of 0.5 gives 2.5 whatever its
    // rotation.
    for (const Case c : {Case{"box", false, 0.0f, {1.0f, 2.2f}},
                         Case{"box on its side", false, 90.0f, {1.0f, 2.3f}},
                         Case{"circle", true, 40.0f, {1.0f, 2.5f}}}) {
        engine::GameObject& object = engine().CreateObject(c.name);
        object.transform().SetPosition({1.0f, 2.0f, 0.0f});
        object.transform().SetRotation(c.rotation);
        // The cast gives both branches of the conditional a common pointer type, which two
        // different collider classes would not have.
        engine::Collider2D* collider =
            c.circle ? static_cast<engine::Collider2D*>(
                           &object.AddComponent<engine::CircleCollider2D>(0.5f))
                     : &object.AddComponent<engine::BoxCollider2D>(Vector2{0.6f, 0.4f});
        const Vector2 top = GetHighestPoint(collider);
        EXPECT_NEAR(top.x, c.top.x, 1e-5f) << c.name;
        EXPECT_NEAR(top.y, c.top.y, 1e-5f) << c.name;
    }
    test_support::LogCapture log;
    // A missing collider is reported as a warning and answered with the zero vector, so a caller
    // has to tell that apart from a real point itself.
    EXPECT_EQ(GetHighestPoint(nullptr), (Vector2{}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no collider"));
}

TEST_F(CargoTest, TheRopeStaysIdleBeforeThePosesAreRecordedAndOutsideFreightLevels) {
    LoadInTheBed();
    // One second is too early for the poses to be recorded; the other rope tests wait 2.5. The
    // request is dropped and leaves the bars unparented.
    engine().Advance(1.0);
    Rope().EnableRope(10.0f);
    EXPECT_FALSE(Rope().isActive);
    EXPECT_EQ(BarObject(0).transform().parent(), nullptr);

    Load({{"kind", "taxi"}, {"car", "Pickup"}, {"passengers", nlohmann::json::array()}},
         std::make_shared<TaxiLevel>(), "Pickup");
    // Three seconds is longer than a freight level needs to record its poses, so the rope is idle
    // here because there are no bars and not because it is too soon.
    engine().Advance(3.0);
    carRopeSystem& rope = *LevelHandler::Instance->carCS->GetComponent<carRopeSystem>();
    EXPECT_TRUE(rope.Bars.empty());
    EXPECT_FALSE(rope.ArePosesRecorded());
    rope.EnableRope(10.0f);
    EXPECT_FALSE(rope.isActive);
}

}  // namespace
}  // namespace driving_test
