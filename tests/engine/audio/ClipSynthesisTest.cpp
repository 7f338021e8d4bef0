// Clips are synthesised when first asked for, once, and the cached samples are the ones the
// synthesizer makes.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecipeLoader.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::audio;

// Two recipes that differ in kind: a swept tone with its own duration, and noise played as a
// sequence of notes in a clip of set length.
constexpr const char* kSounds = R"({"sounds": {
    "horn": {"gain": 0.7, "layers": [{"wave": "square", "lowpass": 3000,
             "tone": {"duration": 0.2, "frequency": 392, "sweepTo": 330}}]},
    "hiss": {"length": 0.1, "layers": [{"wave": "noise", "highpass": 900,
             "sequence": {"step": 0.05, "notes": ["x", "x:2"]}}]}}})";

TEST(ClipSynthesisTest, AClipIsSynthesisedOnFirstFindAndEqualsTheSynthesizersOwn) {
    test_support::TempDir folder;
    std::ofstream(folder.path() / "sounds.json") << kSounds;
    // A reference to the cache's live counters. The cache is shared by the whole process and may
    // already be filled, so the test compares differences and not totals.
    const auto& statistics = ClipLibrary::Cache().statistics();
    ClipLibrary library;
    // Made plus hits counts requests to the cache, whether it had to synthesise the clip or
    // already held it.
    const int asked = statistics.made + statistics.hits;
    ASSERT_TRUE(library.LoadFolder(folder.path()));
    EXPECT_EQ(statistics.made + statistics.hits, asked) << "loading reads recipes only";

    for (const ClipRecipe& recipe : ParseRecipes(kSounds, "sounds.json")) {
        SCOPED_TRACE(recipe.name);
        const AudioClip expected = Render(recipe);
        const ClipRef clip = library.Find(recipe.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, recipe.name);
        EXPECT_EQ(clip->sampleRate, expected.sampleRate);
        // Exact float equality: a cached clip may not lose precision against a direct Render.
        EXPECT_EQ(clip->samples, expected.samples);
        EXPECT_EQ(library.Find(recipe.name), clip) << "made once";
    }
    // Four finds for two recipes add two requests, because each repeated Find is answered by the
    // library without asking the cache.
    EXPECT_EQ(statistics.made + statistics.hits, asked + 2);

    ClipLibrary second;
    second.LoadFolder(folder.path());
    // Noted before the second library's first find; an unchanged count then means the horn was not
    // synthesised again.
    const int made = statistics.made;
    EXPECT_EQ(second.Find("horn")->samples, library.Find("horn")->samples);
    EXPECT_EQ(statistics.made, made) << "another library of the process takes the cached samples";
}

TEST(ClipSynthesisTest, AnAddedClipTakesThePlaceOfARecipe) {
    test_support::TempDir folder;
    std::ofstream(folder.path() / "sounds.json") << kSounds;
    ClipLibrary library;
    library.LoadFolder(folder.path());
    // Added after the folder under a name that has a recipe; Find must return this single sample
    // and not the synthesised horn.
    library.Add(std::make_shared<const AudioClip>(AudioClip{"horn", 1000, {0.5f}}));
    EXPECT_EQ(library.Find("horn")->samples, std::vector<float>{0.5f});
}

}  // namespace
