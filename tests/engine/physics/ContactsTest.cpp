// Contact and trigger events: order, delivery, data, filtering, and changes made by handlers.
#include <gmock/gmock.h>

#include <set>
#include <string_view>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vector2;
using testing::ElementsAre;

/// Writes "<object>:<event>:<other object>" for every notification it receives.
class Recorder : public engine::Component {
public:
    // Held by reference, so recorders on several objects append to one list and the list shows the
    // delivery order between objects.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        Write("enter", *c.otherObject);
        entered.push_back(c);
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Write("stay", *c.otherObject); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Write("exit", *c.otherObject); }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        Write("trigger-enter", other.gameObject());
    }
    void OnTriggerStay2D(engine::Collider2D& other) override {
        Write("trigger-stay", other.gameObject());
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        Write("trigger-exit", other.gameObject());
    }

    // Copies of the enter data, taken inside the callback so that a test can examine velocities
    // and contact points after the steps have run.
    std::vector<engine::Collision2D> entered;

private:
    void Write(const char* what, const engine::GameObject& other) {
        const std::string line = gameObject().name() + ":" + what + ":" + other.name();
        // Matches both "stay" and "trigger-stay"; enter and exit lines are written every time, so
        // a repeated one shows up in the list.
        const bool stay = std::string_view(what).ends_with("stay");
        // The set belongs to one recorder and is not emptied on exit. If an object leaves and
        // touches again, its second enter and exit are logged but no second stay.
        if (stay && !stays_.insert(line).second) return;  // every step stays; one line is enough
        log_.push_back(line);
    }
    std::vector<std::string>& log_;
    std::set<std::string> stays_;
};

class ContactsTest : public PhysicsTest {
protected:
    std::vector<std::string> events;
};

// The collider sits on a child and the body on its parent, so one contact has to be reported to
// both objects. The bumper's centre is at 1 - 0.5 = 0.5 and its half height is 0.1, so it falls
// 0.4 before it lands, well within the 30 steps.
TEST_F(ContactsTest, ContactEntersStaysAndExitsOnTheColliderAndItsBodyObject) {
    Ground().gameObject().AddComponent<Recorder>(events);
    engine::GameObject& car = engine().CreateObject("Car");
    car.transform().SetPosition({0, 1, 0});
    engine::GameObject& bumper = engine().CreateObject("Bumper", &car.transform());
    bumper.transform().SetLocalPosition({0, -0.5f, 0});
    bumper.AddComponent<engine::BoxCollider2D>(Vector2{1, 0.2f});
    engine::Rigidbody2D& body = car.AddComponent<engine::Rigidbody2D>();
    car.AddComponent<Recorder>(events);
    bumper.AddComponent<Recorder>(events);
    Steps(30);
    // Lifting the car clear of the ground ends the contact without a bounce. The velocity is
    // cleared too, so the single step that follows cannot carry old motion into the result.
    car.transform().SetPosition({0, 5, 0});
    body.SetVelocity({0, 0});
    Steps(1);
    // In each phase the ground hears first, then the collider's object, then the body's object.
    // The ground is told about Bumper, the object that holds the collider, and not about Car.
    // ElementsAre also rejects extra lines, so a doubled enter would fail here.
    EXPECT_THAT(events,
                ElementsAre("Ground:enter:Bumper", "Bumper:enter:Ground", "Car:enter:Ground",
                            "Ground:stay:Bumper", "Bumper:stay:Ground", "Car:stay:Ground",
                            "Ground:exit:Bumper", "Bumper:exit:Ground", "Car:exit:Ground"));
}

TEST_F(ContactsTest, ContactBeginCarriesNormalImpulsesAndRelativeVelocity) {
    Ground().gameObject().AddComponent<Recorder>(events);
    engine::Rigidbody2D& box = Box({0, 3});
    Recorder& recorder = box.gameObject().AddComponent<Recorder>(events);
    Steps(60);
    // The box lands on the vertex at x = 0 and so touches two edges of the chain, yet only one
    // enter may arrive per pair of colliders. The assert also guards the index below.
    ASSERT_EQ(recorder.entered.size(), 1u);
    const engine::Collision2D& hit = recorder.entered[0];
    EXPECT_EQ(hit.ownCollider, box.GetComponent<engine::Collider2D>());
    // The ground has a collider but no Rigidbody2D, so there is no other body to report.
    EXPECT_EQ(hit.otherRigidbody, nullptr);
    // The box falls 2.5 from its start, which under gravity of 9.81 gives a speed of about 7. The
    // value is the other side's velocity minus its own, 0 - (-7), hence positive.
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the ground rises toward the falling box
    ASSERT_FALSE(hit.contacts.empty());
    float impulse = 0.0f;
    for (const engine::ContactPoint2D& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);  // from the ground toward the box
        impulse += p.normalImpulse;
    }
    // The box sits across two chain edges; together they stop about 1 kg at its landing speed.
    EXPECT_NEAR(impulse, hit.relativeVelocity.y * box.mass(), 1.5f);
}

// The box starts with its underside 0.05 above the ground and moves down at 1 or faster, so it
// lands within about three of the five steps while still sliding at nearly full speed.
TEST_F(ContactsTest, SlidingContactReportsTangentImpulseAtBegin) {
    Ground();
    engine::Rigidbody2D& box = Box({0, 0.55f});
    Recorder& recorder = box.gameObject().AddComponent<Recorder>(events);
    box.SetVelocity({8, -1});
    Steps(5);
    ASSERT_EQ(recorder.entered.size(), 1u);
    ASSERT_FALSE(recorder.entered[0].contacts.empty());
    // Friction pushes against the motion along (normal.y, -normal.x) = +x.
    EXPECT_LT(recorder.entered[0].contacts[0].tangentImpulse, 0.0f);
}

enum class Filter { None, LayerMatrix, IgnoredPair };

// Runs the same drop once without a filter and once with each kind. The unfiltered run proves that
// the box would land, so falling through in the others is due to the filter alone.
class FilterTest : public ContactsTest, public testing::WithParamInterface<Filter> {};

TEST_P(FilterTest, FilteredPairsNeverTouchAndUnfilteredLand) {
    engine::EdgeCollider2D& ground = Ground();
    ground.gameObject().SetLayer(8);
    engine::Rigidbody2D& box = Box({0, 2});
    box.gameObject().SetLayer(9);
    box.gameObject().AddComponent<Recorder>(events);
    // Both colliders already exist when the filter is set, so it has to work on existing shapes.
    // The layers are given as 9, 8 here, the reverse of the order in which they were assigned.
    if (GetParam() == Filter::LayerMatrix) engine::Physics2D::IgnoreLayerCollision(9, 8);
    if (GetParam() == Filter::IgnoredPair)
        engine::Physics2D::IgnoreCollision(*box.GetComponent<engine::Collider2D>(), ground);
    Steps(100);
    if (GetParam() == Filter::None) {
        // The rest height is half of the 1 x 1 box above the ground at y = 0.
        EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
        EXPECT_FALSE(events.empty());
    } else {
        // A free fall of 100 steps, 2 s, covers nearly 20 units, so -5 is passed with room to
        // spare.
        EXPECT_LT(box.position().y, -5.0f);
        EXPECT_TRUE(events.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, FilterTest,
                         testing::Values(Filter::None, Filter::LayerMatrix, Filter::IgnoredPair));

// The box starts on a layer that still collides with layer 8, lands, and moves itself to the
// ignored layer 9 from inside its enter handler. The contact that is being delivered must then end
// by itself.
TEST_F(ContactsTest, LayerChangedInAHandlerEndsTheContactAtTheNextStep) {
    struct Dropper : engine::Component {
        void OnCollisionEnter2D(const engine::Collision2D&) override { gameObject().SetLayer(9); }
    };
    Ground().gameObject().SetLayer(8);
    engine::Rigidbody2D& box = Box({0, 1});
    box.gameObject().AddComponent<Dropper>();
    box.gameObject().AddComponent<Recorder>(events);
    engine::Physics2D::IgnoreLayerCollision(8, 9);
    Steps(100);
    EXPECT_LT(box.position().y, -5.0f);
    // There is no stay line: the contact is dropped before a stay could be reported, but the exit
    // still arrives, so each enter keeps its matching exit.
    EXPECT_THAT(events, ElementsAre("Box:enter:Ground", "Box:exit:Ground"));
}

TEST_F(ContactsTest, LayerMatrixStaysSymmetricAndRejectsBadLayers) {
    // Clears only bit 4 in the mask of layer 3. The first query asks with the layers swapped, so
    // it passes only if the change was also written to the row of layer 4.
    engine::Physics2D::SetLayerCollisionMask(3, ~(1 << 4));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(3, 5));
    // Layers run from 0 to 31, one per mask bit, so 32 is the first invalid value.
    EXPECT_THROW(engine::Physics2D::IgnoreLayerCollision(32, 0), std::out_of_range);
}

// The zone spans y = -0.5 to 0.5 and the ball has half height 0.5, so they overlap while the
// ball's centre goes from 1 down to -1. Sixty steps take it well past -3, which it could not reach
// if the zone held it up.
TEST_F(ContactsTest, TriggerReportsEnterStayAndExitWithoutPushing) {
    engine::GameObject& zone = engine().CreateObject("Zone");
    engine::Collider2DDef def;
    def.isTrigger = true;
    zone.AddComponent<engine::BoxCollider2D>(Vector2{4, 1}, def);
    zone.AddComponent<Recorder>(events);
    engine::Rigidbody2D& ball = Box({0, 2}, "Ball");
    ball.gameObject().AddComponent<Recorder>(events);
    Steps(60);
    EXPECT_LT(ball.position().y, -3.0f);
    EXPECT_THAT(events, ElementsAre("Zone:trigger-enter:Ball", "Ball:trigger-enter:Zone",
                                    "Zone:trigger-stay:Ball", "Ball:trigger-stay:Zone",
                                    "Zone:trigger-exit:Ball", "Ball:trigger-exit:Zone"));
}

TEST_F(ContactsTest, HandlersMayDestroyAndSwitchBodiesSafely) {
    struct Wrecker : engine::Component {
        void OnCollisionEnter2D(const engine::Collision2D& c) override {
            engine().DestroyImmediate(*c.otherObject);  // the other box, mid-delivery
            // Destroys the object whose handler is running, so this has to be the last thing the
            // handler does.
            engine().DestroyImmediate(gameObject());
        }
    };
    struct Switcher : engine::Component {
        void OnCollisionEnter2D(const engine::Collision2D&) override {
            // Changes the body's type and then takes it out of the simulation while contacts are
            // still being delivered.
            GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
            GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
        }
    };
    Ground();
    Box({0, 0.6f}, "Lower").gameObject().AddComponent<Wrecker>();
    Box({0, 1.8f}, "Upper").gameObject().AddComponent<Recorder>(events);
    // Starts at the same height as Lower, so both land in the same step and their handlers run in
    // the same round of delivery.
    engine::Rigidbody2D& other = Box({5, 0.6f}, "Other");
    other.gameObject().AddComponent<Switcher>();
    Steps(100);
    EXPECT_EQ(engine().Find("Lower"), nullptr);
    EXPECT_FALSE(other.simulated());
    // Checks the log as well as the final state, so that an exception recorded during delivery
    // also fails the test.
    EXPECT_TRUE(log_.Of(engine::LogType::Exception).empty());
}

}  // namespace
}  // namespace physics_test
