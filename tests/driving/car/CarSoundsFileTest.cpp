// The car sound data: the game's file gives every car the sounds the game plays and its parts
// carry, and a bad entry is rejected naming the file and the field.
#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "driving/car/CarSoundsFile.h"
#include "driving/car/CarTemplateDef.h"
#include "tests/support/JsonEdits.h"
#include "tests/support/TempDir.h"

using engine::data::DataFileError;

namespace {

using nlohmann::json;

// Checks the car sound reader from two sides. The first test reads the shipped file against the
// shipped clips and compares it with the sounds that the car templates name. The others write a
// small document to a temporary folder, sometimes with one value changed, and read it back through
// the same reader. Clips must be in the library before reading, since the reader looks up clip
// names there and rejects unknown ones.
const std::filesystem::path kData = JADDE_DATA_DIR;

// Walks the part tree depth first, so sounds of nested parts count too. An empty name means the
// part has no such sound, and the set merges names that several parts share.
void CollectPartSounds(const std::vector<PartDef>& parts, std::set<std::string>& names) {
    for (const PartDef& part : parts) {
        for (const std::string& name : {part.collisionSound, part.breakSound})
            if (!name.empty()) names.insert(name);
        CollectPartSounds(part.children, names);
    }
}

TEST(CarSoundsFileTest, EveryCarHasTheSoundsTheGameAndItsPartsPlay) {
    engine::audio::ClipLibrary clips;
    ASSERT_TRUE(clips.LoadFolder(kData / "sounds"));
    const CarSoundsByCar cars =
        CarSoundsFile(clips).Read(kData / "sounds" / "managers" / "cars.json");
    for (const auto& file : std::filesystem::directory_iterator(kData / "cars")) {
        const CarTemplateDef car = LoadCarTemplate(file.path());
        SCOPED_TRACE(car.templateName);
        const auto found = cars.find(car.templateName);
        // Stops here if the car has no entry, since the iterator is dereferenced next.
        ASSERT_NE(found, cars.end());
        const CarSoundSettings& sounds = found->second;
        EXPECT_TRUE(sounds._carClip && sounds._carStartClip && sounds.startGazClip &&
                    sounds.gazLoopClip);
        // Sounds required of every car whatever its parts; the names found in the car's own parts
        // are added below.
        std::set<std::string> names{"Brake",         "MainBody_Collision", "Tire",
                                    "Enable_nitro",  "Active_using_nitro", "Pause_using_nitro",
                                    "Disable_nitro", "Use_Rope",           "Horn"};
        CollectPartSounds(car.parts, names);
        for (const std::string& name : names)
            EXPECT_TRUE(std::any_of(sounds._audios.begin(), sounds._audios.end(),
                                    [&](const CarAudio& a) { return a.name == name && a.clip; }))
                << name;
        // Covers everything the file lists for the car, not just the required names: Horn must
        // have the flag and no other sound may.
        for (const CarAudio& sound : sounds._audios)
            EXPECT_EQ(sound.canPlayOutOfGamePlay, sound.name == "Horn") << sound.name;
    }
}

class CarSoundsEntriesTest : public testing::Test {
protected:
    // The clips carry only a name, which is enough for the reader's lookup.
    CarSoundsEntriesTest() {
        for (const char* name : {"engine", "start", "hit"}) {
            auto clip = std::make_shared<engine::audio::AudioClip>();
            clip->name = name;
            clips_.Add(clip);
        }
    }

    // The base document that the tests alter by one entry. Its values matter to the bad entries: a
    // maxPitch of 0.5 fails because minPitch is 0.8 here, and renaming sound 1 to Brake collides
    // with sound 0.
    static json Valid() {
        return {{"Taxi",
                 {{"engine",
                   {{"clip", "engine"},
                    {"minPitch", 0.8},
                    {"maxPitch", 2},
                    {"minVolume", 0.3},
                    {"maxVolume", 0.9}}},
                  {"start", {{"clip", "start"}}},
                  {"gas", {{"start", {{"clip", "start"}}}, {"loop", {{"clip", "engine"}}}}},
                  {"sounds", json::array({{{"name", "Brake"}, {"clip", "hit"}},
                                          {{"name", "Horn"}, {"clip", "hit"}}})}}}};
    }

    CarSoundsByCar Read(const json& document) const {
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before the reader opens the file.
        std::ofstream(file_) << document.dump();
        return CarSoundsFile(clips_).Read(file_);
    }

    engine::audio::ClipLibrary clips_;
    test_support::TempDir dir_;
    // Must stay declared after dir_, because members are initialised in declaration order and this
    // path is built from it.
    std::filesystem::path file_ = dir_.path() / "cars.json";
};

TEST_F(CarSoundsEntriesTest, OmittedValuesTakeTheirDefaultsAndTheGasIsOptional) {
    json document = Valid();
    document["Taxi"].erase("gas");
    const CarSoundSettings taxi = Read(document).at("Taxi");
    EXPECT_EQ(taxi._delayForPlayCarEngineSound, 0.5f);
    EXPECT_EQ(taxi._startVolume, 1.0f);
    EXPECT_FALSE(taxi.startGazClip);
    // Sound 1 is the Horn, and its flags are still false: the reader derives nothing from the
    // name, so a file has to set them itself.
    EXPECT_FALSE(taxi._audios.at(1).canPlayOutOfGamePlay || taxi._audios.at(1).canRePlayAtRun);
}

struct BadEntry {
    const char* pointer;
    json value;
    const char* error;  ///< what follows the file name
};

class CarSoundsBadEntryTest : public CarSoundsEntriesTest,
                              public testing::WithParamInterface<BadEntry> {};

// The whole message is compared, including the full path and the field's pointer, so a change of
// wording in the reader shows up here.
TEST_P(CarSoundsBadEntryTest, IsRejectedNamingTheFileAndTheField) {
    json document = Valid();
    // The pointer may name a field the base document lacks, such as /Taxi/start/delay, which is
    // then added.
    test_support::EditAt(document, GetParam().pointer, GetParam().value);
    EXPECT_EQ(test_support::RejectionOf<DataFileError>([&] { Read(document); }),
              file_.string() + ": " + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CarSoundsBadEntryTest,
    testing::Values(
        BadEntry{"/Taxi/sounds/1/clip", "Honk", "/Taxi/sounds/1/clip: no sound clip named 'Honk'"},
        BadEntry{"/Taxi/gas/loop/clip", "roar", "/Taxi/gas/loop/clip: no sound clip named 'roar'"},
        BadEntry{"/Taxi/engine/maxPitch", 0.5, "/Taxi/engine/maxPitch: expected at least minPitch"},
        BadEntry{"/Taxi/start/delay", -1, "/Taxi/start/delay: expected 0 or more seconds"},
        BadEntry{"/Taxi/sounds/1/name", "Brake", "/Taxi/sounds/1/name: 'Brake' is listed twice"},
        BadEntry{"/Taxi/sounds/0/canPlayOutOfGameplay", true,
                 "/Taxi/sounds/0/canPlayOutOfGameplay: unknown key"}));

}  // namespace
