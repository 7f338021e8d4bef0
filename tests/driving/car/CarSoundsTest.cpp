// The car's sounds in a taxi level on the silent audio device: the engine starts with the run and
// follows the gas, the gas sound, the named sounds around the run and the engine's fades.
#include <gmock/gmock.h>

#include "driving/car/CarSoundLibrary.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/run/LevelHandlerTaxi.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/driving/ModeLevelFixture.h"

namespace driving_test {
namespace {

using engine::LogType;

// Every test works on one engine with a silent audio system and the car sound library added in the
// constructor. LoadTaxi then builds the level and hands out the sound system of the run's car.
// Tests move time on by frames or seconds and read the audio sources directly, so a check made
// right after a call sees only what the call did itself, before any frame has run. HoldGas opens
// the pedals and starts the run.
class CarSoundsTest : public ModeLevelTest {
protected:
    CarSoundsTest() {
        auto audio = engine::audio::AudioSystem::Headless();
        // The clips are loaded while `audio` still owns the system; after the std::move below the
        // pointer must not be used.
        audio->clips().LoadFolder(kData / "sounds");
        engine().AddModule(std::move(audio));
        CarSoundLibrary::RegisterFile(engine(), kData / "sounds" / "managers" / "cars.json");
    }

    /// A taxi level; its controller starts the engine on its first frame.
    CarSoundSystem& LoadTaxi() {
        auto level = std::make_shared<TaxiLevel>();
        level->levelType = LevelType::mission;
        Load({{"kind", "taxi"}, {"car", "Taxi"}, {"passengers", nlohmann::json::array()}}, level,
             "Taxi");
        // The car is reached through the static LevelHandler::Instance, so this works only once
        // Load has built the level.
        CarSoundSystem* sounds = LevelHandler::Instance->carCS->soundSystem();
        EXPECT_TRUE(sounds);
        return *sounds;
    }

    /// Runs frames until the start clip has handed over to the engine loop.
    void RunUntilStarted(const CarSoundSystem& sounds) {
        // The limit of 200 frames turns a start phase that never ends into a failed assertion
        // instead of an endless loop.
        for (int frame = 0; frame < 200 && sounds._isStarting; ++frame) engine().AdvanceFrames(1);
        ASSERT_FALSE(sounds._isStarting);
    }

    // Writes the saved volume that scales the car's sounds: at 0 the engine does not start with
    // the run, at 0.5 its start clip and loop play at half the volume in the settings.
    static void SetSoundVolume(float volume) {
        DataSaving::DataManager::SaveFloatData("soundKey", volume, false);
    }

    // An unknown name is reported as a failure and not just as false, because otherwise a misspelt
    // name would pass each EXPECT_FALSE on this helper.
    static bool Playing(const CarSoundSystem& sounds, std::string_view name) {
        for (const CarAudio& sound : sounds.CarSounds())
            if (sound.name == name) return sound.source->isPlaying();
        ADD_FAILURE() << name;
        return false;
    }

    /// One more car from its template, placed apart from the scene's own (`at` is its pivot).
    Car& AddCar(std::string_view templateName, engine::Vector2 at) {
        Car* car = engine().Instantiate(templateName).GetComponent<Car>();
        EXPECT_TRUE(car && car->soundSystem());
        car->SetPosition(at);
        return *car;
    }

    // The pedal is left pressed, so the gas lasts until the test calls OnRightPedalBtnUp or ends.
    void HoldGas() {
        OpenPedals();
        pedals().OnRightPedalBtnDown();
    }
};

TEST_F(CarSoundsTest, TheRunStartsTheEngineWithItsStartClipThenTheLoopAtItsLowest) {
    CarSoundSystem& sounds = LoadTaxi();
    const CarSoundSettings& s = sounds.settings();
    // The flag is already true during the start clip, while the loop is still silent; it tells
    // that the engine is on, not which of the two sources is heard.
    EXPECT_TRUE(sounds._isEngineSoundPlaying);
    EXPECT_TRUE(sounds._startAudioSource->isPlaying());
    EXPECT_FALSE(sounds._engineAudioSource->isPlaying());

    RunUntilStarted(sounds);
    engine().AdvanceFrames(2);
    EXPECT_TRUE(sounds._engineAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(sounds._engineAudioSource->pitch, s._minPitchCarEngine);
    EXPECT_FLOAT_EQ(sounds._engineAudioSource->volume(), s._minVolumeCarEngine);
    EXPECT_THAT(log_.Of(LogType::Warning), testing::IsEmpty());
}

TEST_F(CarSoundsTest, WithTheSoundOffTheEngineWaitsForTheNextStartAfterTheSoundComesBack) {
    // The volume has to be saved before the level loads, since the engine tries to start with the
    // level and must find the sound off.
    SetSoundVolume(0.0f);
    CarSoundSystem& sounds = LoadTaxi();
    EXPECT_FALSE(sounds._isEngineSoundPlaying);

    SetSoundVolume(0.5f);
    // A whole second passes with the volume back, which shows that the engine does not watch for
    // the change; only the explicit start below brings it on.
    engine().Advance(1.0);
    EXPECT_FALSE(sounds._isEngineSoundPlaying);
    EXPECT_FALSE(sounds._startAudioSource->isPlaying());

    sounds.PlayCarEngingWithStart();
    EXPECT_TRUE(sounds._startAudioSource->isPlaying());
    // The start clip plays at today's sound volume, not the one the car woke with.
    EXPECT_FLOAT_EQ(sounds._startAudioSource->volume(), sounds.settings()._startVolume * 0.5f);
    RunUntilStarted(sounds);
    engine().AdvanceFrames(1);
    EXPECT_FLOAT_EQ(sounds._engineAudioSource->volume(),
                    sounds.settings()._minVolumeCarEngine * 0.5f);
}

struct GasCase {
    const char* name;
    bool wheelsHeld;
    /// Two seconds of gas take the pitch to the highest.
    bool reachesMax;
};

class CarGasPitchTest : public CarSoundsTest, public testing::WithParamInterface<GasCase> {};

TEST_P(CarGasPitchTest, HeldGasRevsAStuckCarToTheTopAndAMovingOneWithItsWheel) {
    CarSoundSystem& sounds = LoadTaxi();
    RunUntilStarted(sounds);
    Car& car = *LevelHandler::Instance->carCS;
    // Static wheel bodies cannot turn, so the car stays stuck under full gas and the pitch climbs
    // to the top. With free wheels the pitch must still be 0.01 or more away from the highest
    // after the same two seconds.
    if (GetParam().wheelsHeld)
        for (engine::GameObject* wheel : {car.rightWheel.Get(), car.leftWheel.Get()})
            wheel->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
    HoldGas();
    engine().Advance(2.0);
    // Without this check the Driving case, which expects the top not to be reached, would also
    // pass if the gas never got to the sounds.
    ASSERT_TRUE(sounds.isAccelerating);
    const float maxPitch = sounds.settings()._maxPitchCarEngine;
    EXPECT_EQ(std::abs(sounds._engineAudioSource->pitch - maxPitch) < 0.01f, GetParam().reachesMax)
        << sounds._engineAudioSource->pitch;
}

INSTANTIATE_TEST_SUITE_P(Cars, CarGasPitchTest,
                         testing::Values(GasCase{"Stuck", true, true},
                                         GasCase{"Driving", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarSoundsTest, TheGasPlaysItsStartClipThenItsLoopUntilReleasedOrTheEngineStops) {
    CarSoundSystem& sounds = LoadTaxi();
    RunUntilStarted(sounds);
    HoldGas();
    engine().AdvanceFrames(2);
    EXPECT_TRUE(sounds.startGazAudioSourse->isPlaying());
    EXPECT_FALSE(sounds.gazLoopAudioSourse->isPlaying());
    // The loop follows the start clip after delayForPlayGazLoopClip seconds; the extra 0.05 puts
    // the check just past that moment.
    engine().Advance(sounds.settings().delayForPlayGazLoopClip + 0.05);
    EXPECT_TRUE(sounds.gazLoopAudioSourse->isPlaying());

    pedals().OnRightPedalBtnUp();
    engine().AdvanceFrames(2);
    EXPECT_FALSE(sounds.gazLoopAudioSourse->isPlaying());
    EXPECT_FALSE(sounds.isAccelerating);

    // An engine that dies (out of fuel) takes its gas sound with it.
    pedals().OnRightPedalBtnDown();
    engine().Advance(sounds.settings().delayForPlayGazLoopClip + 0.05);
    ASSERT_TRUE(sounds.gazLoopAudioSourse->isPlaying());
    // The pedal stays down here, so the silence can only come from stopping the engine. The second
    // that follows leaves time for the engine loop to fade out.
    sounds.StopCarEngingSound();
    engine().Advance(1.0);
    EXPECT_FALSE(sounds.gazLoopAudioSourse->isPlaying());
    EXPECT_FALSE(sounds._engineAudioSource->isPlaying());
}

TEST_F(CarSoundsTest, StoppingWhileStartingFadesOutFromTheVolumeReached) {
    CarSoundSystem& sounds = LoadTaxi();
    engine::audio::AudioSource& loop = *sounds._engineAudioSource;
    // The loop's volume already rises during the start phase. The test waits for at least 0.2 and
    // then requires that the start is still going on, so the fade begins at a partly raised
    // volume.
    for (int frame = 0; frame < 200 && loop.volume() < 0.2f; ++frame) engine().AdvanceFrames(1);
    ASSERT_TRUE(sounds._isStarting);
    const float reached = loop.volume();

    sounds.StopCarEngingSound();
    // The stop call takes off the first 0.1 before any frame runs: from 0.25 it leaves 0.15. The
    // next frame must lower it further, and after three frames the loop is stopped at exactly 0.
    EXPECT_FLOAT_EQ(loop.volume(), reached - 0.1f);
    EXPECT_THAT(log_.Of(LogType::Log), testing::Contains("Stop sound engine"));
    engine().AdvanceFrames(1);
    EXPECT_LT(loop.volume(), reached - 0.1f);
    engine().AdvanceFrames(2);
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(loop.volume(), 0.0f);
}

TEST_F(CarSoundsTest, NamedSoundsPlayDuringTheRunAndAfterItOnlyWhenAllowed) {
    CarSoundSystem& sounds = LoadTaxi();
    const auto playing = [&](std::string_view name) { return Playing(sounds, name); };
    sounds.PlaySound("Brake");
    EXPECT_FALSE(playing("Brake"));  // the run has not started

    HoldGas();
    ASSERT_TRUE(LevelHandler::Instance->IsGamePlayRun);
    sounds.PlaySound("Brake");
    EXPECT_TRUE(playing("Brake"));

    // The end of the level cuts off a Brake that is playing and blocks a new one, while Horn may
    // still start.
    LevelHandler::Instance->EndLevel();
    EXPECT_FALSE(playing("Brake"));
    sounds.PlaySound("Brake");
    sounds.PlaySound("Horn");
    EXPECT_FALSE(playing("Brake"));
    EXPECT_TRUE(playing("Horn"));

    sounds.PlaySound("Siren");
    // The whole list is compared, so the blocked Brake calls above must not have logged a warning
    // either.
    EXPECT_EQ(log_.Of(LogType::Warning),
              std::vector<std::string>{"Sound with name : << Siren >> doesn't exist!"});
}

TEST_F(CarSoundsTest, TwoShowroomCarsEachSoundOnTheirOwn) {
    // The garage shows several cars at once and no run goes.
    Car& taxi = AddCar("Taxi", {0.0f, 0.0f});
    Car& jeep = AddCar("Jeep", {10.0f, 0.0f});
    engine().AdvanceFrames(1);
    ASSERT_NE(taxi.soundSystem(), jeep.soundSystem());
    jeep.soundSystem()->PlaySound("Horn");
    EXPECT_TRUE(Playing(*jeep.soundSystem(), "Horn"));
    EXPECT_FALSE(Playing(*taxi.soundSystem(), "Horn"));
    taxi.soundSystem()->PlaySound("Horn");
    // Both horns are playing by now, so a stop that reached beyond its own car would silence the
    // jeep too.
    taxi.StopCarSounds();
    EXPECT_FALSE(Playing(*taxi.soundSystem(), "Horn"));
    EXPECT_TRUE(Playing(*jeep.soundSystem(), "Horn"));
}

TEST_F(CarSoundsTest, TheRunRevsAndStopsOnlyTheEngineOfItsOwnCar) {
    CarSoundSystem& runCar = LoadTaxi();
    Car& other = AddCar("Jeep", {-40.0f, 100.0f});
    RunUntilStarted(runCar);
    engine().AdvanceFrames(2);
    const CarSoundSystem& otherSounds = *other.soundSystem();
    EXPECT_TRUE(runCar._engineAudioSource->isPlaying());
    EXPECT_FALSE(otherSounds._isEngineSoundPlaying);
    EXPECT_FALSE(otherSounds._engineAudioSource->isPlaying());

    HoldGas();
    engine().Advance(1.0);
    EXPECT_TRUE(runCar.isAccelerating);
    EXPECT_GT(runCar._engineAudioSource->pitch, runCar.settings()._minPitchCarEngine);
    // The other engine is started by hand so that both are on when the level ends; otherwise its
    // flag would be false anyway and the last check could not tell whose engine was stopped.
    other.soundSystem()->PlayCarEngingWithStart();
    EXPECT_TRUE(otherSounds._startAudioSource->isPlaying());

    LevelHandler::Instance->EndLevel();
    EXPECT_FALSE(runCar._isEngineSoundPlaying);
    EXPECT_TRUE(otherSounds._isEngineSoundPlaying);
}

}  // namespace
}  // namespace driving_test
