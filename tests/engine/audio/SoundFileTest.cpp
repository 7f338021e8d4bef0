// Recorded sounds in the clip library: a WAV written here and the OGG fixture (a quarter second
// of 440 Hz at 22050 Hz, made with oggenc) decode to the synthesiser's format and play on the
// silent device; missing, damaged and doubly named files give one line and no clip.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

// Puts sound files into a temporary folder, loads them through ClipLibrary and plays one decoded
// clip on an AudioSource in the test engine. The engine's clock moves only through Advance, so the
// end of playback can be checked without waiting. The OGG path starts at JADDE_DATA_DIR and steps
// up one level, so the tests folder has to lie beside the data folder.
const fs::path kOggFixture =
    fs::path(JADDE_DATA_DIR) / ".." / "tests/engine/audio/fixtures/tone.ogg";

using test_support::WriteWav;

class SoundFileTest : public test_support::HeadlessEngineTest {
protected:
    // The base fixture is constructed first, so engine() can be used here, and the audio module is
    // in place before a test body creates a source.
    SoundFileTest() { engine().AddModule(AudioSystem::Headless()); }

    test_support::TempDir folder_;
    test_support::LogCapture log_;
};

// 2205 samples at 11025 Hz give 0.2 s, and 16384 / 32768 gives the level of 0.5 expected below.
// Clips are named after the file without its extension.
TEST_F(SoundFileTest, WavAndOggDecodeToSynthClipsAndPlay) {
    WriteWav(folder_.path() / "knock.wav", 11025, 2205, 16384);  // 0.2 s at half level
    fs::copy_file(kOggFixture, folder_.path() / "tone.ogg");
    ClipLibrary library;
    ASSERT_TRUE(library.LoadFolder(folder_.path()));
    EXPECT_TRUE(log_.Of(LogType::Error).empty());

    const ClipRef knock = library.Find("knock");
    ASSERT_NE(knock, nullptr);
    EXPECT_EQ(knock->sampleRate, kSynthSampleRate);
    EXPECT_NEAR(knock->length(), 0.2, 0.005);
    // The middle sample is well away from both ends, where a rate conversion could distort the
    // constant level.
    EXPECT_NEAR(knock->samples[knock->samples.size() / 2], 0.5f, 0.01f);

    const ClipRef tone = library.Find("tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->sampleRate, kSynthSampleRate);
    EXPECT_NEAR(tone->length(), 0.25, 0.01);
    float peak = 0.0f;
    for (float s : tone->samples) peak = std::max(peak, std::abs(s));
    // Vorbis is lossy, so the peak gets a far wider tolerance than the WAV level above.
    EXPECT_NEAR(peak, 16000.0f / 32768.0f, 0.08f);

    // No play call follows: the source starts by itself once it is added with a clip.
    AudioSource& source = engine().CreateObject("speaker").AddComponent<AudioSource>(
        AudioSourceSettings{.clip = tone});
    // After 0.2 s the clip of 0.25 s is still sounding. The next 0.1 s brings the total to 0.3 s,
    // past its end even with the length tolerance of 0.01 s.
    engine().Advance(0.2);
    EXPECT_TRUE(source.isPlaying());
    engine().Advance(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundFileTest, MissingDamagedAndDoublyNamedFilesAreRefusedWithOneLine) {
    // The text begins with the marker of a real Ogg page, so the file is refused for what follows
    // it.
    std::ofstream(folder_.path() / "broken.ogg", std::ios::binary)
        << "OggS and nothing a decoder wants";
    WriteWav(folder_.path() / "cut.wav", 11025, 100, 0);
    // 20 bytes is less than the 44 of a plain PCM WAV header, so the file ends inside its header.
    fs::resize_file(folder_.path() / "cut.wav", 20);
    WriteWav(folder_.path() / "horn.wav", 11025, 100, 0);
    // horn.json and horn.wav claim the same clip name. The recipe keeps it and the WAV is
    // reported.
    std::ofstream(folder_.path() / "horn.json")
        << R"({"sounds": {"horn": {"layers": [{"wave": "sine", "tone": {"duration": 0.1, "frequency": 300}}]}}})";
    ClipLibrary library;
    EXPECT_FALSE(library.LoadFolder(folder_.path()));
    EXPECT_FALSE(library.LoadSoundFile(folder_.path() / "absent.wav"));
    EXPECT_EQ(library.Find("broken"), nullptr);
    EXPECT_EQ(library.Find("cut"), nullptr);
    EXPECT_EQ(library.Find("absent"), nullptr);
    EXPECT_NE(library.Find("horn"), nullptr) << "the first file of a name keeps it";
    const auto errors = log_.Of(LogType::Error);
    // Three lines come from LoadFolder (broken, cut, horn) and one from LoadSoundFile (absent).
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_TRUE(log_.Contains(
        LogType::Error, "absent.wav: missing or unreadable; the clip \"absent\" is not loaded"));
    // The match stops at the opening bracket because the reason after it comes from the decoder.
    EXPECT_TRUE(log_.Contains(LogType::Error, "broken.ogg: cannot be decoded ("));
    EXPECT_TRUE(log_.Contains(LogType::Error, "cut.wav: cannot be decoded ("));
    EXPECT_TRUE(log_.Contains(LogType::Error, "horn.wav: the name is already defined in "));
}

}  // namespace
}  // namespace engine::audio
