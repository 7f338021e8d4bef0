// Scenes: build order, sync and async loads, objects that survive loads, single instances.
#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using ::testing::ElementsAre;
using test_support::Recorder;

/// Finds, at wake, a sibling made after it in the same build.
class LooksForLater : public engine::Component {
public:
    bool foundLater = false;
    // MainMenu creates "later" last, so this turns true only if waking waits until the builder has
    // got that far.
    void Awake() override { foundLater = engine().Find("later") != nullptr; }
};

/// The two single-instance rules: the first instance keeps its place, or the latest replaces it.
class FirstWins : public engine::Component {
public:
    // Shared by all tests in the process, so the check in Awake relies on a Ref testing false once
    // its object is gone.
    static inline engine::Ref<FirstWins> Instance;
    void Awake() override {
        if (Instance) {
            // The newcomer removes its own object and leaves Instance alone, so the survivor keeps
            // its place.
            engine().Destroy(gameObject());
            return;
        }
        Instance = this;
        // Without this the first instance would go with the scene that made it.
        engine().DontDestroyOnLoad(gameObject());
    }
};
class LastWins : public engine::Component {
public:
    static inline engine::Ref<LastWins> Instance;
    // No check here: each wake overwrites the last, so reloading the scene leaves the newest copy.
    void Awake() override { Instance = this; }
};

// Registers two scenes that hand their recorders one journal. Start opens Boot; MainMenu,
// registered second, has build index 1.
class SceneTest : public test_support::HeadlessEngineTest {
protected:
    std::vector<std::string> journal;

    void SetUp() override {
        auto& scenes = engine().sceneRegistry();
        scenes.Register("Boot", [this](engine::Engine& e) {
            e.CreateObject("root").AddComponent<FirstWins>();
            e.CreateObject("boot").AddComponent<Recorder>(journal, "boot");
        });
        scenes.Register("MainMenu", [this](engine::Engine& e) {
            e.CreateObject("first").AddComponent<Recorder>(journal, "m1");
            e.CreateObject("first").AddComponent<LooksForLater>();
            e.CreateObject("second").AddComponent<Recorder>(journal, "m2");
            e.CreateObject("menu").AddComponent<LastWins>();
            // Same type as the one in Boot, so on a load from Boot this is the copy that must go.
            e.CreateObject("root").AddComponent<FirstWins>();
            e.CreateObject("later");
        });
    }
};

TEST_F(SceneTest, BuildWakesInCreationOrderAfterTheWholeSceneExists) {
    engine().Start();
    // Drops what Boot noted while waking, so the list below begins with the load.
    journal.clear();
    engine().LoadScene("MainMenu");
    // The old scene is disabled and destroyed first; then each recorder gets Awake and OnEnable
    // before the next one wakes. Start is absent, so it has not run by the time LoadScene returns.
    EXPECT_THAT(journal, ElementsAre("boot.OnDisable", "boot.OnDestroy", "m1.Awake", "m1.OnEnable",
                                     "m2.Awake", "m2.OnEnable"));
    EXPECT_TRUE(engine().FindObjectOfType<LooksForLater>()->foundLater);
    EXPECT_EQ(engine().activeScene().name(), "MainMenu");
    EXPECT_EQ(engine().activeScene().buildIndex(), 1);
}

TEST_F(SceneTest, FirstInstanceSurvivesLoadsAndLaterCopiesGo) {
    engine().Start();
    const FirstWins* original = FirstWins::Instance.Get();
    engine().LoadScene("MainMenu");
    // Gives the duplicate's Destroy a frame to take effect before instances are counted.
    engine().AdvanceFrames(1);
    EXPECT_EQ(FirstWins::Instance.Get(), original);
    EXPECT_EQ(engine().FindObjectsOfType<FirstWins>().size(), 1u);
    const LastWins* menu = LastWins::Instance.Get();
    engine().LoadScene("MainMenu");
    EXPECT_NE(LastWins::Instance.Get(), nullptr);
    // Only the address is compared; the old menu component is not dereferenced after the load.
    EXPECT_NE(LastWins::Instance.Get(), menu);
}

TEST_F(SceneTest, LoadRequestedInsideFrameHappensAtItsEnd) {
    engine().Start();
    auto& boot = *engine().FindObjectOfType<Recorder>();
    bool stillBootDuringFrame = false;
    boot.onUpdate = [&] {
        engine().LoadScene("MainMenu");
        // Read right after the request: "Boot" here means that, inside a frame, LoadScene only
        // queues the load, while outside one it acts at once.
        stillBootDuringFrame = engine().activeScene().name() == "Boot";
    };
    engine().AdvanceFrames(1);
    EXPECT_TRUE(stillBootDuringFrame);
    EXPECT_EQ(engine().activeScene().name(), "MainMenu");
}

TEST_F(SceneTest, AsyncProgressReachesOneOnlyWithTheSceneAwake) {
    engine().Start();
    journal.clear();
    const auto load = engine().LoadSceneAsync("MainMenu");
    std::vector<float> progress;
    while (!load->isDone()) {
        engine().AdvanceFrames(1);
        progress.push_back(load->progress());
        // Anything below one promises that the old scene is still the active one.
        if (load->progress() < 1.0f) {
            EXPECT_EQ(engine().activeScene().name(), "Boot");
        }
    }
    // One sample would mean the load finished within a single frame and no intermediate progress
    // was seen.
    EXPECT_GE(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(engine().activeScene().name(), "MainMenu");
    EXPECT_THAT(journal, testing::Contains("m2.OnEnable"));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    engine().Start();
    engine().LoadScene("Nowhere");
    // Only two scenes are registered, so 7 is out of range; the caller gets null, not a handle
    // that never finishes.
    EXPECT_EQ(engine().LoadSceneAsync(7), nullptr);
    EXPECT_EQ(engine().activeScene().name(), "Boot");
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Nowhere"));
}

TEST_F(SceneTest, StartRunsStartupHooksBeforeTheBootScene) {
    // Starts true so that the test also fails if the hook never runs.
    bool bootExisted = true;
    engine().RunBeforeFirstScene([&] { bootExisted = engine().Find("boot") != nullptr; });
    engine().Start();
    EXPECT_FALSE(bootExisted);
    EXPECT_NE(engine().Find("boot"), nullptr);
}

}  // namespace
