// The ground sensor's counter and air-time marks, and breakable parts wearing down, softening
// their mounts and breaking off.
#include <gmock/gmock.h>

#include "driving/car/CarChildObjects.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

// Tests a ground sensor whose contacts are opened and closed by direct calls, and breakable parts
// that are handed made-up collisions. The sensor's fixture starts a run, puts a recording screen
// in the shared instance and collects the air times the level announces. The parts' fixture mounts
// a roof on a body and a sign on the roof, so that damage to one part can be followed to its
// child. Time passes only when a test advances the engine, which makes the half-second and
// two-second limits exact enough to check.
class RecordingScreen : public UIManagerLevel {
public:
    void ShowAirTime(std::string_view text) override { banners.emplace_back(text); }
    void HideAirTimeViewr() override { banners.emplace_back("hidden"); }
    // Shown texts and hides go into one list, so a test can check their order too.
    std::vector<std::string> banners;
};

class GroundSensorTest : public DrivingTest {
protected:
    /// A running drive with a sensor of its own, away from the car, so that only the test
    /// opens and closes its contacts.
    CheckOnGroud& Sensor() {
        Drive(FlatTrack());
        engine().AdvanceFrames(1);
        OpenPedals();
        // Pressed after the gate opens, because a closed gate drops the press.
        pedals().OnRightPedalBtnDown();
        auto& ui = engine().CreateObject("UI");
        screen = &ui.AddComponent<RecordingScreen>();
        // Replaced after the drive has started, so that the banners reach the recorder and not the
        // level's own screen.
        UIManagerLevel::Instance = screen;
        airTime_ = level().OnAddAirTime.Subscribe([this](float t) { paidAirTimes.push_back(t); });
        return engine().CreateObject("Sensor").AddComponent<CheckOnGroud>();
    }

    RecordingScreen* screen = nullptr;
    std::vector<float> paidAirTimes;

private:
    // Declared last, so it is destroyed before the vector its handler writes to.
    engine::Subscription airTime_;
};

TEST_F(GroundSensorTest, TheCarIsAirborneOnlyOnceEveryContactHasEnded) {
    CheckOnGroud& sensor = Sensor();
    // Contacts are counted, not flagged: 3 opened less 2 ended leaves 1, still on the ground, and
    // the third end brings 0.
    for (int i = 0; i < 3; ++i) sensor.AddOnGround();
    sensor.MineOnGround();
    sensor.MineOnGround();
    EXPECT_TRUE(sensor.OnGround());
    sensor.MineOnGround();
    EXPECT_FALSE(sensor.OnGround());
}

TEST_F(GroundSensorTest, AirTimePaysEachHalfSecondOfAJumpButNotTheDropBeforeTheFirstLanding) {
    CheckOnGroud& sensor = Sensor();
    engine().Advance(2.0);  // the drop at the start of a level
    EXPECT_THAT(paidAirTimes, testing::IsEmpty());
    sensor.AddOnGround();
    engine().AdvanceFrames(1);
    sensor.MineOnGround();
    // 1.2 seconds in the air pass the marks at 0.5 and 1.0 but not the one at 1.5, hence two
    // payments. Each carries the jump's time so far, not the time since the last mark.
    engine().Advance(1.2);
    ASSERT_EQ(paidAirTimes.size(), 2u);
    EXPECT_NEAR(paidAirTimes[0], 0.5f, 0.02f);
    EXPECT_NEAR(paidAirTimes[1], 1.0f, 0.02f);
    sensor.AddOnGround();
    engine().AdvanceFrames(1);
    EXPECT_THAT(screen->banners,
                testing::ElementsAre("پرش در هوا \n ×1", "پرش در هوا \n ×2", "hidden"));
    // The two marks together bring 15 coins.
    EXPECT_EQ(level().ReceiveCoinsRoad, 5 + 10);
}

class BreakablePartTest : public DrivingTest {
protected:
    BreakablePartTest() {
        Drive(FlatTrack());
        ground = engine().Find("Ground");
        engine::GameObject& bodyObject = engine().CreateObject("Body");
        // High above the track, so the parts meet the ground only through the hits a test hands
        // them.
        bodyObject.transform().SetPosition({0, 50, 0});
        bodyObject.AddComponent<engine::BoxCollider2D>(engine::Vector2{2, 1});
        body = &bodyObject.AddComponent<engine::Rigidbody2D>();
        part = &AddPart(bodyObject, *body, "Roof", 0.25f);
        child =
            &AddPart(part->gameObject(), *part->GetComponent<engine::Rigidbody2D>(), "Sign", 0.0f);
    }

    // The frequency goes to both the joint and the part, so the two agree from the start. A
    // frequency of 0 makes a rigid mount, as the sign has; the roof's 0.25 is a soft one.
    CarChildObjects& AddPart(engine::GameObject& parent, engine::Rigidbody2D& to, const char* name,
                             float frequency) {
        engine::GameObject& object = engine().CreateObject(name, &parent.transform());
        object.SetLayer(DrivingLayers::Layer(DrivingLayers::kCarParts));
        object.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.5f, 0.2f});
        object.AddComponent<engine::Rigidbody2D>();
        engine::FixedJoint2DDef mount;
        mount.connectedBody = &to;
        mount.frequency = frequency;
        object.AddComponent<engine::FixedJoint2D>(mount);
        auto& breakable = object.AddComponent<CarChildObjects>();
        breakable.breakForce = 100;
        breakable.mountFrequency = frequency;
        return breakable;
    }

    /// A contact with the ground whose first point has this friction impulse.
    engine::Collision2D Hit(float tangentImpulse) const {
        engine::Collision2D hit;
        hit.otherObject = ground;
        hit.otherLayer = ground->layer();
        // Only the friction impulse varies, so differences in damage come from it alone.
        hit.contacts.push_back({{0, 0}, {0, 1}, 0.0f, tangentImpulse});
        return hit;
    }

    engine::GameObject* ground = nullptr;
    engine::Rigidbody2D* body = nullptr;
    CarChildObjects* part = nullptr;
    CarChildObjects* child = nullptr;
};

TEST_F(BreakablePartTest, AFixedMountSoftensPerHitButNeverBelowItsFloor) {
    std::vector<float> frequencies;
    // Each hit takes 0.1 off: 0.25, 0.15, 0.05, then the floor of 0.0001 instead of -0.05. The
    // floor stays above 0 because 0 would mean a rigid mount.
    for (int hit = 0; hit < 4; ++hit) {
        part->OnCollisionEnter2D(Hit(100.0f));
        frequencies.push_back(part->mountFrequency);
    }
    EXPECT_THAT(frequencies, testing::ElementsAre(
                                 testing::FloatNear(0.15f, 1e-6f), testing::FloatNear(0.05f, 1e-6f),
                                 testing::FloatEq(0.0001f), testing::FloatEq(0.0001f)));
    EXPECT_TRUE(part->joint()->isConnected()) << "the softer mount is made anew and holds";
    child->OnCollisionEnter2D(Hit(100.0f));
    EXPECT_FLOAT_EQ(child->mountFrequency, 0.0f) << "a rigid mount stays rigid";
}

TEST_F(BreakablePartTest, HardHitsWearThePartDownUntilItBreaksOffWithItsChildren) {
    part->OnCollisionEnter2D(Hit(3000.0f));  // 30 damage each
    // The sign of the impulse does not matter: 100 - 30 - 30 leaves 40.
    part->OnCollisionEnter2D(Hit(-3000.0f));
    EXPECT_FALSE(part->isBreak());
    EXPECT_FLOAT_EQ(part->variableBrackForce(), 40.0f);
    // This hit must break the part although its 30 is less than the 40 left, so a part gives way
    // before its strength is used up.
    part->OnCollisionEnter2D(Hit(3000.0f));
    ASSERT_TRUE(part->isBreak());
    // The sign was never hit, yet it must end up loose, unparented and on the same layer as the
    // roof.
    for (CarChildObjects* broken : {part, child}) {
        EXPECT_TRUE(broken->isBreak());
        EXPECT_EQ(broken->gameObject().layer(), DrivingLayers::Layer(DrivingLayers::kFailObject));
        EXPECT_EQ(broken->transform().parent(), nullptr);
        EXPECT_FALSE(broken->joint()->isConnected());
    }
    const float strength = part->variableBrackForce();
    part->OnCollisionEnter2D(Hit(3000.0f));
    EXPECT_FLOAT_EQ(part->variableBrackForce(), strength) << "a broken part ignores contacts";
}

TEST_F(BreakablePartTest, ScrapingTheSameGroundForMoreThanTwoSecondsBreaksThePart) {
    // No friction here and almost none later, so the break can only come from time: 1.9 seconds is
    // too short, 2.1 is enough.
    part->OnCollisionEnter2D(Hit(0.0f));
    engine().Advance(1.9);
    part->OnCollisionStay2D(Hit(0.01f));
    EXPECT_FALSE(part->isBreak());
    engine().Advance(0.2);
    part->OnCollisionStay2D(Hit(0.01f));
    EXPECT_TRUE(part->isBreak());
}

TEST_F(BreakablePartTest, ContactsWithAnythingButGroundDoNoDamage) {
    engine::Collision2D hit = Hit(100000.0f);
    // The other object is still the ground and only the layer differs, so the layer decides.
    hit.otherLayer = DrivingLayers::Layer(DrivingLayers::kCarBody);
    part->OnCollisionEnter2D(hit);
    EXPECT_FLOAT_EQ(part->variableBrackForce(), 100.0f);
}

}  // namespace
}  // namespace driving_test
