// Finding objects and components, templates, and transforms in a hierarchy.
#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Builds the chain car, body, seat in a headless engine and checks searches, world poses and
// activation along it. Marker is the component the searches look for, and its Awake also notes
// whether a child named "wheel" already exists, which shows when a template's tree is complete.
// World values are worked out from the parents, so the tests change a parent and read the result
// from a child.
class Marker : public engine::Component {
public:
    bool awakeSawChild = false;
    void Awake() override { awakeSawChild = transform().Find("wheel") != nullptr; }
};

class HierarchyTest : public test_support::HeadlessEngineTest {
protected:
    // These initialisers run in order of declaration, and each object needs the transform of the
    // one before it as its parent. The engine owns the objects, the fixture only refers to them.
    engine::GameObject& car = engine().CreateObject("car");
    engine::GameObject& body = engine().CreateObject("body", &car.transform());
    engine::GameObject& seat = engine().CreateObject("seat", &body.transform());
};

// Only body is switched off, yet seat counts as inactive because it hangs below it. Searches by
// type and by name skip it unless asked, while the path searches on a transform find it
// regardless.
TEST_F(HierarchyTest, FindsIncludeInactiveOnlyWhenAsked) {
    seat.AddComponent<Marker>();
    body.SetActive(false);
    EXPECT_EQ(engine().FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(engine().FindObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(car.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(car.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(engine().Find("seat"), nullptr);
    EXPECT_EQ(engine().FindObjectsByName("seat", true).size(), 1u);
    EXPECT_EQ(car.transform().Find("body/seat"), &seat.transform());
    EXPECT_EQ(car.transform().Find("body/none"), nullptr);
    EXPECT_EQ(car.transform().FindDeep("seat"), &seat.transform());
    // The search upwards begins with the object itself, not with its parent.
    EXPECT_EQ(seat.GetComponentInParent<Marker>(), seat.GetComponent<Marker>());
}

TEST_F(HierarchyTest, TemplateTreeExistsBeforeAnythingWakes) {
    // Marker is added before the wheel on purpose. If components woke as soon as they were added,
    // Awake would miss the child.
    engine().templates().Register("Tyre", [](engine::GameObject& root) {
        root.AddComponent<Marker>();
        root.engine().CreateObject("wheel", &root.transform());
    });
    auto& tyre = engine().Instantiate("Tyre", &car.transform());
    EXPECT_EQ(tyre.name(), "Tyre");
    EXPECT_EQ(tyre.transform().parent(), &car.transform());
    EXPECT_TRUE(tyre.GetComponent<Marker>()->awakeSawChild);
    // An unknown template name throws, so there is no null result to check for.
    EXPECT_THROW(engine().Instantiate("Missing"), std::invalid_argument);
}

TEST_F(HierarchyTest, WorldPoseFollowsParentRotationAndScale) {
    car.transform().SetLocalPosition({10, 0, 0});
    car.transform().SetLocalRotation(90);
    car.transform().SetLocalScale({2, 2, 1});
    body.transform().SetLocalPosition({1, 0, 0});
    body.transform().SetLocalRotation(45);
    // Scale is applied first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves to (10, 2). The angles add up to 90 + 45 = 135.
    const engine::Vector3 p = body.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(body.transform().rotation(), 135, 1e-4);
    EXPECT_NEAR(body.transform().lossyScale().x, 2, 1e-5);

    body.transform().SetParent(nullptr, true);  // keeps its world pose
    EXPECT_NEAR(body.transform().localPosition().x, 10, 1e-5);
    EXPECT_NEAR(body.transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(body.transform().localRotation(), 135, 1e-4);
    EXPECT_NEAR(body.transform().localScale().x, 2, 1e-5);
}

// A world pose is kept after it is read, so each change further up has to make the kept value
// stale. The reads between the changes matter: without them nothing would be remembered that could
// go stale.
TEST_F(HierarchyTest, RememberedWorldPoseFollowsEveryChangeAbove) {
    EXPECT_NEAR(seat.transform().position().x, 0, 1e-5);  // read once, so it is remembered
    car.transform().SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(seat.transform().position().x, 5, 1e-5) << "grandparent moved";
    body.transform().SetLocalScale({3, 3, 1});
    seat.transform().SetLocalPosition({1, 0, 0});
    // Car is at 5 and seat's local 1 is scaled by 3, which gives 8.
    EXPECT_NEAR(seat.transform().position().x, 8, 1e-5) << "parent scaled";

    engine::GameObject& trailer = engine().CreateObject("trailer");
    trailer.transform().SetLocalPosition({-100, 0, 0});
    // With false the local position of 1 is kept, so seat jumps to -100 + 1 = -99. Turning the
    // trailer by 180 degrees then puts it at -101.
    seat.transform().SetParent(&trailer.transform(), false);
    EXPECT_NEAR(seat.transform().position().x, -99, 1e-5) << "moved to another parent";
    trailer.transform().SetLocalRotation(180);
    EXPECT_NEAR(seat.transform().position().x, -101, 1e-5) << "new parent turned";
}

// An object is active in the hierarchy only if its own flag and those of all its ancestors are
// set. The steps change flags and parents in turn, and the result has to follow at once, down to
// grandchildren.
TEST_F(HierarchyTest, ActiveInHierarchyFollowsActivationAndReparenting) {
    engine::GameObject& hidden = engine().CreateObject("hidden");
    hidden.SetActive(false);
    engine::GameObject& bornHidden = engine().CreateObject("born hidden", &hidden.transform());
    EXPECT_FALSE(bornHidden.activeInHierarchy()) << "created under an inactive parent";

    body.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(body.activeInHierarchy());
    EXPECT_FALSE(seat.activeInHierarchy()) << "a grandchild follows";
    EXPECT_TRUE(seat.activeSelf());

    seat.SetActive(false);
    hidden.SetActive(true);
    EXPECT_TRUE(body.activeInHierarchy());
    EXPECT_TRUE(bornHidden.activeInHierarchy());
    EXPECT_FALSE(seat.activeInHierarchy()) << "its own flag still holds it back";

    body.SetActive(false);
    seat.SetActive(true);
    EXPECT_FALSE(seat.activeInHierarchy()) << "activated under an inactive parent";
    seat.transform().SetParent(&car.transform());
    EXPECT_TRUE(seat.activeInHierarchy()) << "moved out from under it";
}

// 725 degrees is two full turns and 5 degrees. The angle must not be reduced to 5.
TEST_F(HierarchyTest, RotationIsKeptUnwrapped) {
    car.transform().SetLocalRotation(725.0f);
    EXPECT_FLOAT_EQ(car.transform().rotation(), 725.0f);
}

// Body was the first child of car, so putting the other object in front moves it to index 1.
TEST_F(HierarchyTest, SiblingOrderAndCycleGuard) {
    auto& other = engine().CreateObject("other", &car.transform());
    other.transform().SetAsFirstSibling();
    EXPECT_EQ(&car.transform().GetChild(0), &other.transform());
    EXPECT_EQ(body.transform().GetSiblingIndex(), 1);
    // Seat lies below car, so this would close a loop in the tree.
    EXPECT_THROW(car.transform().SetParent(&seat.transform()), std::invalid_argument);
}

}  // namespace
