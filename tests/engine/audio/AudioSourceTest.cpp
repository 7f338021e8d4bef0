// Audio sources on the silent device: playing state, time, looping, pitch and pausing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::AudioSourceSettings;

// At 1000 samples a second one sample lasts a millisecond, so 1.0 s makes 1000 samples. The level
// is constant, since the tests look at timing and not at sound.
engine::audio::ClipRef ClipOfSeconds(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test";
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0.5f);
    return clip;
}

class AudioSourceTest : public test_support::HeadlessEngineTest {
protected:
    AudioSourceTest() { engine().AddModule(engine::audio::AudioSystem::Headless()); }

    // Unless playOnAwake is turned off, the source is already playing when this returns. The
    // object owns it.
    AudioSource& MakeSource(AudioSourceSettings settings) {
        return engine().CreateObject("speaker").AddComponent<AudioSource>(settings);
    }
};

TEST_F(AudioSourceTest, PlayOnWakePlaysTheClipUntilItsEnd) {
    AudioSource& source = MakeSource({.clip = ClipOfSeconds(1.0)});
    EXPECT_TRUE(source.isPlaying());
    engine().Advance(0.5);
    EXPECT_NEAR(source.time(), 0.5, 0.02);
    // 0.5 + 0.6 = 1.1 s passes the end of the one-second clip. The time then goes back to 0 and
    // does not rest at the clip's length.
    engine().Advance(0.6);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, LoopingWrapsAndKeepsPlaying) {
    AudioSource& source = MakeSource({.clip = ClipOfSeconds(1.0), .loop = true});
    engine().Advance(2.5);
    EXPECT_TRUE(source.isPlaying());
    // 2.5 s is two full passes and half of a third; the tolerance leaves room for the frame step.
    EXPECT_NEAR(source.time(), 0.5, 0.02);
}

TEST_F(AudioSourceTest, PitchSpeedsPlaybackAndUnusablePitchPlaysAtOne) {
    struct Case {
        float pitch;
        double playbackSeconds;
    };
    // Playback lasts the clip's 2 s divided by the pitch: 1 s at 2, 4 s at 0.5. Zero, negative,
    // NaN and infinite pitches count as 1 and give 2 s.
    const Case cases[] = {{2.0f, 1.0},
                          {0.5f, 4.0},
                          {0.0f, 2.0},
                          {-1.0f, 2.0},
                          {std::numeric_limits<float>::quiet_NaN(), 2.0},
                          {std::numeric_limits<float>::infinity(), 2.0}};
    for (const Case& c : cases) {
        AudioSource& source = MakeSource({.clip = ClipOfSeconds(2.0), .pitch = c.pitch});
        EXPECT_DOUBLE_EQ(source.PlaybackLength(), c.playbackSeconds) << c.pitch;
        // Checked 0.05 s before and 0.05 s after the expected end, so stopping early and stopping
        // late both fail.
        engine().Advance(c.playbackSeconds - 0.05);
        EXPECT_TRUE(source.isPlaying()) << c.pitch;
        engine().Advance(0.1);
        EXPECT_FALSE(source.isPlaying()) << c.pitch;
    }
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndPlayStartsOver) {
    AudioSource& source = MakeSource({.clip = ClipOfSeconds(1.0)});
    engine().Advance(0.3);
    source.Pause();
    const double held = source.time();
    engine().Advance(1.0);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), held);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // Play starts from 0 even though the source had been resumed at about 0.3 s; UnPause is the
    // call that goes on from the held time.
    source.Play();
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    // playOnAwake is off so that the explicit Play is what meets the null clip.
    AudioSource& source = MakeSource({.clip = nullptr, .playOnAwake = false});
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndVolumeStaysWithinRange) {
    AudioSource& source = MakeSource({.clip = ClipOfSeconds(1.0), .volume = 3.0f});
    // The range 0 to 1 is kept on both ways in: 3.0 from the settings becomes 1, and −0.5 from
    // SetVolume becomes 0.
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_EQ(source.volume(), 0.0f);
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
