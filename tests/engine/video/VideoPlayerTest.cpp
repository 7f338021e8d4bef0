// The video player on the virtual clock, over clips the encoder writes: every picture in order
// to the end, looping, stopping, muting, and files it must refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLibrary.h"
#include "engine/time/Clock.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TestClip.h"

namespace {

using engine::video::VideoPlayer;
using test_support::TestClipColor;
using test_support::WriteTestClip;

// Plays encoder-written clips through a VideoPlayer in a headless engine and compares frame
// numbers, colours, sound state and end reports with what the elapsed virtual time implies. Clip
// supplies the file, MakePlayer attaches a player and subscribes the fixture's end counter to it,
// and the test then calls Play, advances the engine and reads the player. The counter belongs to
// the fixture, not to a player, and MakePlayer overwrites the one stored subscription each time it
// is called.
constexpr int kFrames = 12;
constexpr int kRate = 10;  // pictures a second: a clip of 1.2 s

class VideoPlayerTest : public test_support::HeadlessEngineTest {
protected:
    VideoPlayer& MakePlayer(const std::filesystem::path& file) {
        auto& player = engine().CreateObject("video").AddComponent<VideoPlayer>();
        player.url = file;
        // Subscribed before the caller can call Play, so no end is missed. The thread flag starts
        // false and turns true only if an end was reported on the thread that built the fixture.
        ends_ = player.loopPointReached.Subscribe([this] {
            ++endCount_;
            endedOnMainThread_ = std::this_thread::get_id() == mainThread_;
        });
        return player;
    }

    /// The centre pixel of the player's texture.
    static SDL_Color Shown(const VideoPlayer& player) {
        const auto texture = engine::render::ImageLibrary::FindTexture(player.texture());
        return texture->PixelAt(32, 24);
    }

    std::filesystem::path Clip(bool withSound = false) {
        const auto file = dataDir_.path() / (withSound ? "sound.mp4" : "clip.mp4");
        // Written once per path and reused by later calls in the same test. The two variants need
        // different names, or a request with sound could get the silent file.
        if (!std::filesystem::exists(file)) WriteTestClip(file, kFrames, kRate, withSound);
        return file;
    }

    engine::Subscription ends_;
    int endCount_ = 0;
    bool endedOnMainThread_ = false;
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(VideoPlayerTest, PlaysEveryPictureInOrderAndReportsTheEndOnceOnTheMainThread) {
    VideoPlayer& player = MakePlayer(Clip());
    player.Play();
    ASSERT_TRUE(player.isPlaying());
    // Play has already put up the first picture, so the list starts with it and the loop adds only
    // changes of frame number.
    std::vector<long> shown{player.frame()};
    // The size cap ends the loop for a player whose frame number keeps changing without the clip
    // reaching its end.
    while (player.isPlaying() && shown.size() < 1000) {
        engine().AdvanceFrames(1);
        // Playing is checked again because the advance just made may have ended the clip.
        if (player.isPlaying() && player.frame() != shown.back()) {
            shown.push_back(player.frame());
            // The picture due now is the one in the texture (the codec is lossy).
            const SDL_Color want = TestClipColor(static_cast<int>(player.frame()));
            const SDL_Color got = Shown(player);
            EXPECT_NEAR(got.r, want.r, 12);
            EXPECT_NEAR(got.g, want.g, 12);
        }
    }
    std::vector<long> all(kFrames);
    for (int k = 0; k < kFrames; ++k) all[k] = k;
    // A skipped, repeated or backward picture would each make the list differ from 0 to 11.
    EXPECT_EQ(shown, all);
    EXPECT_NEAR(player.time(), 1.2, 1.0 / 60);
    EXPECT_EQ(endCount_, 1);
    EXPECT_TRUE(endedOnMainThread_);
    engine().Advance(1.0);
    EXPECT_EQ(endCount_, 1);
}

TEST_F(VideoPlayerTest, LoopingStartsAgainAndReportsEachPass) {
    VideoPlayer& player = MakePlayer(Clip());
    player.isLooping = true;
    player.Play();
    // 3.0 s is two full passes (2.4 s) plus 0.6 s, which at ten pictures a second is frame 6 of
    // the third pass.
    engine().Advance(1.2 * 2.5);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(endCount_, 2);
    EXPECT_NEAR(player.frame(), 6, 1);
    // Turned off mid-pass, the clip ends at the end of this pass.
    player.isLooping = false;
    // The third pass has about 0.6 s left, so 1.2 s runs well past its end and would expose a
    // fourth pass.
    engine().Advance(1.2);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(endCount_, 3);
}

TEST_F(VideoPlayerTest, StopEndsWithoutNotifyingAndPlayStartsAtTheStartAgain) {
    VideoPlayer& player = MakePlayer(Clip());
    player.Play();
    // Frame 5 is due from 0.5 s to 0.6 s, and 0.55 s lands in the middle, away from either change.
    engine().Advance(0.55);
    EXPECT_EQ(player.frame(), 5);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    // Longer than the 0.65 s that were left, so a clip that was still running would have reported
    // its end.
    engine().Advance(2.0);
    EXPECT_EQ(endCount_, 0);
    player.Play();
    EXPECT_EQ(player.frame(), 0);
    engine().Advance(1.3);
    EXPECT_EQ(endCount_, 1);
}

TEST_F(VideoPlayerTest, MuteSilencesTheSoundWhileThePicturesGoOnAndAPauseHoldsBoth) {
    engine().AddModule(engine::audio::AudioSystem::Headless());
    VideoPlayer& player = MakePlayer(Clip(true));
    player.Play();
    engine::audio::AudioSource* sound = player.sound();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_NEAR(sound->clip->length(), 1.2, 0.1);
    EXPECT_EQ(sound->volume(), 1.0f);
    // Muting sets the volume to 0 but leaves the source playing, so the sound is still in step
    // with the pictures when it is unmuted.
    player.SetDirectAudioMute(true);
    engine().Advance(0.5);
    EXPECT_EQ(sound->volume(), 0.0f);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(player.frame(), 5);
    player.SetDirectAudioMute(false);
    EXPECT_EQ(sound->volume(), 1.0f);
    // A paused game holds the sound with the picture.
    engine::Time::SetTimeScale(0.0f);
    // At normal speed these 0.3 s would move the picture from frame 5 to frame 8.
    engine().Advance(0.3);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(player.frame(), 5);
    engine::Time::SetTimeScale(1.0f);
    // The sound is checked after one engine frame at the restored time scale, not directly after
    // the scale is set.
    engine().AdvanceFrames(1);
    EXPECT_TRUE(sound->isPlaying());
    player.Stop();
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(VideoPlayerTest, AClipWithoutSoundHasNoSource) {
    VideoPlayer& player = MakePlayer(Clip());
    player.Play();
    EXPECT_EQ(player.sound(), nullptr);
}

TEST_F(VideoPlayerTest, FilesThatCannotPlayReportAPrepareError) {
    const auto clip = Clip();
    const auto folder = dataDir_.path();
    {
        std::ifstream in(clip, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(folder / "truncated.mp4", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        // Opening for output creates a file of zero bytes. The temporary stream closes at the end
        // of the statement, so the file is complete before a player opens it.
        std::ofstream(folder / "empty.mp4", std::ios::binary);
    }
    std::ofstream(folder / "notes.mp4") << "not a video at all, just a text renamed\n";
    const std::filesystem::path broken[] = {folder / "missing.mp4", folder / "notes.mp4",
                                            folder / "truncated.mp4", folder / "empty.mp4"};
    for (const auto& file : broken) {
        SCOPED_TRACE(file.filename().string());
        VideoPlayer& player = MakePlayer(file);
        std::vector<std::string> errors;
        // Declared after the error list and so destroyed before it, which keeps the callback's
        // reference valid for as long as it is subscribed.
        const auto subscription =
            player.errorReceived.Subscribe([&](const std::string& e) { errors.push_back(e); });
        EXPECT_FALSE(player.Prepare());
        player.Play();
        EXPECT_FALSE(player.isPlaying());
        ASSERT_EQ(errors.size(), 2u);  // the prepare and the play each report it
        EXPECT_NE(errors[0].find(file.filename().string()), std::string::npos) << errors[0];
        engine().Advance(0.5);
        EXPECT_EQ(endCount_, 0);
    }
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "truncated.mp4"));
}

}  // namespace
