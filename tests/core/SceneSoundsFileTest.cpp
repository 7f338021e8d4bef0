// The level scenes' sound data: the game's file fills both level managers with every sound a
// level asks for, and a bad entry is rejected naming the file and the field.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "core/SceneSoundsFile.h"
#include "tests/support/JsonEdits.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// The build supplies this path, and only the first test reads from it; the entry tests below write
// a small document of their own.
const std::filesystem::path kData = JADDE_DATA_DIR;

// A matching name is not enough: the entry must also hold a clip, so a sound that is listed but
// has none counts as absent. An empty list gives false.
bool HasSound(const std::vector<Audio>& sounds, std::string_view name) {
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](const Audio& a) { return a.name == name && a.clip; });
}

// The clip folder is loaded first because the scene file refers to clips by name and the reader
// looks them up in this library. If the folder fails to load, the ASSERT stops the test, so the
// names below are not reported as failures of their own.
TEST(SceneSoundsFileTest, TheGameFileGivesTheMenuAndBothLevelKindsTheirSoundsMusicAndLines) {
    engine::audio::ClipLibrary clips;
    ASSERT_TRUE(clips.LoadFolder(kData / "sounds"));
    const SceneSounds sounds =
        SceneSoundsFile(clips).Read(kData / "sounds" / "managers" / "scenes.json");

    // Every name the level scenes play: pickups, the driver, the overlay and its popups.
    for (const char* name : {"Collect coin", "Add coin", "Collect gem", "Add gem", "Collect fuel",
                             "Collect Switch", "CoinBox", "Break bone", "Regular btn click",
                             "Show menu", "DubleCoin", "Hide_popup", "BakAllert"}) {
        EXPECT_TRUE(HasSound(sounds.mission.sounds, name)) << name;
        EXPECT_TRUE(HasSound(sounds.adventure.sounds, name)) << name;
    }
    // The cast needs the enumerators to run from 0 to 5 without gaps. A seventh environment would
    // go untested until this bound is raised, and the same holds for the dialog types below.
    for (int e = 0; e < 6; ++e) {
        const auto environment = static_cast<EnvironmentsName>(e);
        EXPECT_TRUE(std::any_of(
            sounds.mission.environmentMusics.begin(), sounds.mission.environmentMusics.end(),
            [&](const EnvironmentMusic& m) {
                // The type is compared first, so backgroundMusicItem is followed only for an entry
                // of the wanted environment.
                return m.environmentType == environment && m.backgroundMusicItem->musicClip;
            }))
            << EnvironmentsNameText(environment);
    }
    // Mission lines are found by their type, while the adventure lines further down are found by
    // name, which is why HasSound serves only the latter.
    for (int t = 0; t < 6; ++t)
        EXPECT_TRUE(std::any_of(
            sounds.mission.dialogs.begin(), sounds.mission.dialogs.end(),
            [&](const DialogAudio& d) { return d.dialogType == static_cast<DialogType>(t); }))
            << DialogTypeName(static_cast<DialogType>(t));
    for (const char* line : {"Dead driver", "Dead pasanger", "Fail bar", "Out of fuel", "End Game"})
        EXPECT_TRUE(HasSound(sounds.adventure.dialogs, line)) << line;
    // Adventure tracks are not checked per environment as the mission music is; one track is
    // enough here.
    EXPECT_FALSE(sounds.adventure.tracks.empty());
    EXPECT_TRUE(sounds.mission.radioTuning.clip);
    EXPECT_TRUE(sounds.adventure.radioTuning.clip);

    // Every name the main menu plays: clicks, dialogs, rewards, the garage and shop.
    for (const char* name :
         {"Regular btn click", "Dialog_btn_click", "Hide_popup", "Show_story", "Success_purchase",
          "Success_purchase_car", "Spray_color", "Upgrade_success", "Gem_is_min", "Coin_is_min",
          "Collect_coin_Main_menu", "Collect_gem_Main_menu", "WheelOfFortune", "Open_Garage",
          "Change_level_item", "Change_car_item", "Change tab"})
        EXPECT_TRUE(HasSound(sounds.mainMenu.sounds, name)) << name;
    EXPECT_TRUE(sounds.mainMenu.music.clip);
}

// Gives each test a library of three clips and a private folder for one scene file. Tests start
// from Valid(), change at most one value and pass the document to Read(), so a rejection can only
// come from that change.
class SceneSoundsEntriesTest : public testing::Test {
protected:
    // The clips have names but no samples, since the reader only has to find them. A clip name
    // other than these three is unknown to it, which the bad entries rely on.
    SceneSoundsEntriesTest() {
        for (const char* name : {"click", "music", "line"}) {
            auto clip = std::make_shared<engine::audio::AudioClip>();
            clip->name = name;
            clips_.Add(clip);
        }
    }

    // Leaves out the optional values, such as volume, pitch and countLoop, so that the defaults
    // show. It lists two sounds so that one can repeat the other's name, and two StartGame lines
    // so that their naming can be checked.
    static json Valid() {
        // The list is spelled out with json::array because nlohmann guesses between object and
        // array from bare braces: a list of pairs that start with a string becomes an object.
        const json sounds = json::array({{{"name", "Collect coin"}, {"clip", "click"}},
                                         {{"name", "Add coin"}, {"clip", "click"}}});
        const json radio = {{"clip", "click"}};
        return {
            {"mainMenu", {{"sounds", sounds}, {"music", {{"clip", "music"}}}}},
            {"mission",
             {{"sounds", sounds},
              {"environmentMusics", json::array({{{"environment", "City"}, {"clip", "music"}}})},
              {"radioTuning", radio},
              {"dialogs", json::array({{{"type", "StartGame"}, {"clip", "line"}},
                                       {{"type", "StartGame"}, {"clip", "line"}}})}}},
            {"adventure",
             {{"sounds", sounds},
              {"tracks", json::array({{{"environment", "Jungle"}, {"clip", "music"}}})},
              {"radioTuning", radio},
              {"dialogs", json::array({{{"name", "End Game"}, {"clip", "line"}}})}}}};
    }

    SceneSounds Read(const json& document) const {
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before the reader opens the file. A second call overwrites the first document.
        std::ofstream(file_) << document.dump();
        return SceneSoundsFile(clips_).Read(file_);
    }

    engine::audio::ClipLibrary clips_;
    test_support::TempDir dir_;
    // Initialised from dir_, so it has to stay declared after it.
    std::filesystem::path file_ = dir_.path() / "scenes.json";
};

TEST_F(SceneSoundsEntriesTest, OmittedValuesTakeTheirDefaults) {
    const SceneSounds sounds = Read(Valid());
    const Audio& coin = sounds.mission.sounds.at(0);
    EXPECT_EQ(coin.volume, 1.0f);
    EXPECT_EQ(coin.pitch, 1.0f);
    // The three flags are joined with "or", so the check holds only if all of them are off.
    EXPECT_FALSE(coin.loop || coin.playOnAwake || coin.canRePlayAtRun);
    EXPECT_EQ(sounds.mission.dialogsVolume, 1.0f);
    EXPECT_EQ(sounds.adventure.musicVolumeAtStart, 1.0f);
    EXPECT_EQ(sounds.adventure.tracks.at(0).countLoop, 3);
    // Neither StartGame line in Valid() has a name, so the reader makes one from the type; the
    // line at index 1 becomes "StartGame 2".
    EXPECT_EQ(sounds.mission.dialogs.at(1).name, "StartGame 2");
}

// One edit to the valid document and the message it must cause. The pointer is a JSON pointer, so
// "/mission/sounds/1/clip" means the clip of the second mission sound.
struct BadEntry {
    const char* pointer;
    json value;
    const char* error;  ///< what follows the file name
};

class SceneSoundsBadEntryTest : public SceneSoundsEntriesTest,
                                public testing::WithParamInterface<BadEntry> {};

TEST_P(SceneSoundsBadEntryTest, IsRejectedNamingTheFileAndTheField) {
    json document = Valid();
    // The rows for volume, pitch, countLoop and canReplayAtRun add a key that Valid() leaves out;
    // the other rows replace a value that is there.
    test_support::EditAt(document, GetParam().pointer, GetParam().value);
    EXPECT_EQ(test_support::RejectionOf<engine::data::DataFileError>([&] { Read(document); }),
              file_.string() + ": " + GetParam().error);
}

// The numbers sit just outside their ranges: pitch 0 fails because the bound itself is excluded,
// and countLoop 0 is one below the lowest allowed. A repeated name is blamed on the later entry,
// here index 1. The key canReplayAtRun differs from the field canRePlayAtRun only in one capital,
// and is refused instead of being ignored.
INSTANTIATE_TEST_SUITE_P(
    Entries, SceneSoundsBadEntryTest,
    testing::Values(BadEntry{"/mission/sounds/1/clip", "Coin",
                             "/mission/sounds/1/clip: no sound clip named 'Coin'"},
                    BadEntry{"/mission/environmentMusics/0/clip", "City",
                             "/mission/environmentMusics/0/clip: no sound clip named 'City'"},
                    BadEntry{"/mission/dialogs/0/clip", "Hello",
                             "/mission/dialogs/0/clip: no sound clip named 'Hello'"},
                    BadEntry{"/adventure/tracks/0/clip", "",
                             "/adventure/tracks/0/clip: no sound clip named ''"},
                    BadEntry{"/adventure/radioTuning/clip", "radio",
                             "/adventure/radioTuning/clip: no sound clip named 'radio'"},
                    BadEntry{"/mission/sounds/1/name", "Collect coin",
                             "/mission/sounds/1/name: 'Collect coin' is listed twice"},
                    BadEntry{"/mission/sounds/0/canReplayAtRun", true,
                             "/mission/sounds/0/canReplayAtRun: unknown key"},
                    BadEntry{"/mission/sounds/0/volume", 1.5,
                             "/mission/sounds/0/volume: expected a number from 0 to 1"},
                    BadEntry{"/adventure/sounds/0/pitch", 0,
                             "/adventure/sounds/0/pitch: expected a number above 0"},
                    BadEntry{"/mission/dialogs/1/type", "Victory",
                             "/mission/dialogs/1/type: unknown value 'Victory'"},
                    BadEntry{"/adventure/tracks/0/environment", "Moon",
                             "/adventure/tracks/0/environment: unknown value 'Moon'"},
                    BadEntry{
                        "/adventure/tracks/0/countLoop", 0,
                        "/adventure/tracks/0/countLoop: expected a whole number from 1 to 1000"},
                    BadEntry{"/mainMenu/music/clip", "Menu",
                             "/mainMenu/music/clip: no sound clip named 'Menu'"},
                    BadEntry{"/adventure/dialogs/0/name", "",
                             "/adventure/dialogs/0/name: expected a non-empty text"}),
    [](const testing::TestParamInfo<BadEntry>& info) {
        // Test names may hold only letters, digits and underscores, so "/mission/sounds/1/clip"
        // becomes "_mission_sounds_1_clip". Names must also be unique, so two rows may not share a
        // pointer.
        std::string name = info.param.pointer;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

}  // namespace
