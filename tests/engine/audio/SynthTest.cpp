// Rendering clips from recipes: lengths, loops and that they make sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace {

using namespace engine::audio;

// Renders small hand-built recipes at 1000 samples per second, so that a sample index reads as
// milliseconds. Layer fills in a wave and its notes and leaves the envelope at its defaults, and
// Peak reduces the result to its largest absolute sample, 0 for an empty clip.
float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

SynthLayer Layer(Wave wave, std::vector<SynthNote> notes) {
    SynthLayer layer;
    layer.wave = wave;
    layer.notes = std::move(notes);
    return layer;
}

TEST(SynthTest, EveryWaveRendersAudibleSoundForTheNoteAndItsRelease) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle, Wave::Noise}) {
        // A note is start, duration, first and last frequency. The 0.0 after the gain means no set
        // length, so the clip runs until the last release ends.
        ClipRecipe recipe{"beep", 1.0, 0.0, {Layer(wave, {{0.1, 0.2, 440.0, 880.0}})}};
        const AudioClip clip = Render(recipe, 1000);
        EXPECT_EQ(clip.name, "beep");
        EXPECT_EQ(clip.samples.size(), 320u);  // start 0.1 + duration 0.2 + release 0.02
        EXPECT_GT(Peak(clip), 0.5f);
        EXPECT_EQ(clip.samples[50], 0.0f);  // silence before the note starts
    }
}

// The note starts at 0.9 s and ends with its release at 1.42 s, so 0.42 s lies beyond the set
// length of 1 s and lands on the first 420 samples.
TEST(SynthTest, ASetLengthMakesALoopOfExactlyThatLength) {
    ClipRecipe recipe{"loop", 0.5, 1.0, {Layer(Wave::Sine, {{0.9, 0.5, 220.0, 220.0}})}};
    const AudioClip clip = Render(recipe, 1000);
    EXPECT_EQ(clip.samples.size(), 1000u);
    EXPECT_NE(clip.samples[100], 0.0f);  // the tail folded onto the start
    EXPECT_LE(Peak(clip), 0.5f);
}

// The layers are identical and therefore in step, so their sum passes full level. A peak of
// exactly 1 shows that the mix is limited there.
TEST(SynthTest, LayersAreMixedAndClipped) {
    SynthLayer loud = Layer(Wave::Square, {{0.0, 0.1, 100.0, 100.0}});
    ClipRecipe recipe{"chord", 1.0, 0.0, {loud, loud, loud}};
    const AudioClip clip = Render(recipe, 1000);
    EXPECT_EQ(Peak(clip), 1.0f);
}

}  // namespace
