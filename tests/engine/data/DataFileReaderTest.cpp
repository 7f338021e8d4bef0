// The one reader of designer data: unknown keys, the limits on what a file may hold, and the
// error form "file: /json/path: problem".
#include <gmock/gmock.h>

#include <string>

#include "engine/data/DataFileReader.h"
#include "tests/support/JsonEdits.h"

namespace {

using engine::data::DataFileError;
using engine::data::DataFileReader;
using engine::data::ReadDataText;

/// A small "file" of tracks read the way a level reads them: every field but the ones listed
/// in the text is optional.
float ReadTracks(const DataFileReader& top) {
    float friction = 0;
    // Reading a key also marks it as known; a key still unread when the reader function is done is
    // reported as unknown.
    for (const DataFileReader& track : top.Objects("tracks")) {
        // A missing friction counts as 1, so the two tracks of the good file give 0.5 + 1.0 = 1.5.
        friction += track.Number("friction", 1.0f);
        // The points are not used; the call is made to check them and to mark "chain" as read.
        track.Points("chain", 2);
    }
    // Read for its range check and to make "count" a known key; the value is dropped.
    top.Int("count", 0);
    return friction;
}

// Gives the error text for a file that must be refused. The path passed here is the prefix the
// table test expects.
std::string Rejection(const std::string& text) {
    return test_support::RejectionOf<DataFileError>(
        [&] { ReadDataText(text, "data/levels/x.level.json", ReadTracks); });
}

TEST(DataFileReaderTest, ReadsAFileWhoseEveryKeyIsKnown) {
    EXPECT_FLOAT_EQ(ReadDataText(R"({"tracks": [{"friction": 0.5, "chain": [[0, 0], [1, 0]]},
                                                {"chain": [[0, 0], [1, 0]]}]})",
                                 "x", ReadTracks),
                    1.5f);
}

TEST(DataFileReaderTest, RefusesWithTheFileTheJsonPathAndTheProblem) {
    // Valid filler for the tracks, so the fault under test is the only one in the text.
    const std::string chain = R"("chain": [[0, 0], [1, 0]])";
    // Messages leave out the file name, which the loop adds. 1e400 overflows a double and fails
    // while the text is parsed; 1e39 fits a double but not a float, whose maximum is about 3.4e38,
    // so it is refused when the field is read, in other words. For "count", 2147483648 is one past
    // the int maximum.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        // A misspelt key, nested and at the top.
        {R"({"tracks": [{)" + chain + R"(}, {"frcition": 2, )" + chain + "}]}",
         "/tracks/1/frcition: unknown key"},
        {R"({"tracks": [{)" + chain + R"(}], "pickupz": {}})", "/pickupz: unknown key"},
        // Numbers no field can hold.
        {R"({"tracks": [{"friction": 1e400, )" + chain + "}]}",
         "/tracks/0/friction: number out of range"},
        {R"({"tracks": [{"friction": 1e39, )" + chain + "}]}",
         "/tracks/0/friction: expected a finite number"},
        {R"({"tracks": [{"chain": [[0, 0], [1e39, 0]]}]})",
         "/tracks/0/chain/1: expected a point [x, y] with coordinates from -100000 to 100000"},
        {R"({"tracks": [{)" + chain + R"(}], "count": 18446744073709551615})",
         "/count: expected a whole number from -2147483648 to 2147483647"},
        {R"({"tracks": [{)" + chain + R"(}], "count": 2147483648})",
         "/count: expected a whole number from -2147483648 to 2147483647"},
        {R"({"tracks": [{)" + chain + R"(}], "count": 1.5})",
         "/count: expected a whole number from -2147483648 to 2147483647"},
        // Broken or hostile text.
        {R"({"tracks": [{"friction": 1,]})", "/tracks/0/friction: not valid JSON at byte 28"},
        {"[1]", "/: expected a JSON object"},
        {R"({"tracks": [{"chain": )" + std::string(10000, '[') + std::string(10000, ']') + "}]}",
         "/tracks/0/chain/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
    };
    // Whole messages are compared, so path and wording are both fixed. With 10000 brackets the
    // path stops at the level that broke the limit, which shows that the rest was not descended
    // into.
    for (const auto& c : cases)
        EXPECT_EQ(Rejection(c.text), "data/levels/x.level.json: " + c.message) << c.text;
}

TEST(DataFileReaderTest, NamedEntriesCountAsReadOnlyOnceRead) {
    const auto readFirst = [](const DataFileReader& top) {
        const DataFileReader sounds = top.Child("sounds");
        // Names lists both entries but marks neither; only "a", the first, is opened and read.
        return sounds.Child(sounds.Names().front()).Number("gain");
    };
    // A JSON pointer writes ~ as ~0 and / as ~1, so the unread key b~/c appears as b~0~1c.
    EXPECT_EQ(test_support::RejectionOf<DataFileError>([&] {
                  ReadDataText(R"({"sounds": {"a": {"gain": 1}, "b~/c": {"gain": 1}}})", "s.json",
                               readFirst);
              }),
              "s.json: /sounds/b~0~1c: unknown key");
}

TEST(DataFileReaderTest, OutlinesHaveAtMost256Corners) {
    const auto outline = [](int corners) {
        std::string text = R"({"polygon": [)";
        // Every point but the first is preceded by a comma: [0,0],[1,0],[2,0].
        for (int i = 0; i < corners; ++i) text += (i ? ",[" : "[") + std::to_string(i) + ",0]";
        return text + "]}";
    };
    const auto read = [](const DataFileReader& top) { return top.Outline("polygon").size(); };
    // 256 is the last accepted count. The points lie on one line, so their number is all that is
    // in question.
    EXPECT_EQ(ReadDataText(outline(256), "car.json", read), 256u);
    EXPECT_EQ(test_support::RejectionOf<DataFileError>(
                  [&] { ReadDataText(outline(2000), "car.json", read); }),
              "car.json: /polygon: expected at most 256 points");
}

TEST(DataFileReaderTest, AFileThatCannotBeReadNamesIt) {
    // No JSON value was reached, so the path in the message is the root, "/".
    EXPECT_EQ(test_support::RejectionOf<DataFileError>(
                  [] { engine::data::DataFile::Open("/no/such/file.json"); }),
              "/no/such/file.json: /: cannot be read");
}

}  // namespace
