// The backdrop and its environments in level scenes: driving through an environment trigger
// swaps the backdrop's look, the shown props and the music, backing out swaps them back, a
// one-environment track never switches, and a damaged section names the file and the field.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "core/EnvironmentManager.h"
#include "core/MissionAudioManager.h"
#include "driving/level/LevelFile.h"
#include "driving/level/LevelSections.h"
#include "driving/props/EnvironmentTrigger.h"
#include "engine/audio/AudioSystem.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/JsonEdits.h"

using engine::data::DataFileError;
using engine::data::DataFileReader;

namespace driving_test {
namespace {

using EnvironmentTarvik::EnvironmentManager;
using nlohmann::json;

// Small helpers build level JSON, which is then either driven or damaged. For the driving tests
// the JSON goes into the fixture's sections before Drive builds the level; the car is then moved
// by the pedals, and Showing() reports which props and looks are visible after each crossing. For
// the damage tests a valid level file is read, edited through JSON pointers, written to a
// temporary folder and loaded again, and the rejection text is compared. Environments are numbered
// by their order in the list, and the triggers between them carry no number of their own.
json Area(float x, float y, float w, float h) { return {{"position", {x, y}}, {"size", {w, h}}}; }

// The name is what the tests later search the scene for, so it has to differ between environments.
json Prop(const char* name, float x) {
    return {{"name", name},
            {"shape", "circle"},
            {"radius", 0.5},
            {"position", {x, 1}},
            {"color", "808080"}};
}

/// One row "Hills" with a look for Farm and Desert; the environments in order, each with a
/// prop named after it.
json Backdrop(const std::vector<const char*>& environments) {
    // The outline runs from x -10 to 10, which is 20 wide and matches the row's width, so
    // neighbouring tiles meet.
    const json tile{{"outline", {{-10, 0}, {0, 4}, {10, 0}}}, {"fill", "8FB5C8"}};
    // Both looks are present whatever environments are asked for, so a track with only Desert
    // carries a Farm look that must never show.
    json backdrop{{"rows", {{{"name", "Hills"}, {"z", 20}, {"width", 20}, {"bottom", -20}}}},
                  {"looks", {{"Farm", {{"Hills", tile}}}, {"Desert", {{"Hills", tile}}}}},
                  {"environments", json::array()}};
    // The position in this list becomes the environment's ID: with Farm and Desert, Farm is 0 and
    // Desert is 1. The joined name is a temporary that lives until the whole expression ends, long
    // enough for Prop to copy it.
    for (const char* name : environments)
        backdrop["environments"].push_back(
            {{"name", name}, {"props", {Prop((std::string(name) + " prop").c_str(), 5)}}});
    return backdrop;
}

class BackdropTest : public DrivingTest {
protected:
    EnvironmentManager& manager() { return *engine().FindObjectOfType<EnvironmentManager>(); }
    // The tests expect a hidden prop or look not to be found by this search, so finding nothing
    // means not shown.
    bool Shows(const char* object) { return !engine().FindObjectsByName(object, false).empty(); }
    /// Whether the Farm prop, the Desert prop, the Farm look and the Desert look show.
    std::vector<bool> Showing() {
        return {Shows("Farm prop"), Shows("Desert prop"), Shows("Farm"), Shows("Desert")};
    }
    // The right pedal stays held after this returns, until a test lets it go.
    void StartRun() {
        Steps(1);
        OpenPedals();
        pedals().OnRightPedalBtnDown();
    }
    float CarX() { return LevelHandler::Instance->car->transform().position().x; }
};

TEST_F(BackdropTest, DrivingThroughATriggerSwitchesTheEnvironmentAndBackingOutSwitchesBack) {
    engine().AddModule(engine::audio::AudioSystem::Headless());
    // An area's position is its centre, so this trigger spans x 11.5 to 12.5. Two environments
    // need exactly one trigger between them.
    sections =
        std::make_shared<json>(json{{"props", {{"environmentTriggers", {Area(12, 1, 1, 6)}}}},
                                    {"backdrop", Backdrop({"Farm", "Desert"})}});
    Drive(FlatTrack());
    auto& music = engine().CreateObject("Sounds").AddComponent<MissionAudioManager>();
    // At 1000 samples a second, 30000 samples of one channel last 30 s, longer than the roughly 21
    // s this test can take, so a clip does not run out before isPlaying is checked.
    auto musicOf = [](EnvironmentsName name, const char* clipName) {
        auto clip = std::make_shared<engine::audio::AudioClip>();
        clip->name = clipName;
        clip->sampleRate = 1000;
        clip->samples.assign(30000, 0.5f);
        return EnvironmentMusic{name, std::make_shared<const BackgroundMusicItem>(
                                          BackgroundMusicItem{1.0f, 1.0f, clip})};
    };
    music._environmentMusics = {musicOf(EnvironmentsName::Farm, "farm"),
                                musicOf(EnvironmentsName::Desert, "desert")};
    auto& trigger = *engine().FindObjectOfType<EnvironmentTrigger>();
    // The JSON gives the trigger no target; 1 follows from it being the first trigger, leading out
    // of environment 0.
    EXPECT_EQ(trigger.nextEnvironmenID, 1);
    EXPECT_EQ(trigger.transform().parent(), &manager().transform());

    StartRun();
    EXPECT_EQ(Showing(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(music._bgMusicaudioSource->clip->name, "farm");
    // Stops just after the car enters the trigger, while the change is still under way. The limit
    // of 500 steps, 10 s at 0.02 s each, ends the loop if the car stalls, and the checks below
    // then fail.
    for (int step = 0; step < 500 && CarX() < 12.3f; ++step) Steps(1);
    EXPECT_EQ(manager().CurrentEnvironmentID(), 1);
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(music._bgMusicaudioSource->clip->name, "desert");
    EXPECT_TRUE(music._bgMusicaudioSource->isPlaying());
    EXPECT_TRUE(manager().IsChaningEnvironment);
    // During a change the camera is held at its nearest z even at speed 20; once the change is
    // over, the same speed gives -20 again.
    EXPECT_FLOAT_EQ(CameraManager::Instance->GetTargetZ(20.0f), -10.0f);

    Seconds(3.0f);
    const auto logs = log_.Of(engine::LogType::Log);
    // Counts the switch messages since the start of the test, so one line covers both the entry
    // and the three seconds after it.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const std::string& line) { return line.starts_with("## go to"); }),
              1)
        << "staying inside switches nothing more";
    EXPECT_FALSE(manager().IsChaningEnvironment);
    EXPECT_FLOAT_EQ(CameraManager::Instance->GetTargetZ(20.0f), -20.0f);

    // The right pedal is released first, since it has been held since StartRun and would work
    // against the left one.
    pedals().OnRightPedalBtnUp();
    pedals().OnLeftPedalBtnDown();
    Seconds(8.0f);
    // The car must be back before the trigger's near edge at 11.5, or the checks below would say
    // nothing about backing out.
    ASSERT_LT(CarX(), 11.0f);
    EXPECT_EQ(manager().CurrentEnvironmentID(), 0);
    EXPECT_EQ(Showing(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(music._bgMusicaudioSource->clip->name, "farm");
}

TEST_F(BackdropTest, AOneEnvironmentTrackShowsItsPropsFromTheStartAndNeverSwitches) {
    // No trigger section is given at all: one environment has nothing to switch to.
    sections = std::make_shared<json>(json{{"backdrop", Backdrop({"Desert"})}});
    Drive(FlatTrack());
    StartRun();
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, true}));
    Seconds(6.0f);
    // Proves that the car really travelled, so the unchanged scenery is not just the result of
    // standing still.
    EXPECT_GT(CarX(), 20.0f);
    EXPECT_EQ(manager().CurrentEnvironmentID(), 0);
    EXPECT_EQ(Showing(), (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(log_.Of(engine::LogType::Error).empty());
}

// The field can differ from the edited place: adding a third environment without a trigger is
// reported on the whole environments list, because the two counts no longer agree.
struct Damage {
    // Becomes the test's name suffix, so it must be unique among the cases and hold only letters,
    // digits or underscores.
    const char* name;
    /// JSON pointers and their new values; null removes the field.
    std::vector<std::pair<const char*, json>> edits;
    /// The field the message must name.
    const char* field;
};

class DamagedBackdropTest : public testing::TestWithParam<Damage> {
protected:
    test_support::TempDir dir_;
};

TEST_P(DamagedBackdropTest, IsRejectedNamingTheFileAndTheField) {
    json level = test_support::ReadJson(kData / "levels" / "test-track.level.json");
    // Edits are applied in order to a level that loads as it stands, so the rejection comes from
    // them alone.
    for (const auto& [pointer, value] : GetParam().edits)
        test_support::EditAt(level, pointer, value);
    const auto file = dir_.path() / "broken.level.json";
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(file) << level.dump();
    // The closing colon and space pin the whole pointer: a message about
    // /backdrop/environments/1/name does not pass for /backdrop/environments.
    EXPECT_THAT(test_support::RejectionOf<DataFileError>([&] { LoadLevelFile(file); }),
                testing::StartsWith(file.string() + ": " + GetParam().field + ": "));
}

// A case may need two edits to reach its check: TriggersAtOneX also adds a third environment, as
// the second trigger alone would already fail on the counts.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedBackdropTest,
    testing::Values(
        Damage{"NoEnvironments",
               {{"/backdrop/environments", json::array()}},
               "/backdrop/environments"},
        Damage{"UnknownEnvironment",
               {{"/backdrop/environments/1/name", "Moon"}},
               "/backdrop/environments/1/name"},
        Damage{"EnvironmentWithoutALook",
               {{"/backdrop/environments/1/name", "Beach"}},
               "/backdrop/environments/1/name"},
        Damage{"LookWithoutARow",
               {{"/backdrop/looks/Desert/Middle hills", nullptr}},
               "/backdrop/looks/Desert/Middle hills"},
        Damage{"LookOfNoRow",
               {{"/backdrop/looks/Desert/Near hills", json::object()}},
               "/backdrop/looks/Desert/Near hills"},
        Damage{"LookOfNoEnvironment",
               {{"/backdrop/looks/Moon", json::object()}},
               "/backdrop/looks/Moon"},
        Damage{"RowsShareAName", {{"/backdrop/rows/1/name", "Far hills"}}, "/backdrop/rows/1/name"},
        Damage{"BadProp",
               {{"/backdrop/environments/0/props/0/shape", "star"}},
               "/backdrop/environments/0/props/0/shape"},
        Damage{"EnvironmentBeyondTheTriggers",
               {{"/backdrop/environments/2", {{"name", "Farm"}}}},
               "/backdrop/environments"},
        Damage{"TriggerIntoNoEnvironment",
               {{"/props/environmentTriggers/1", Area(100, 4, 1, 8)}},
               "/backdrop/environments"},
        Damage{"TriggerStillNumbered",
               {{"/props/environmentTriggers/0/next", 2}},
               "/props/environmentTriggers/0/next"},
        Damage{"TriggersAtOneX",
               {{"/props/environmentTriggers/1", Area(60, 20, 1, 8)},
                {"/backdrop/environments/2", {{"name", "Farm"}}}},
               "/props/environmentTriggers/1/position"},
        Damage{"TriggerWithoutABackdrop", {{"/backdrop", nullptr}}, "/props/environmentTriggers"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace driving_test
