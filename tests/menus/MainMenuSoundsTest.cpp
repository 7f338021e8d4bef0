// The main menu's sound manager in the menu the boot loads: the looping menu music at the stored
// music volume and the named sounds the menu's windows and effects play.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/MainAudioManager.h"
#include "core/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "menus/UIPopupManager.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using DataSaving::DataManager;
using engine::platform::Services;

// Boots the whole game headless into its main menu and checks what the sound manager there is
// playing. Each test begins with BootIntoTheMenu, which launches once to write a save, restarts,
// launches again on that save and ticks frames until the menu is uncovered. Only then do Manager
// and Playing have the menu's live audio sources to look at. The services fixed in the constructor
// are in place for both launches.
constexpr double kFrame = 1.0 / 61.0;

class MainMenuSoundsTest : public test_support::HeadlessEngineTest {
protected:
    MainMenuSoundsTest() {
        // A constant offset of 210 minutes and a network that is always out of reach keep the boot
        // independent of the machine running the test.
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
        Services::SetReachability(
            std::make_unique<engine::platform::FixedNetworkReachability>(false));
    }
    void TearDown() override {
        // The base tears down first, while the fixed services are still installed; only then are
        // the defaults put back for the next test.
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
    }

    /// A returning player's boot, with the game's sound, until the menu is up and uncovered.
    void BootIntoTheMenu(float musicVolume) {
        Launch();
        DataManager::Instance->SaveMissionsLevelsData({MissionLevelData{}});
        DataManager::SaveFloatData(AudioManager::MUSIC_KEY, musicVolume, false);
        Restart();
        Launch();
        // The limit of 2000 frames, about 33 s of game time, turns a boot that never reaches the
        // menu into a failure instead of an endless loop.
        for (int i = 0; i < 2000 && !InTheMenu(); ++i) engine().Tick(kFrame);
        ASSERT_TRUE(InTheMenu());
    }
    static MainAudioManager* Manager() {
        return dynamic_cast<MainAudioManager*>(AudioManager::Instance.Get());
    }
    static bool Playing(std::string_view name) {
        const auto& sounds = AudioManager::Instance->_sounds;
        // A name missing from the list and a sound without a source both count as not playing, so
        // false alone does not prove the name exists.
        const auto found = std::find_if(sounds.begin(), sounds.end(),
                                        [&](const Audio& sound) { return sound.name == name; });
        return found != sounds.end() && found->source && found->source->isPlaying();
    }

private:
    void Launch() {
        game::RegisterGame(engine());
        game::AddPlayModules(engine(), nullptr, true);
        engine().Start();
    }
    bool InTheMenu() const {
        return engine_->activeScene().name() == "MainMenu" && SceneLoader::Instance &&
               !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
    }
};

TEST_F(MainMenuSoundsTest, TheMenuMusicLoopsAtTheStoredMusicVolume) {
    BootIntoTheMenu(0.5f);
    ASSERT_NE(Manager(), nullptr) << "the menu's own sound manager";
    EXPECT_EQ(Manager()->gameObject().name(), "Audio Manager");
    const engine::audio::AudioSource& music = *Manager()->_musicAudioSource;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.clip->name, "Menu music");
    // The stored setting scales the music's own volume: with an own volume of 0.8 the source would
    // play at 0.4.
    EXPECT_FLOAT_EQ(music.volume(), 0.5f * Manager()->_musicBackground.volume);

    MainAudioManager::StopBackgroundMusic();  // as entering a level does
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MainMenuSoundsTest, TheMenusWindowsAndEffectsPlayTheirNamedSounds) {
    BootIntoTheMenu(1.0f);
    ASSERT_NE(Manager(), nullptr);
    struct Case {
        const char* name;
        std::function<void(UIPopupManager&)> act;
        const char* sound;
    };
    const Case cases[] = {
        {"confetti", [](UIPopupManager& f) { f.ShowFallingConfettiParicle(); },
         "Success_purchase"},
        {"too few gems", [](UIPopupManager& f) { f.ShowIsMinGemsDialog(nullptr); }, "Gem_is_min"},
        {"coins flying home",
         [](UIPopupManager& f) {
             f.ShowCollectResources({{ResourceType::Coin, 5, {640, 360, 0}, {100, 680, 0}, 0}});
         },
         "Collect_coin_Main_menu"},
    };
    const test_support::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu, so each needs a sound that no earlier case has started.
        EXPECT_FALSE(Playing(c.sound));
        c.act(*UIPopupManager::Instance);
        engine().AdvanceFrames(3);
        EXPECT_TRUE(Playing(c.sound));
    }
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "doesn't exist"));
}

}  // namespace
