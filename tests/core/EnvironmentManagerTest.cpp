// The backdrop manager on a small scene: the first frame shows environment 0 only, a switch
// swaps the look, the props and the mission music, and bad switches change nothing.
#include <gtest/gtest.h>

#include <memory>

#include "core/EnvironmentManager.h"
#include "core/MissionAudioManager.h"
#include "driving/props/EnvironmentTrigger.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::GameObject;
using engine::LogType;
using EnvironmentTarvik::EnvironmentManager;

// Builds a constant signal in memory, so no sound file is needed. At 1000 samples a second, 30000
// samples last far longer than the few frames a test runs, so a started clip is still playing when
// it is checked.
engine::audio::ClipRef Clip(const char* name) {
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(30000, 0.5f);
    return clip;
}

EnvironmentMusic MusicOf(EnvironmentsName environment, const char* clip) {
    return {environment, std::make_shared<const BackgroundMusicItem>(
                             BackgroundMusicItem{1.0f, 1.0f, Clip(clip)})};
}

/// Environments Farm, Desert, Beach, each with one prop; looks for Farm and Desert only, each
/// drawn by two row pictures; mission music for every name.
class EnvironmentManagerTest : public test_support::HeadlessEngineTest {
protected:
    EnvironmentManagerTest() {
        // The audio module goes in before the component that plays through it is created.
        engine().AddModule(engine::audio::AudioSystem::Headless());
        music = &engine().CreateObject("Sounds").AddComponent<MissionAudioManager>();
        music->_environmentMusics = {MusicOf(EnvironmentsName::Farm, "farm"),
                                     MusicOf(EnvironmentsName::Desert, "desert"),
                                     MusicOf(EnvironmentsName::Beach, "beach")};
        // The builder fills the manager's lists while the object is being made, so they are
        // complete when the first frame picks environment 0.
        engine().Instantiate(engine::Template{
            "Backdrop", [this](GameObject& root) {
                manager = &root.AddComponent<EnvironmentManager>();
                for (EnvironmentsName name : {EnvironmentsName::Farm, EnvironmentsName::Desert}) {
                    // Looks are tied to environments by name and not by position. Beach is left
                    // out on purpose, which gives the tests an environment that has no look.
                    EnvironmentTarvik::EnvironmentAsset look{name, {}};
                    for (const char* row : {"Far", "Middle"})
                        look.pictures.push_back(&Child(root, row));
                    manager->environmentSprites.push_back(look);
                }
                for (EnvironmentsName name :
                     {EnvironmentsName::Farm, EnvironmentsName::Desert, EnvironmentsName::Beach})
                    manager->environments.push_back({name, {&Child(root, "Prop")}});
            }});
        // The first frame applies environment 0. Before it, the new objects would all still show.
        engine().AdvanceFrames(1);
    }

    GameObject& Child(GameObject& parent, const char* name) {
        return engine().CreateObject(name, &parent.transform());
    }
    // Reads the object's own active flag. It follows the reference, so the object must not have
    // been destroyed.
    bool Shown(const engine::Ref<GameObject>& object) const { return object->activeSelf(); }
    /// Which of the three environments' props and the two looks' first pictures show.
    std::vector<bool> Visible() const {
        // The order is the props of Farm, Desert and Beach, then Farm's Far picture and Desert's
        // Middle picture. Using different rows for the two looks covers both positions in the
        // picture list.
        return {Shown(manager->environments[0].BackGroundItems[0]),
                Shown(manager->environments[1].BackGroundItems[0]),
                Shown(manager->environments[2].BackGroundItems[0]),
                Shown(manager->environmentSprites[0].pictures[0]),
                Shown(manager->environmentSprites[1].pictures[1])};
    }
    std::string MusicClip() const { return music->_bgMusicaudioSource->clip->name; }

    MissionAudioManager* music = nullptr;
    EnvironmentManager* manager = nullptr;
};

TEST_F(EnvironmentManagerTest, TheFirstFrameShowsEnvironmentZeroAndPreparesItsMusic) {
    EXPECT_EQ(EnvironmentManager::Instance, manager);
    EXPECT_EQ(manager->CurrentEnvironmentID(), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, true, false}));
    // The clip is chosen during setup but not started, so the name and the playing state are
    // checked separately.
    EXPECT_EQ(MusicClip(), "farm");
    EXPECT_FALSE(music->_bgMusicaudioSource->isPlaying()) << "the run starts the music";
}

TEST_F(EnvironmentManagerTest, ASwitchSwapsLookPropsAndMusicAndBackAgain) {
    manager->ChangeEnvironment(1);
    EXPECT_EQ(manager->CurrentEnvironmentID(), 1);
    // Farm's prop and picture go off while Desert's come on. A switch that only showed the new
    // objects would leave the first and fourth values true.
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(MusicClip(), "desert");
    // Unlike the setup in the first frame, a switch during play also starts the clip it selects.
    EXPECT_TRUE(music->_bgMusicaudioSource->isPlaying());

    // Going back proves that hidden objects are kept and can be shown again.
    manager->ChangeEnvironment(0);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, true, false}));
    EXPECT_EQ(MusicClip(), "farm");
}

TEST_F(EnvironmentManagerTest, TheEditorSwitchLeavesTheMusicAlone) {
    // The props and pictures change as in a normal switch, but the farm clip stays selected and
    // silent.
    manager->ChangeEnvironmentEditor(1);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(MusicClip(), "farm");
    EXPECT_FALSE(music->_bgMusicaudioSource->isPlaying());
}

TEST_F(EnvironmentManagerTest, AnEnvironmentWithoutALookKeepsThePicturesAndGetsItsOwnMusic) {
    // Index 2 is Beach. The missing look is reported, yet the switch goes on: Beach's prop
    // replaces Farm's, its music is chosen, and Farm's picture stays so that the backdrop isn't
    // left blank.
    manager->ChangeEnvironment(2);
    EXPECT_TRUE(log_.Contains(LogType::Error, "EnvironmentManager: no backdrop look for Beach"));
    EXPECT_EQ(manager->CurrentEnvironmentID(), 2);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(MusicClip(), "beach");
}

TEST_F(EnvironmentManagerTest, AnIndexOutsideTheEnvironmentsChangesNothing) {
    // The two values lie just outside the valid range of 0 to 2, one on each side.
    for (int index : {-1, 3}) {
        manager->ChangeEnvironment(index);
        EXPECT_EQ(manager->CurrentEnvironmentID(), 0);
        EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, true, false}));
        EXPECT_FALSE(music->_bgMusicaudioSource->isPlaying());
    }
    // Comparing the whole list shows that each bad index causes exactly one error and that nothing
    // else went wrong on the way.
    EXPECT_EQ(log_.Of(LogType::Error),
              (std::vector<std::string>{"EnvironmentManager: no environment -1 among 3",
                                        "EnvironmentManager: no environment 3 among 3"}));
}

TEST_F(EnvironmentManagerTest, DestroyedPropsAreSkipped) {
    // The object is gone at once, but its entry stays in the list as a reference to nothing.
    engine().DestroyImmediate(*manager->environments[1].BackGroundItems[0]);
    manager->ChangeEnvironment(1);
    // Farm's prop is hidden although the new environment has nothing left to show, so the dead
    // entry did not stop the switch.
    EXPECT_FALSE(Shown(manager->environments[0].BackGroundItems[0]));
    // The return has to hide environment 1, which meets the destroyed prop a second time, now on
    // the hiding side.
    manager->ChangeEnvironment(0);
    EXPECT_EQ(manager->CurrentEnvironmentID(), 0);
    EXPECT_TRUE(Shown(manager->environments[0].BackGroundItems[0]));
}

TEST_F(EnvironmentManagerTest, TriggersAreNumberedFromTheLeft) {
    GameObject& parent = engine().CreateObject("Triggers");
    std::vector<EnvironmentTrigger*> triggers;
    // Created out of order, so numbering by creation would give 1, 2, 3. Sorting by x puts 10
    // first, 30 second and 50 third, which gives the expected 3, 1, 2.
    for (float x : {50.0f, 10.0f, 30.0f}) {
        GameObject& trigger = Child(parent, "Environment trigger");
        trigger.transform().SetPosition({x, 0.0f, 0.0f});
        triggers.push_back(&trigger.AddComponent<EnvironmentTrigger>());
    }
    // The sign stands furthest left. If it were counted, it would take number 1 and push each
    // trigger up by one.
    Child(parent, "Sign").transform().SetPosition({0.0f, 0.0f, 0.0f});  // not a trigger
    EnvironmentManager::SortNextIDEnvironment(parent);
    // Numbering starts at 1 because environment 0 is already showing when a run begins.
    EXPECT_EQ(triggers[0]->nextEnvironmenID, 3);
    EXPECT_EQ(triggers[1]->nextEnvironmenID, 1);
    EXPECT_EQ(triggers[2]->nextEnvironmenID, 2);
}

}  // namespace
