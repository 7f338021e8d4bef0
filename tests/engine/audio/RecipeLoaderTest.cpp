// Reading recipe files: what a valid file gives, and errors that name the file and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecipeLoader.h"
#include "engine/data/DataFileReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::audio;

// Feeds recipe text to ParseRecipes directly, then writes the same kind of JSON to a temporary
// folder for ClipLibrary to load. The parser throws a DataFileError at a fault, while the library
// turns it into a logged line and a false return, so the two halves check failure in different
// ways. ClipLibraryTest holds the folder, the captured log and the library, and each test writes
// its files before calling LoadFolder.
TEST(RecipeLoaderTest, ReadsTonesAndSequencesWithTheirDefaults) {
    const auto recipes = ParseRecipes(R"({"sounds": {"jingle": {"gain": 0.5, "layers": [
        {"wave": "sine", "tone": {"duration": 0.2, "frequency": 300, "sweepTo": 600}},
        {"wave": "square", "envelope": {"release": 0},
         "sequence": {"start": 1, "step": 0.5, "gate": 0.5, "repeat": 2,
                      "notes": ["A4", "-", "C#5:2"]}},
        {"wave": "noise", "sequence": {"step": 0.1, "notes": ["x"]}}]}}})",
                                      "jingle.json");
    ASSERT_EQ(recipes.size(), 1u);
    const ClipRecipe& r = recipes[0];
    EXPECT_EQ(r.name, "jingle");
    EXPECT_EQ(r.gain, 0.5);
    // sweepTo becomes the end frequency of the single note that a tone produces.
    EXPECT_EQ(r.layers[0].notes[0].frequencyEnd, 600.0);
    // This layer has no envelope, so the release comes from the default. The second layer sets
    // only its release.
    EXPECT_EQ(r.layers[0].envelope.release, 0.02);
    const auto& seq = r.layers[1].notes;
    ASSERT_EQ(seq.size(), 4u);  // two notes, played twice
    EXPECT_DOUBLE_EQ(seq[0].frequency, 440.0);
    // C#5 is four semitones above A4: 440 * 2^(4/12) = 554.365.
    EXPECT_NEAR(seq[1].frequency, 554.365, 0.001);
    // The rest adds no note but still takes its step: start 1 + 2 steps * 0.5 s = 2.0.
    EXPECT_DOUBLE_EQ(seq[1].start, 2.0);     // after A4 and the rest
    EXPECT_DOUBLE_EQ(seq[1].duration, 0.5);  // held two steps at gate 0.5
    // One pass lasts 1 + 1 + 2 = 4 steps, or 2 s, so the second pass starts at 1 + 2 = 3.0. The
    // start offset is applied once, not per pass.
    EXPECT_DOUBLE_EQ(seq[2].start, 3.0);     // the repeat starts after four steps
    EXPECT_EQ(r.layers[2].notes.size(), 1u);
}

// Each text must be refused with exactly the given message. Several texts hold a second fault on
// purpose, which pins the order of the checks: a gain of 2 is reported before the empty layers
// list, and the wave "organ" before the empty tone.
TEST(RecipeLoaderTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The part after the file name is a path into the JSON, with list entries numbered from 0.
    // Text that does not parse has no field to name, so it gets the root path and a byte position.
    // In the last row 64 repeats of a 10 s step make 640 s, far over the limit of 120 s, although
    // each value is accepted by itself.
    const Case cases[] = {
        {"{", "s.json: /: not valid JSON at byte 2"},
        {R"({"sounds": {"a": {"gain": 1e400, "layers": []}}})",
         "s.json: /sounds/a/gain: number out of range"},
        {R"({"sound": {}, "sounds": {}})", "s.json: /sound: unknown key"},
        {R"({})", "s.json: /sounds: missing"},
        {R"({"sounds": {"a": {}}})", R"(s.json: /sounds/a/layers: missing)"},
        {R"({"sounds": {"a": {"layers": []}}})",
         R"(s.json: /sounds/a/layers: expected at least one entry)"},
        {R"({"sounds": {"a": {"layers": [{"tone": {"duration": 1, "frequency": 1}}]}}})",
         R"(s.json: /sounds/a/layers/0/wave: missing)"},
        {R"({"sounds": {"a": {"layers": [{"wave": "organ", "tone": {}}]}}})",
         R"(s.json: /sounds/a/layers/0/wave: unknown value 'organ')"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine"}]}}})",
         R"(s.json: /sounds/a/layers/0: needs exactly one of tone, sequence)"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine", "tone": {"duration": 1, "frequency": 0}}]}}})",
         R"(s.json: /sounds/a/layers/0/tone/frequency: expected a number above 0 and at most 11025)"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine", "tone": {"duration": 1, "frequency": "hi"}}]}}})",
         R"(s.json: /sounds/a/layers/0/tone/frequency: expected a finite number)"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine", "tone": {"duration": 1, "frequency": 9, "frequncy": 9}}]}}})",
         R"(s.json: /sounds/a/layers/0/tone/frequncy: unknown key)"},
        {R"({"sounds": {"a": {"gain": 2, "layers": []}}})",
         R"(s.json: /sounds/a/gain: expected a number from 0 to 1)"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine", "envelope": {"sustain": -1},
            "tone": {"duration": 1, "frequency": 9}}]}}})",
         R"(s.json: /sounds/a/layers/0/envelope/sustain: expected a number from 0 to 1)"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine", "sequence": {"step": 0.1, "notes": ["H4"]}}]}}})",
         R"(s.json: /sounds/a/layers/0/sequence/notes/0: "H4" is not a note name such as C5, F#3 or Bb2, or "-")"},
        {R"({"sounds": {"a": {"layers": [{"wave": "noise", "sequence": {"step": 0.1, "notes": ["C4"]}}]}}})",
         R"(s.json: /sounds/a/layers/0/sequence/notes/0: a noise step is "x" (a hit) or "-" (a rest))"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine", "sequence": {"step": 0.1, "notes": ["C4:0"]}}]}}})",
         R"(s.json: /sounds/a/layers/0/sequence/notes/0: a hold after ':' must be 1 to 99 steps)"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine", "sequence": {"step": 0.1, "repeat": 1.5, "notes": ["C4"]}}]}}})",
         R"(s.json: /sounds/a/layers/0/sequence/repeat: expected a whole number from 1 to 64)"},
        {R"({"sounds": {"a": {"layers": [{"wave": "sine", "sequence": {"step": 10, "repeat": 64, "notes": ["C4"]}}]}}})",
         R"(s.json: /sounds/a/layers/0/sequence: plays longer than the longest clip (120 s))"},
    };
    for (const Case& c : cases) {
        try {
            ParseRecipes(c.text, "s.json");
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::data::DataFileError& e) {
            // The whole message is compared, so a change of wording in the loader has to be made
            // here too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// GoogleTest builds a new fixture for each test, so no file, log line or clip carries over from
// one to the next.
class ClipLibraryTest : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before LoadFolder reads it.
    void Write(const char* name, const char* text) { std::ofstream(folder_.path() / name) << text; }
    test_support::TempDir folder_;
    test_support::LogCapture log_;
    ClipLibrary library_;
};

// A valid file with one clip. It sets no envelope, so the clip lasts 0.1 s plus the default
// release of 0.02 s.
constexpr const char* kBeep =
    R"({"sounds": {"beep": {"layers": [{"wave": "sine", "tone": {"duration": 0.1, "frequency": 440}}]}}})";

// A false return means that at least one file failed, not that nothing was loaded: the clip from
// a.json can be used although b.json is refused.
TEST_F(ClipLibraryTest, ABadFileIsReportedAndTheOthersStillLoad) {
    Write("a.json", kBeep);
    Write("b.json", R"({"sounds": {"boop": {"layers": []}}})");
    Write("notes.txt", "ignored");
    EXPECT_FALSE(library_.LoadFolder(folder_.path()));
    // Fatal on failure, because the next line dereferences the result.
    ASSERT_NE(library_.Find("beep"), nullptr);
    EXPECT_NEAR(library_.Find("beep")->length(), 0.12, 1e-3);
    EXPECT_EQ(library_.Find("boop"), nullptr);
    // Comparing the whole list also shows that notes.txt was passed over without a line of its
    // own.
    EXPECT_EQ(log_.Of(engine::LogType::Error),
              std::vector<std::string>{(folder_.path() / "b.json").string() +
                                       R"(: /sounds/boop/layers: expected at least one entry)"});
}

// The second definition is an error even though both files are identical. The expected message
// relies on a.json being read before b.json.
TEST_F(ClipLibraryTest, ANameUsedByAnotherFileIsAnError) {
    Write("a.json", kBeep);
    Write("b.json", kBeep);
    EXPECT_FALSE(library_.LoadFolder(folder_.path()));
    ASSERT_EQ(log_.Of(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log_.Of(engine::LogType::Error)[0], (folder_.path() / "b.json").string() +
                                                      R"(: /sounds/beep: already defined in )" +
                                                      (folder_.path() / "a.json").string());
}

// The folder "none" is never created. The call has to return false and log one error, not throw.
TEST_F(ClipLibraryTest, AMissingFolderIsReported) {
    EXPECT_FALSE(library_.LoadFolder(folder_.path() / "none"));
    EXPECT_EQ(log_.Of(engine::LogType::Error).size(), 1u);
}

}  // namespace
