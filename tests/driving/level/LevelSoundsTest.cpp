// Level scenes with the game's sound data: each mode's scene has its sound manager, a pickup
// plays its named sound, and the music rises to full when the run starts.
#include <gmock/gmock.h>

#include "core/AdventureAudioManager.h"
#include "core/EnvironmentManager.h"
#include "core/MissionAudioManager.h"
#include "core/SceneSoundManagers.h"
#include "driving/pickups/PickupObjects.h"
#include "driving/run/LevelHandlerAdventure.h"
#include "driving/run/LevelHandlerTaxi.h"
#include "engine/audio/AudioSystem.h"
#include "tests/driving/ModeLevelFixture.h"

namespace driving_test {
namespace {

using engine::audio::AudioSource;

// Runs three checks on a mission and an adventure level in an engine whose audio has no output
// device. The constructor installs the sound clips and the scene sound managers first, so that a
// scene loaded later by LoadMode gets its manager. After that the tests reach the scene through
// AudioManager::Instance and LevelHandler::Instance, and Sound and Music hide where each mode
// keeps its sources.
struct ModeCase {
    const char* name;
    bool adventure;
    /// Music volume before the run starts (the mission music is still fading in) and after.
    float musicBefore;
    // The stored music setting of 0.5 times 0.8 gives 0.4 in both modes. Before the run an
    // adventure is at 0.3 * 0.4 = 0.12 and a mission at 0.
    float musicAfter;
};

class LevelSoundsTest : public ModeLevelTest, public testing::WithParamInterface<ModeCase> {
protected:
    LevelSoundsTest() {
        auto audio = engine::audio::AudioSystem::Headless();
        // Clips are loaded before the move below, after which audio is null and the system is
        // reached through the engine.
        audio->clips().LoadFolder(kData / "sounds");
        engine().AddModule(std::move(audio));
        SceneSoundManagers::RegisterFile(engine(), kData / "sounds" / "managers" / "scenes.json");
    }

    /// Loads a flat level of the case's mode; a mission starts in the City, as its backdrop would.
    void LoadMode() {
        if (GetParam().adventure) {
            auto level = std::make_shared<AdventureLevel>();
            level->levelType = LevelType::adventure;
            Load({{"kind", "adventure"}, {"car", "Jeep"}}, level, "Jeep");
            return;
        }
        auto level = std::make_shared<TaxiLevel>();
        level->levelType = LevelType::mission;
        // The passenger list is given as an explicit empty array, since empty braces would become
        // a JSON null.
        const nlohmann::json taxi = {
            {"kind", "taxi"}, {"car", "Taxi"}, {"passengers", nlohmann::json::array()}};
        // The callback adds the backdrop object, with City as its one environment.
        Load(taxi, level, "Taxi", [](engine::Engine& e) {
            auto& backdrop =
                e.CreateObject("Backdrop").AddComponent<EnvironmentTarvik::EnvironmentManager>();
            backdrop.environments.push_back({EnvironmentsName::City, {}});
            backdrop.environmentSprites.push_back({EnvironmentsName::City, {}});
        });
    }

    // Returns a reference into the manager's own list, so it is good only as long as the loaded
    // scene's manager lives.
    static const Audio& Sound(std::string_view name) {
        const auto& sounds = AudioManager::Instance->_sounds;
        const auto found = std::find_if(sounds.begin(), sounds.end(),
                                        [&](const Audio& a) { return a.name == name; });
        EXPECT_NE(found, sounds.end()) << name;
        return *found;
    }

    // Each mode's manager has a music source of its own, so the type decides which one is read. If
    // the manager is neither, the cast to a reference throws.
    static const AudioSource& Music() {
        if (auto* adventure = dynamic_cast<AdventureAudioManager*>(AudioManager::Instance.Get()))
            return *adventure->_bgMusicaudioSource;
        return *dynamic_cast<MissionAudioManager&>(*AudioManager::Instance)._bgMusicaudioSource;
    }

    void StartRun() {
        LevelHandler::Instance->setIsGamePlayRun(true);
        // A failed assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(LevelHandler::Instance->IsGamePlayRun);
    }
};

TEST_P(LevelSoundsTest, TheSceneHasItsModesManagerWithTheNamedSounds) {
    LoadMode();
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_EQ(AudioManager::Instance->gameObject().name(), "Audio Manager");
    // True for exactly one mode: the adventure scene must have the adventure manager, and the
    // mission scene must not.
    EXPECT_EQ(dynamic_cast<AdventureAudioManager*>(AudioManager::Instance.Get()) != nullptr,
              GetParam().adventure);
    const Audio& coin = Sound("Collect coin");
    ASSERT_TRUE(coin.source);
    // The source has to hold the very clip the audio system loaded from the folder, not just one
    // with the same name.
    EXPECT_EQ(coin.source->clip,
              engine().GetModule<engine::audio::AudioSystem>()->clips().Find("Collect coin"));
    EXPECT_THAT(log_.Of(engine::LogType::Error), testing::IsEmpty());
    EXPECT_THAT(log_.Of(engine::LogType::Warning), testing::IsEmpty());
}

TEST_P(LevelSoundsTest, PickingUpACoinPlaysItsSound) {
    LoadMode();
    StartRun();
    // The coin is put on the car's own position, so the two overlap without any driving.
    const auto at = LevelHandler::Instance->carCS->transform().position();
    PickupObjects::Coin(engine(), nullptr, {at.x, at.y}, 10);
    // Creating the coin must be silent; only then does the sound after the steps prove the pickup.
    EXPECT_FALSE(Sound("Collect coin").source->isPlaying());
    Steps(2);  // the trigger fires from the physics step
    EXPECT_TRUE(Sound("Collect coin").source->isPlaying());
    EXPECT_THAT(log_.Of(engine::LogType::Warning), testing::IsEmpty());
}

TEST_P(LevelSoundsTest, TheRunStartRaisesTheMusicToFull) {
    // Stored before the level loads, because the manager works out its volume from it.
    DataSaving::DataManager::SaveFloatData("musicKey", 0.5f, false);
    LoadMode();
    engine().Advance(1.0);
    ASSERT_TRUE(Music().isPlaying());
    // Compared with a tolerance, as the music may be partway through a fade after one second.
    EXPECT_NEAR(Music().volume(), GetParam().musicBefore, 0.01f);
    StartRun();
    // No time passes between the start and this line, so the volume has to jump to its full value
    // instead of fading up.
    EXPECT_FLOAT_EQ(Music().volume(), GetParam().musicAfter);
}

// The game's music is at 0.8; an adventure's first track starts at 0.3 of that.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelSoundsTest,
    testing::Values(ModeCase{"Mission", false, 0.0f, 0.5f * 0.8f},
                    ModeCase{"Adventure", true, 0.3f * 0.5f * 0.8f, 0.5f * 0.8f}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace driving_test
