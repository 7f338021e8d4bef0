// The play modules: a run without drawing (game --no-draw) has no renderer and still drives a
// level; the sound folder gives recipes and the recorded sounds a designer drops beside them.
#include <gmock/gmock.h>

#include <fstream>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "driving/car/Car.h"
#include "driving/run/LevelHandler.h"
#include "driving/tools/TestDrive.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/RenderModule.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"

namespace {

// Adds nothing to the headless engine; it only gives these tests a suite name of their own.
class GameRunnerTest : public test_support::HeadlessEngineTest {};

TEST_F(GameRunnerTest, WithoutATargetNothingDrawsAndALevelIsDriven) {
    game::RegisterGame(engine(), game::Boot::Stay);
    // The null is the missing drawing target: no RenderModule is added, which is checked after the
    // start. Game and modules are both in place before Start.
    game::AddPlayModules(engine(), nullptr, true);
    engine().Start();
    EXPECT_EQ(engine().GetModule<engine::render::RenderModule>(), nullptr);
    TestDrive::Start(engine(), "Test track", {.right = true});
    // Eight seconds of engine time, enough for the car to pass the 20 checked below.
    engine().Advance(8.0);
    // Both pointers are followed in the next line, so a level that did not open must stop the test
    // here.
    ASSERT_TRUE(LevelHandler::Instance && LevelHandler::Instance->carCS);
    EXPECT_GT(LevelHandler::Instance->carCS->RecordedDistanceInLevel(), 20);
    EXPECT_TRUE(log_.Of(engine::LogType::Exception).empty());
}

class SoundFolderTest : public test_support::HeadlessEngineTest {
protected:
    // Each test starts with a headless audio system and one recipe, "beep", already in the folder.
    // `folder_` is a member, so it exists before this body writes into it.
    SoundFolderTest() {
        engine().AddModule(engine::audio::AudioSystem::Headless());
        std::ofstream(folder_.path() / "effects.json")
            << R"({"sounds": {"beep": {"layers": [{"wave": "sine", "tone": {"duration": 0.1, "frequency": 440}}]}}})";
    }
    std::filesystem::path folder() const { return folder_.path(); }

    test_support::TempDir folder_;
};

TEST_F(SoundFolderTest, RecordedWavAndOggFilesLoadBesideTheRecipes) {
    // 2205 samples at 22050 a second last 0.1 s, the length expected below.
    test_support::WriteWav(folder() / "knock.wav", 22050, 2205, 8000);
    std::filesystem::copy_file(
        std::filesystem::path(JADDE_DATA_DIR) / ".." / "tests/engine/audio/fixtures/tone.ogg",
        folder() / "tone.ogg");
    engine::audio::ClipLibrary clips;
    game::LoadSounds(clips, folder());
    EXPECT_NE(clips.Find("beep"), nullptr);
    ASSERT_NE(clips.Find("knock"), nullptr);
    EXPECT_NEAR(clips.Find("knock")->length(), 0.1, 0.005);
    EXPECT_NE(clips.Find("tone"), nullptr);
    // None of the three files may be reported as left out.
    EXPECT_TRUE(log_.Of(engine::LogType::Error).empty());
}

TEST_F(SoundFolderTest, ABadRecordingIsLeftOutButABadRecipeStopsTheStart) {
    std::ofstream(folder() / "broken.wav") << "not a sound";
    // This recording is sound in itself; it is left out because its name is already taken by the
    // recipe.
    test_support::WriteWav(folder() / "beep.wav", 22050, 100, 8000);  // the recipe's name
    engine::audio::ClipLibrary clips;
    game::LoadSounds(clips, folder());
    EXPECT_EQ(clips.Find("broken"), nullptr);
    // One for broken.wav, which cannot be read, and one for beep.wav.
    EXPECT_EQ(log_.Of(engine::LogType::Error).size(), 2u) << "one line for each file left out";
    // The recipe keeps its name although the recording of that name was dropped.
    EXPECT_NE(clips.Find("beep"), nullptr);

    // Replaces the good recipe file with one whose key is misspelt. Unlike a bad recording, this
    // is thrown to the caller and not just logged.
    std::ofstream(folder() / "effects.json") << R"({"sounds": {"beep": {"layerz": []}}})";
    // A new library, so the "beep" already in the first one plays no part in the refusal.
    engine::audio::ClipLibrary again;
    EXPECT_THROW(game::LoadSounds(again, folder()), engine::data::DataFileError);
}

}  // namespace
