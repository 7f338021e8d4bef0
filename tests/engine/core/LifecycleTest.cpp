// Object and component lifecycle: wake, enable, start, disable, destroy, and weak handles.
#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using ::testing::ElementsAre;
using test_support::Recorder;

// Attaches Recorder components, which write their callbacks to the shared journal as
// "name.Callback", and compares the journal with the expected order. Adding, activating and
// reparenting act at once, whereas Start, Update and delayed destruction need a frame, which Tick
// or AdvanceFrames runs. Several tests clear the journal after the setup so that only the step
// under test is left in it. Frame callbacks are also checked through small counting components.
class LifecycleTest : public test_support::HeadlessEngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, RuntimeAddWakesAtOnceAndStartsBeforeFirstUpdate) {
    auto& go = engine().CreateObject("a");
    auto& r = go.AddComponent<Recorder>(journal, "a");
    // Update and LateUpdate are written to the journal only with this flag. Tests that leave it
    // off see no frame entries even when frames run.
    r.recordFrames = true;
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    engine().Tick(0.01);  // shorter than a physics step
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

// Awake runs once, at the first activation. Later changes give only OnDisable and OnEnable, and
// Start is absent because no frame runs after the activation.
TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& go = engine().CreateObject("a");
    go.SetActive(false);
    go.AddComponent<Recorder>(journal, "a");
    engine().AdvanceFrames(2);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenButNotAlreadyInactiveOnes) {
    auto& parent = engine().CreateObject("p");
    auto& child = engine().CreateObject("c", &parent.transform());
    auto& hidden = engine().CreateObject("h", &parent.transform());
    child.AddComponent<Recorder>(journal, "c");
    hidden.AddComponent<Recorder>(journal, "h");
    hidden.SetActive(false);
    // Drops the entries from the setup, including the OnDisable of the hidden child, so that a
    // second one would show.
    journal.clear();
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("c.OnDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
    // The parent's state does not touch the child's own flag, so the child can come back when the
    // parent does.
    EXPECT_TRUE(child.activeSelf());
}

// Awake depends only on the object being active. OnEnable and Start also need the component to be
// enabled, so they wait until SetEnabled(true) and the frame after it.
TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrStarted) {
    auto& go = engine().CreateObject("a");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>(journal, "a");
    r.SetEnabled(false);
    go.SetActive(true);
    engine().AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.Awake"));
    r.SetEnabled(true);
    engine().AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
}

// The component is still waiting for its Start when its object is switched off. The frames in
// between must not drop it from the waiting list, or Start would never come.
TEST_F(LifecycleTest, AComponentWaitingOnItsObjectStartsWhenActivatedAfterQuietFrames) {
    auto& go = engine().CreateObject("a");
    go.AddComponent<Recorder>(journal, "a");
    go.SetActive(false);  // awake, never started
    engine().AdvanceFrames(3);
    go.SetActive(true);
    engine().AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndTakesTheSubtree) {
    auto& parent = engine().CreateObject("p");
    auto& child = engine().CreateObject("c", &parent.transform());
    // A Ref does not keep its target alive and reads as empty once the target is destroyed.
    engine::Ref<Recorder> p = &parent.AddComponent<Recorder>(journal, "p");
    engine::Ref<Recorder> c = &child.AddComponent<Recorder>(journal, "c");
    engine::Ref<engine::GameObject> childRef = &child;
    journal.clear();
    // Destroy only marks the parent. The rest of the frame still sees it and its child.
    p->onUpdate = [&] {
        engine().Destroy(parent);
        EXPECT_TRUE(p);  // still there until the frame ends
    };
    engine().Tick(0.01);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(childRef);
    // The child's Start still runs in this frame. At its end the whole subtree is disabled, parent
    // first, before the first OnDestroy, so no object is destroyed while a relative is still
    // enabled.
    EXPECT_THAT(journal, ElementsAre("p.Start", "c.Start", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                                     "c.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyImmediateFromOwnUpdateIsSafe) {
    auto& go = engine().CreateObject("a");
    engine::Ref<Recorder> r = &go.AddComponent<Recorder>(journal, "a");
    // The lambda is stored in the recorder it destroys and reads its captures afterwards. The
    // recorder's memory therefore has to outlast the call, although the Ref is already empty
    // inside it.
    r->onUpdate = [&] {
        engine().DestroyImmediate(go);
        EXPECT_FALSE(r);
    };
    engine().AdvanceFrames(3);  // under the address sanitizer this proves no use after free
    EXPECT_FALSE(r);
    EXPECT_EQ(engine().Find("a"), nullptr);
}

// Destroying a component takes it off its object and leaves the object alive.
TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    auto& go = engine().CreateObject("a");
    auto& r = go.AddComponent<Recorder>(journal, "a");
    engine().Destroy(r);
    engine().AdvanceFrames(1);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go.IsAlive());
}

TEST_F(LifecycleTest, ComponentsRemovedDuringTheFrameAreSkippedAndForgotten) {
    auto& a = engine().CreateObject("a");
    auto& b = engine().CreateObject("b");
    auto& first = a.AddComponent<Recorder>(journal, "a");
    auto& victim = b.AddComponent<Recorder>(journal, "b");
    // Recording frames is switched on here because the checks further down look for missing Update
    // entries, which would prove nothing with the flag off.
    b.AddComponent<Recorder>(journal, "b2").recordFrames = true;
    engine().AdvanceFrames(1);
    // With several components of one type the first added is returned. This read fills the
    // remembered answer that the removal below has to discard.
    ASSERT_EQ(b.GetComponent<Recorder>(), &victim);  // the answer is remembered from here on
    ASSERT_EQ(engine().FindObjectsOfType<Recorder>().size(), 3u);

    first.onUpdate = [&] {
        engine().Destroy(victim);
        // Runs once only, since the victim is gone in the next frame. It stays last because the
        // assignment may destroy the lambda that is running, so no capture may be used after it.
        first.onUpdate = nullptr;
    };
    engine().AdvanceFrames(1);
    EXPECT_NE(b.GetComponent<Recorder>(), &victim) << "gone at the end of the frame";
    EXPECT_EQ(b.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<Recorder>().size(), 2u);

    // This destroys b in the middle of the update pass, before b2 has had its turn. The pass has
    // to skip b2, and so does the later LateUpdate.
    first.onUpdate = [&] { engine().DestroyImmediate(b); };
    journal.clear();
    engine().AdvanceFrames(1);
    EXPECT_THAT(journal, ::testing::Contains("b2.OnDestroy"));
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("b2.Update")))
        << "registered after the one that destroyed it";
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("b2.LateUpdate")));
    EXPECT_EQ(engine().FindObjectsOfType<Recorder>().size(), 1u);

    first.onUpdate = nullptr;
    auto& late = a.AddComponent<Recorder>(journal, "late");
    EXPECT_EQ(a.GetComponents<Recorder>().size(), 2u) << "an added component is found";
    // The result follows the order in which components were added, so the new one comes last.
    EXPECT_EQ(engine().FindObjectsOfType<Recorder>().back(), &late);
}

// Reading an empty Ref with Get gives null, while using it through the arrow throws.
TEST_F(LifecycleTest, DereferencingAbsentRefIsContainedInTheCallback) {
    engine::Ref<engine::GameObject> gone = &engine().CreateObject("gone");
    engine().DestroyImmediate(*gone.Get());
    EXPECT_EQ(gone.Get(), nullptr);
    EXPECT_THROW(gone->name(), engine::NullReferenceError);

    auto& go = engine().CreateObject("a");
    auto& r = go.AddComponent<Recorder>(journal, "a");
    r.onUpdate = [&] { (void)gone->name(); };
    engine().AdvanceFrames(2);
    // Two frames give two entries: the exception is caught around each callback, and a component
    // that threw is called again in the next frame.
    EXPECT_EQ(log_.Of(engine::LogType::Exception).size(), 2u);
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "Recorder.Update"));
}

// The throwing component was added first, so each of the three frames has to get past its failure
// to reach b.
TEST_F(LifecycleTest, FailureInOneUpdateLeavesTheOthersRunning) {
    std::vector<std::string> frames;
    auto& a = engine().CreateObject("a").AddComponent<Recorder>(journal, "a");
    auto& b = engine().CreateObject("b").AddComponent<Recorder>(journal, "b");
    a.onUpdate = [] { throw std::runtime_error("boom"); };
    b.onUpdate = [&] { frames.push_back("b"); };
    engine().AdvanceFrames(3);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "Update: boom"));
}

// Quit is only a request during Update. The frame finishes first, then each component gets Pause
// before Quit, and a later Tick does nothing.
TEST_F(LifecycleTest, QuitRunsPauseThenQuitAtEndOfFrame) {
    auto& r = engine().CreateObject("a").AddComponent<Recorder>(journal, "a");
    r.onUpdate = [&] { engine().Quit(); };
    journal.clear();
    engine().Tick(0.01);
    EXPECT_TRUE(engine().hasQuit());
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Pause", "a.Quit"));
    engine().Tick(0.01);  // nothing runs any more
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Pause", "a.Quit"));
}

TEST_F(LifecycleTest, PauseIsSentOnlyOnChange) {
    engine().CreateObject("a").AddComponent<Recorder>(journal, "a");
    journal.clear();
    engine().SetApplicationPaused(true);
    // Repeats the current state, so it must add no second Pause.
    engine().SetApplicationPaused(true);
    engine().SetApplicationPaused(false);
    EXPECT_THAT(journal, ElementsAre("a.Pause", "a.Resume"));
}

// Moving an object can change whether it is active without touching its own flag, so both moves
// have to send the callbacks. A null parent makes it a root object again, which nothing above can
// hold back.
TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    auto& hidden = engine().CreateObject("hidden");
    hidden.SetActive(false);
    auto& go = engine().CreateObject("a");
    go.AddComponent<Recorder>(journal, "a");
    journal.clear();
    go.transform().SetParent(&hidden.transform());
    go.transform().SetParent(nullptr);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable"));
}

}  // namespace

// The frame loop calls only the callbacks a class overrides; an override reached through a
// class in between, or declared private, still counts.
class FrameCounter : public engine::Component {
public:
    // The counters live in the base so that the test can read every class through one type.
    int fixed = 0, updates = 0, late = 0;
};
class CountsUpdates : public FrameCounter {
public:
    void Update() override { ++updates; }
};
class InheritsCountsUpdates : public CountsUpdates {
public:
    // Adds its own override and takes Update from the class above, so both callbacks have to be
    // found.
    void LateUpdate() override { ++late; }
};
class CountsPrivately : public FrameCounter {
    // Access is checked against the type used for the call, so the engine can reach this private
    // override through Component.
    void FixedUpdate() override { ++fixed; }
};

TEST_F(LifecycleTest, FrameCallbacksReachEveryClassThatOverridesThem) {
    auto& go = engine().CreateObject("a");
    auto& direct = go.AddComponent<CountsUpdates>();
    auto& inherited = go.AddComponent<InheritsCountsUpdates>();
    FrameCounter& hidden = go.AddComponent<CountsPrivately>();
    engine().AdvanceFrames(3);
    struct Case {
        const char* name;
        const FrameCounter& counter;
        bool fixed, update, late;
    };
    // Each row lists which callbacks the class must receive. The false entries matter as much,
    // since a callback that is not overridden must leave its counter at 0.
    for (const Case& c : {Case{"direct", direct, false, true, false},
                          Case{"inherited", inherited, false, true, true},
                          Case{"private", hidden, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // Physics steps run on their own interval, so the number in three frames is not fixed and
        // only their presence is checked. Update and LateUpdate run once per frame, which gives
        // exactly 3.
        EXPECT_EQ(c.counter.fixed > 0, c.fixed);
        EXPECT_EQ(c.counter.updates, c.update ? 3 : 0);
        EXPECT_EQ(c.counter.late, c.late ? 3 : 0);
    }
}
