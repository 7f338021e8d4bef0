// Every kind of designer data is read by the one reader: a misspelt key in any shipped file is
// refused naming the file and the JSON path, and hostile files (nested 10,000 deep, numbers no
// field holds, a huge shape, a 2,000-corner outline) are refused before anything is built.
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <string>

#include "core/BackToGameNotificationsFile.h"
#include "core/SceneSoundsFile.h"
#include "core/Texts.h"
#include "driving/car/CarSoundsFile.h"
#include "driving/car/CarTemplateData.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/car/WheelLook.h"
#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelFile.h"
#include "driving/pickups/PickupPictures.h"
#include "driving/props/PropLooks.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecipeLoader.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/SpriteFile.h"
#include "menus/ScreenLayout.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/JsonEdits.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;
using engine::data::DataFileError;

// The folder of the shipped data, fixed when the tests are built. Tests only read from it; every
// damaged or edited copy is written to a temporary folder.
const std::filesystem::path kData = JADDE_DATA_DIR;

// Loads the sounds folder at the first call and keeps the library until the program ends, so the
// scene and car sound rows share one copy. The rows call this only when their loader runs, so
// building the table below loads no sounds.
const engine::audio::ClipLibrary& Clips() {
    static const engine::audio::ClipLibrary clips = [] {
        engine::audio::ClipLibrary library;
        library.LoadFolder(kData / "sounds");
        return library;
    }();
    return clips;
}

// One row for each kind of file. `name` becomes the end of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct Kind {
    const char* name;
    /// A shipped file of this kind, under data/.
    const char* file;
    // Wraps loaders of different shapes in one signature. What they return is dropped; a refusal
    // has to leave as a DataFileError, which is what Rejection looks for.
    std::function<void(const std::filesystem::path&)> load;
};

// A row added here goes through all three tests of DesignerDataTest: loading as shipped, a
// misspelt key and too deep a nesting. The file must therefore be one that loads without
// complaint.
const Kind kKinds[] = {
    {"Car", "cars/taxi.json", [](const auto& f) { LoadCarTemplate(f); }},
    {"Character", "characters/driver.json", [](const auto& f) { CharacterTemplates::Load(f); }},
    {"Level", "levels/m01-taxi.level.json", [](const auto& f) { LoadLevelFile(f); }},
    {"Catalogue", "levels/catalogue.json", [](const auto& f) { LevelCatalogue::Load(f); }},
    {"SoundRecipes", "sounds/effects.json",
     [](const auto& f) { engine::audio::LoadRecipeFile(f); }},
    {"SceneSounds", "sounds/managers/scenes.json",
     [](const auto& f) { SceneSoundsFile(Clips()).Read(f); }},
    {"CarSounds", "sounds/managers/cars.json",
     [](const auto& f) { CarSoundsFile(Clips()).Read(f); }},
    {"UiSprites", "ui/sprites.json",
     [](const auto& f) { engine::render::SpriteFile::Load(f, kData); }},
    {"PickupPictures", "looks/pickups.json", [](const auto& f) { PickupPictures::Load(f, kData); }},
    {"PropLooks", "looks/props.json", [](const auto& f) { PropLooks::Load(f); }},
    {"WheelLook", "looks/wheel.json", [](const auto& f) { WheelLook::Load(f); }},
    {"Notifications", "notifications.json", [](const auto& f) { LoadBackToGamenotifications(f); }},
    {"Texts", "texts/fa.json", [](const auto& f) { Texts::Load(f); }},
    {"Screen", "ui/screens/mini-dialog.json", [](const auto& f) { ScreenLayout::Load(f); }},
};

/// Inside a running engine, as the game reads its data: some loaders register what they read.
class DesignerDataTest : public test_support::HeadlessEngineTest,
                         public testing::WithParamInterface<Kind> {
protected:
    /// The shipped file with `edit` applied, written to a file of the same name.
    std::filesystem::path Damaged(const std::function<void(Json&)>& edit) {
        // The edit works on a parsed copy in memory, so the shipped file stays as it is.
        Json document = test_support::ReadJson(kData / GetParam().file);
        edit(document);
        const auto file = dir_.path() / std::filesystem::path(GetParam().file).filename();
        // The stream is a temporary and closes at the end of this statement, so the text is
        // complete on disk before a loader opens the file.
        std::ofstream(file) << document.dump(1);
        return file;
    }
    // Gives the message the loader refuses the file with, for the tests to compare with the path
    // they expect.
    std::string Rejection(const std::filesystem::path& file) {
        return test_support::RejectionOf<DataFileError>([&] { GetParam().load(file); });
    }
    test_support::TempDir dir_;
};

// Needs no expectation: an exception from the loader fails the test.
TEST_P(DesignerDataTest, TheShippedFileLoads) { GetParam().load(kData / GetParam().file); }

TEST_P(DesignerDataTest, AMisspeltKeyDeepInTheFileIsRefusedWithItsPath) {
    // The first object of the first list met, or the top: where a designer's typo would sit.
    std::string pointer;
    // Walks down up to three steps and puts the wrong key where it stops. For {"body":
    // {"colliders": [{"polygon": [[0, 0]]}]}} the first step gives /body and the second
    // /body/colliders/0; the polygon is a list of lists, so the third finds nothing. The expected
    // path is then /body/colliders/0/frcition.
    const auto file = Damaged([&](Json& document) {
        Json* node = &document;
        for (int depth = 0; depth < 3; ++depth) {
            Json* next = nullptr;
            // This Json type keeps its keys sorted, so "first" means first by name, not first in
            // the file's text.
            for (auto& [key, value] : node->items())
                if (value.is_object() ||
                    (value.is_array() && !value.empty() && value[0].is_object())) {
                    pointer += "/" + key;
                    next = &value;
                    break;
                }
            // A file with no object inside ends here at once; the pointer stays empty and the key
            // is expected at /frcition.
            if (!next) break;
            if (next->is_array()) {
                pointer += "/0";
                // Only the first element is entered, which matches the /0 just added to the
                // pointer. The two must change together.
                next = &(*next)[0];
            }
            node = next;
        }
        (*node)["frcition"] = 1;
    });
    EXPECT_EQ(Rejection(file), file.string() + ": " + pointer + "/frcition: unknown key");
}

TEST_P(DesignerDataTest, ANestingTenThousandDeepIsRefusedBeforeItIsRead) {
    const auto file = dir_.path() / "deep.json";
    // The text is written by hand and is the same for each kind. It needs no keys the loader
    // knows, because the depth is refused before the content is looked at.
    std::ofstream(file) << R"({"parts": )" << std::string(10000, '[') << std::string(10000, ']')
                        << "}";
    EXPECT_THAT(Rejection(file), testing::EndsWith(": nested deeper than 64 levels"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesignerDataTest, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

/// Car and level values no field can hold, and shapes too big to draw or split.
struct Hostile {
    const char* name;
    const char* file;
    // JSON pointer to the place in the shipped file that `value` takes over; the rest of the file
    // stays valid, so the refusal can only come from that value.
    const char* pointer;
    Json value;
    const char* message;  ///< what follows the file name
};

// Runs without an engine, unlike DesignerDataTest: only the car and level loaders are called here.
class HostileDataTest : public testing::TestWithParam<Hostile> {
protected:
    test_support::TempDir dir_;
};

// Builds an outline with exactly `corners` points, which must be an even number. For 2000 the loop
// adds 999 pairs, 1998 points, and the last two close the comb. An odd 257 would give 256, since
// the halves are whole numbers.
Json Outline(int corners) {
    // A comb: concave, so it must be split into many convex pieces.
    Json points = Json::array();
    for (int i = 0; i < corners / 2 - 1; ++i) {
        points.push_back({i * 0.01, 0.0});
        points.push_back({i * 0.01 + 0.005, 0.5});
    }
    // These two corners run along the underside at -0.1. Without them the closing edge would lie
    // on the gaps between the teeth at height 0, and the outline would touch itself.
    points.push_back({(corners / 2 - 1) * 0.01, -0.1});
    points.push_back({0.0, -0.1});
    return points;
}

TEST_P(HostileDataTest, IsRefusedNamingTheFileAndThePath) {
    const Hostile& c = GetParam();
    Json document = test_support::ReadJson(kData / c.file);
    test_support::EditAt(document, c.pointer, c.value);
    const auto file = dir_.path() / std::filesystem::path(c.file).filename();
    std::ofstream(file) << document.dump();
    const auto load = [&] {
        // The copy keeps the shipped file's name, so its ending still tells a level from a car.
        if (file.string().ends_with(".level.json"))
            LoadLevelFile(file);
        else
            LoadCarTemplate(file);
    };
    EXPECT_EQ(test_support::RejectionOf<DataFileError>(load), file.string() + ": " + c.message);
}

// 1e39 fits a double but is beyond the largest float, about 3.4e38. 18446744073709551615 is 2^64 -
// 1, which would turn into -1 if cut down to a signed 32-bit number. The triangle is measured by
// its width and height: 26 × 30 is 780, well over 100.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileDataTest,
    testing::Values(
        Hostile{"InfiniteEndMarker", "levels/m01-taxi.level.json", "/end", Json::parse("[1e39, 0]"),
                "/end: expected a point [x, y] with coordinates from -100000 to 100000"},
        Hostile{"WrappingInteger", "levels/m01-taxi.level.json", "/controller/_coinForFlip",
                Json::parse("18446744073709551615"),
                "/controller/_coinForFlip: expected a whole number from -2147483648 to 2147483647"},
        Hostile{"OutlineOf2000Corners", "cars/taxi.json", "/body/colliders/0/polygon",
                Outline(2000), "/body/colliders/0/polygon: expected at most 256 points"},
        Hostile{"ShapeOf26By30Units", "cars/taxi.json", "/sprites/0",
                Json::parse(R"({"shape": "polygon", "points": [[0, 0], [26, 0], [0, 30]],
                                "color": "FFFFFF"})"),
                "/sprites/0: the shape covers 26 × 30 units; a shape may cover at most 100 square "
                "units"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignerDataTest, AConcaveOutlineAtTheCornerLimitLoads) {
    test_support::TempDir dir;
    Json car = test_support::ReadJson(kData / "cars" / "taxi.json");
    // 256 is the limit itself, the counterpart of the refused 2000 corners above: 127 pairs and
    // the two closing points.
    test_support::EditAt(car, "/body/colliders/0/polygon", Outline(256));
    const auto file = dir.path() / "taxi.json";
    std::ofstream(file) << car.dump();
    // The loaded outline still has all its corners, so the template keeps it as one polygon.
    EXPECT_EQ(LoadCarTemplate(file).bodyColliders.at(0).second.size(), 256u);
}

}  // namespace
