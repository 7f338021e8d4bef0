// The sound managers on the silent audio device and the virtual clock: named sounds, stored
// volumes, menu and level music with their fades, the adventure playlist and voice lines.
#include <gtest/gtest.h>

#include <functional>

#include "core/AdventureAudioManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MainAudioManager.h"
#include "core/MissionAudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using DataSaving::DataManager;
using engine::LogType;
using engine::audio::AudioClip;
using engine::audio::ClipRef;

ClipRef Clip(const char* name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0.5f);
    return clip;
}

std::shared_ptr<const BackgroundMusicItem> Music(ClipRef clip, float volume, float pitch = 1.0f) {
    return std::make_shared<const BackgroundMusicItem>(BackgroundMusicItem{volume, pitch, clip});
}

class AudioManagerTest : public test_support::HeadlessEngineTest {
protected:
    AudioManagerTest() { engine().AddModule(engine::audio::AudioSystem::Headless()); }

    /// A manager set up by `setup` before it wakes, as a scene builds it.
    template <typename T>
    T& Make(std::function<void(T&)> setup = {}) {
        T* made = nullptr;
        engine().Instantiate(engine::Template{"Sounds", [&](engine::GameObject& root) {
                                                  made = &root.AddComponent<T>();
                                                  if (setup) setup(*made);
                                              }});
        return *made;
    }

    static void AddClick(AudioManager& m, bool canRePlayAtRun) {
        Audio click;
        click.name = "Regular btn click";
        click.clip = Clip("click", 1.0);
        click.volume = 0.8f;
        click.canRePlayAtRun = canRePlayAtRun;
        m._sounds.push_back(click);
    }
};

// --- Named sounds and volumes ----------------------------------------------------------------

TEST_F(AudioManagerTest, WithoutAManagerTheStaticCallsDoNothing) {
    AudioManager::PlaySound("Hide_popup");
    AudioManager::StopSound("Hide_popup");
    AudioManager::PlayConfirmSound();
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(AudioManager::SoundVolome(), 1.0f);
}

TEST_F(AudioManagerTest, AMissingSoundIsLoggedAndPlaysNothing) {
    Make<MainAudioManager>();
    AudioManager::PlaySound("Spray_color");
    AudioManager::StopSound("Spray_color");
    EXPECT_EQ(log_.Of(LogType::Warning),
              std::vector<std::string>{"Sound with name : << Spray_color >> doesn't exist!"});
    EXPECT_EQ(log_.Of(LogType::Error),
              std::vector<std::string>{"Sound with name : << Spray_color >> doesn't exist!"});
}

TEST_F(AudioManagerTest, AStillPlayingSoundRestartsOnlyWhenItMayReplay) {
    for (const bool canRePlay : {false, true}) {
        auto& m = Make<MainAudioManager>([&](MainAudioManager& m) { AddClick(m, canRePlay); });
        AudioManager::PlayConfirmSound();
        engine().Advance(0.5);
        AudioManager::PlayConfirmSound();
        const auto& source = *m._sounds[0].source;
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(source.time() == 0.0, canRePlay) << canRePlay;
        engine().DestroyImmediate(m.gameObject());
    }
}

TEST_F(AudioManagerTest, StoredVolumesScaleSoundsAndZeroMutes) {
    DataManager::SaveFloatData("soundKey", 0.5f, false);
    auto& m = Make<MainAudioManager>([](MainAudioManager& m) { AddClick(m, true); });
    EXPECT_EQ(AudioManager::SoundVolome(), 0.5f);
    EXPECT_EQ(AudioManager::MusicVolome(), 1.0f);  // absent
    AudioManager::PlayConfirmSound();
    EXPECT_FLOAT_EQ(m._sounds[0].source->volume(), 0.4f);

    m.UpdateSoundVolome(0.0f);
    AudioManager::PlayConfirmSound();
    EXPECT_EQ(m._sounds[0].source->volume(), 0.0f);
    EXPECT_EQ(DataManager::LoadFloatData("soundKey", false), 0.0f);
}

TEST_F(AudioManagerTest, MusicVolumeUpdatesAreLoggedStoredAndKeptAcrossLaunches) {
    Make<MainAudioManager>().UpdateMusicVolome(0.25f);
    EXPECT_TRUE(log_.Contains(LogType::Log, "Music volume : 0.25"));
    Restart();
    engine().AddModule(engine::audio::AudioSystem::Headless());
    Make<MainAudioManager>();
    EXPECT_EQ(AudioManager::MusicVolome(), 0.25f);
}

// --- Menu music -------------------------------------------------------------------------------

TEST_F(AudioManagerTest, MenuMusicStartsOnTheFirstFrameAndFollowsTheVolumes) {
    DataManager::SaveFloatData("musicKey", 0.5f, false);
    auto& m = Make<MainAudioManager>([](MainAudioManager& m) {
        m._musicBackground.clip = Clip("menu", 10.0);
        m._musicBackground.volume = 0.8f;
        m._musicAudioSource = &m.gameObject().AddComponent<engine::audio::AudioSource>(
            engine::audio::AudioSourceSettings{
                .clip = nullptr, .loop = true, .playOnAwake = false});
    });
    EXPECT_FALSE(m._musicAudioSource->isPlaying());
    engine().AdvanceFrames(1);
    EXPECT_TRUE(m._musicAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(m._musicAudioSource->volume(), 0.4f);

    m.setForceVolumeFactor(0.5f);
    EXPECT_FLOAT_EQ(m._musicAudioSource->volume(), 0.2f);
    MainAudioManager::StopBackgroundMusic();
    EXPECT_FALSE(m._musicAudioSource->isPlaying());
}

TEST_F(AudioManagerTest, ADestroyedManagerIsNoLongerRegistered) {
    auto& menu = Make<MainAudioManager>();
    engine().DestroyImmediate(menu.gameObject());
    EXPECT_FALSE(AudioManager::Instance);
    auto& level = Make<MissionAudioManager>();
    EXPECT_EQ(AudioManager::Instance, &level);
    engine().DestroyImmediate(level.gameObject());
    EXPECT_FALSE(AudioManager::Instance);
}

// --- Mission music ----------------------------------------------------------------------------

class MissionAudioManagerTest : public AudioManagerTest {
protected:
    MissionAudioManager& MakeMission() {
        return Make<MissionAudioManager>([this](MissionAudioManager& m) {
            m._environmentMusics = {{EnvironmentsName::City, Music(Clip("city", 30.0), 0.8f)},
                                    {EnvironmentsName::Farm, Music(nullptr, 1.0f)},
                                    {EnvironmentsName::Beach, Music(Clip("beach", 30.0), 0.5f)}};
            m._changeFrecuencyFMSound.clip = Clip("radio", 0.5);
            m._changeFrecuencyFMSound.volume = 0.6f;
            m._diaogsAudio = {{"OutOfFuel 1", DialogType::OutOfFuel, fuel1_, 1.0f},
                              {"OutOfFuel 2", DialogType::OutOfFuel, fuel2_, 1.0f},
                              {"DeadDriver 1", DialogType::DeadDriver, Clip("dead", 1.0), 0.5f},
                              {"StartGame 1", DialogType::StartGame, Clip("start", 2.0), 1.0f}};
            Audio bone;
            bone.name = "Break bone";
            bone.clip = Clip("bone", 0.3);
            m._sounds.push_back(bone);
        });
    }
    ClipRef fuel1_ = Clip("fuel 1", 1.0);
    ClipRef fuel2_ = Clip("fuel 2", 1.0);
};

TEST_F(MissionAudioManagerTest, MusicFadesInFaintlyAndIsFullOnceTheRunStarts) {
    DataManager::SaveFloatData("musicKey", 0.5f, false);
    auto& m = MakeMission();
    m.FirsPlayMusicBG(EnvironmentsName::City);
    EXPECT_FALSE(m._bgMusicaudioSource->isPlaying());
    EXPECT_FLOAT_EQ(m._bgMusicaudioSource->volume(), 0.4f);

    MissionAudioManager::PlayBackgroundMusic();
    engine().AdvanceFrames(1);
    EXPECT_TRUE(m._bgMusicaudioSource->isPlaying());
    EXPECT_EQ(m._bgMusicaudioSource->volume(), 0.0f);
    engine().Advance(10.0);
    const float faint = m._bgMusicaudioSource->volume();
    EXPECT_GT(faint, 0.0f);
    EXPECT_LT(faint, 0.04f);  // about 0.4 × (1 − 0.999^87)

    m.IncreaseBackgroundMusic();
    m.IncreaseBackgroundMusic();
    engine().Advance(10.0);
    EXPECT_FLOAT_EQ(m._bgMusicaudioSource->volume(), 0.4f);
}

TEST_F(MissionAudioManagerTest, AFadeInToAFaintTargetEndsAtTheTarget) {
    DataManager::SaveFloatData("musicKey", 0.1f, false);
    auto& m = MakeMission();
    m.FirsPlayMusicBG(EnvironmentsName::City);
    MissionAudioManager::PlayBackgroundMusic();
    engine().AdvanceFrames(1);
    EXPECT_FLOAT_EQ(m._bgMusicaudioSource->volume(), 0.08f);
}

TEST_F(MissionAudioManagerTest, NoPlayBackgroundMusicWhileTheIntroVideoShows) {
    auto& m = MakeMission();
    auto& level = engine().CreateObject("Level").AddComponent<LevelHandler>();
    LevelHandler::Instance = &level;
    level.__isFirstShowVideo = true;
    m.FirsPlayMusicBG(EnvironmentsName::City);
    MissionAudioManager::PlayBackgroundMusic();
    engine().AdvanceFrames(2);
    EXPECT_FALSE(m._bgMusicaudioSource->isPlaying());
}

TEST_F(MissionAudioManagerTest, MissingEnvironmentMusicIsLoggedAndTheMusicGoesOn) {
    auto& m = MakeMission();
    m.UpdateBackgroundMusic(EnvironmentsName::Beach);
    EXPECT_TRUE(log_.Contains(LogType::Log, "back ground music Beach : 1"));
    EXPECT_TRUE(m._bgMusicaudioSource->isPlaying());
    EXPECT_TRUE(m._chaningRadioFXSource->isPlaying());
    EXPECT_FLOAT_EQ(m._chaningRadioFXSource->volume(), 0.6f);

    m.UpdateBackgroundMusic(EnvironmentsName::Desert);
    m.UpdateBackgroundMusic(EnvironmentsName::Farm);
    EXPECT_EQ(log_.Of(LogType::Error),
              (std::vector<std::string>{"back ground music not !!!!!!",
                                        "back ground music not backgroundMusicItem!!!!!!"}));
    EXPECT_EQ(m._bgMusicaudioSource->clip->name, "beach");
    EXPECT_TRUE(m._bgMusicaudioSource->isPlaying());
}

TEST_F(MissionAudioManagerTest, MusicVolumeChangesReachMusicAndRadio) {
    auto& m = MakeMission();
    m.UpdateBackgroundMusic(EnvironmentsName::City);
    m.UpdateMusicVolome(0.5f);
    EXPECT_FLOAT_EQ(m._bgMusicaudioSource->volume(), 0.4f);
    EXPECT_FLOAT_EQ(m._chaningRadioFXSource->volume(), 0.3f);
    EXPECT_TRUE(log_.Contains(LogType::Log, "bg  music volume: 0.4"));
}

TEST_F(MissionAudioManagerTest, TheFadeOutLowersTheMusicEveryFrameAndStopsIt) {
    auto& m = MakeMission();
    m.UpdateBackgroundMusic(EnvironmentsName::Beach);  // volume 0.5
    m.StopMusicLerp();
    engine().AdvanceFrames(50);
    EXPECT_NEAR(m._bgMusicaudioSource->volume(), 0.245f, 1e-4f);
    EXPECT_TRUE(m._bgMusicaudioSource->isPlaying());
    engine().AdvanceFrames(50);
    EXPECT_FALSE(m._bgMusicaudioSource->isPlaying());
}

// --- Mission voice lines ------------------------------------------------------------------------

TEST(DialogRotationTest, AStoredItemCountsOnlyForItsLevel) {
    struct Case {
        const char* item;
        int last;
    };
    const Case cases[] = {{"7.1", 1},  {"8.1", -1}, {"", -1},     {"7", -1},
                          {"7.x", -1}, {"a.1", -1}, {"7.1.2", -1}};
    for (const Case& c : cases) EXPECT_EQ(DialogRotation::LastIndex(c.item, 7), c.last) << c.item;
    EXPECT_EQ(DialogRotation::NextIndex(-1, 2), 0);
    EXPECT_EQ(DialogRotation::NextIndex(0, 2), 1);
    EXPECT_EQ(DialogRotation::NextIndex(1, 2), 0);
    EXPECT_EQ(DialogRotation::NextIndex(5, 2), 0);
}

TEST_F(MissionAudioManagerTest, LossLinesRotateWithinALevelAndStartOverInAnother) {
    auto& game = engine().CreateObject("GameManager").AddComponent<GameManager>();
    game.selectedLevel = std::make_shared<MissionLevel>();
    game.selectedLevel->levelID = 7;
    DataManager::SaveFloatData("soundKey", 0.5f, false);
    const ClipRef expected[] = {fuel1_, fuel2_, fuel1_};
    for (const ClipRef& clip : expected) {
        auto& m = MakeMission();
        m.playLossDialog(CauseOfLoss::OutOfFuel);
        engine().Advance(0.9);
        EXPECT_FALSE(m._dialogAudioSource->isPlaying());
        engine().Advance(0.2);
        EXPECT_TRUE(m._dialogAudioSource->isPlaying());
        EXPECT_EQ(m._dialogAudioSource->clip, clip);
        EXPECT_FLOAT_EQ(m._dialogAudioSource->volume(), 0.5f);
        engine().DestroyImmediate(m.gameObject());
    }
    EXPECT_EQ(DataManager::LoadStringData("OutOfFuel", false, ""), "7.0");
    game.selectedLevel->levelID = 8;
    auto& m = MakeMission();
    m.playLossDialog(CauseOfLoss::OutOfFuel);
    engine().Advance(1.1);
    EXPECT_EQ(m._dialogAudioSource->clip, fuel1_);
    EXPECT_EQ(DataManager::LoadStringData("OutOfFuel", false, ""), "8.0");
}

TEST_F(MissionAudioManagerTest, ADeadDriverAlsoBreaksABoneAndMissingLinesAreLogged) {
    auto& m = MakeMission();
    m.playLossDialog(CauseOfLoss::DeadDriver);
    EXPECT_TRUE(m._sounds[0].source->isPlaying());
    m.playLossDialog(CauseOfLoss::FailBar);
    m.PlayEndMissionDialog();
    EXPECT_EQ(log_.Of(LogType::Log),
              (std::vector<std::string>{"No dialog audio in array with name : FailBar !!!",
                                        "PlayEndMissionDialog",
                                        "No dialog audio in array with name : End Game !!!"}));
    engine().Advance(1.1);
    EXPECT_FLOAT_EQ(m._dialogAudioSource->volume(), 0.5f);
}

TEST_F(MissionAudioManagerTest, TheStartLinePlaysOnceWhileItIsScheduledOrPlaying) {
    auto& m = MakeMission();
    m.PlayStartDialog();
    m.PlayStartDialog();
    engine().Advance(1.1);
    EXPECT_TRUE(m._dialogAudioSource->isPlaying());
    m.PlayStartDialog();
    engine().Advance(2.0);  // the two-second line has ended, the mark is cleared
    EXPECT_FALSE(m._dialogAudioSource->isPlaying());
    EXPECT_EQ(DataManager::LoadStringData("StartGame", false, ""), "-1.0");
    m.PlayStartDialog();
    engine().Advance(1.1);
    EXPECT_TRUE(m._dialogAudioSource->isPlaying());
}

// --- Adventure playlist -------------------------------------------------------------------------

class AdventureAudioManagerTest : public AudioManagerTest {
protected:
    AdventureAudioManager& MakeAdventure(std::vector<EnvironmentMusicAdventure> tracks) {
        return Make<AdventureAudioManager>([&](AdventureAudioManager& m) {
            m._bgMusics = std::move(tracks);
            m._musicVolumeAtStart = 0.5f;
            m._changeFrecuencyFMSound.clip = Clip("radio", 0.5);
            m._diaogsAudios.resize(1);
            m._diaogsAudios[0].name = "Out of fuel";
            m._diaogsAudios[0].clip = Clip("fuel", 1.0);
            m._diaogsAudios[0].pitch = 1.2f;
        });
    }
};

TEST_F(AdventureAudioManagerTest, ATrackPlaysItsCountThenTheRadioAndTheNextTrack) {
    auto& m = MakeAdventure({{EnvironmentsName::City, Music(Clip("only", 2.0), 0.8f), 3}});
    EXPECT_FLOAT_EQ(m._bgMusicaudioSource->volume(), 0.4f);  // 0.5 at start × 1 × 0.8
    engine().Advance(2.1);
    EXPECT_TRUE(m._bgMusicaudioSource->isPlaying());  // second pass
    EXPECT_FLOAT_EQ(m._bgMusicaudioSource->volume(), 0.8f);
    EXPECT_FALSE(m._chaningRadioFXSource->isPlaying());
    engine().Advance(2.0);  // third pass
    EXPECT_FALSE(m._chaningRadioFXSource->isPlaying());
    engine().Advance(2.0);  // radio, then the next track (the same one) after 1 s
    EXPECT_TRUE(m._chaningRadioFXSource->isPlaying());
    EXPECT_FALSE(m._bgMusicaudioSource->isPlaying());
    engine().Advance(1.0);
    EXPECT_TRUE(m._bgMusicaudioSource->isPlaying());
}

TEST_F(AdventureAudioManagerTest, TracksFollowInListOrderAndWrap) {
    const ClipRef a = Clip("a", 1.0), b = Clip("b", 1.0), c = Clip("c", 1.0);
    auto& m = MakeAdventure({{EnvironmentsName::City, Music(a, 1.0f), 1},
                             {EnvironmentsName::Farm, Music(b, 1.0f), 1},
                             {EnvironmentsName::Beach, Music(c, 1.0f), 1}});
    const ClipRef order[] = {a, b, c, a, b, c};
    const auto first = std::find(std::begin(order), std::end(order), m._bgMusicaudioSource->clip);
    for (int i = 1; i <= 3; ++i) {
        engine().Advance(2.0);  // one pass and the one-second gap
        EXPECT_EQ(m._bgMusicaudioSource->clip, first[i]) << i;
    }
}

TEST_F(AdventureAudioManagerTest, APitchOfZeroSchedulesByTheClipLength) {
    auto& m = MakeAdventure({{EnvironmentsName::City, Music(Clip("z", 2.0), 1.0f, 0.0f), 1}});
    engine().Advance(2.1);
    EXPECT_TRUE(m._chaningRadioFXSource->isPlaying());
    engine().Advance(1.0);
    EXPECT_TRUE(m._bgMusicaudioSource->isPlaying());
}

TEST_F(AdventureAudioManagerTest, TheFadeOutEndsThePlaylist) {
    auto& m = MakeAdventure({{EnvironmentsName::City, Music(Clip("a", 1.0), 0.5f), 1}});
    m.IncreaseBackgroundMusic();
    EXPECT_FLOAT_EQ(m._bgMusicaudioSource->volume(), 0.5f);
    m.StopMusicLerp();
    engine().Advance(5.0);
    EXPECT_FALSE(m._bgMusicaudioSource->isPlaying());
    EXPECT_FALSE(m._chaningRadioFXSource->isPlaying());
}

TEST_F(AdventureAudioManagerTest, AnEmptyPlaylistPlaysNothingAndLinesGoByName) {
    auto& m = MakeAdventure({});
    engine().Advance(1.0);
    EXPECT_FALSE(m._bgMusicaudioSource->isPlaying());
    m.playLossDialog(CauseOfLoss::OutOfFuel);
    m.playLossDialog(static_cast<CauseOfLoss>(9));
    m.PlayEndMissionDialog();
    engine().Advance(1.1);
    EXPECT_TRUE(m._dialogAudioSource->isPlaying());
    EXPECT_EQ(m._dialogAudioSource->pitch, 1.2f);
    EXPECT_EQ(log_.Of(LogType::Log),
              (std::vector<std::string>{"No dialog audio in array with name :  !!!",
                                        "No dialog audio in array with name : End Game !!!"}));
}

}  // namespace
