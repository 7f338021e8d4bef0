// The pickups' pictures file: a file that lacks a picture the pickups show is refused with it.
#include <gtest/gtest.h>

#include <fstream>

#include "driving/pickups/PickupPictures.h"
#include "engine/data/DataFileReader.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace {

using PickupPicturesTest = test_support::HeadlessEngineTest;

TEST_F(PickupPicturesTest, AFileWithoutAPictureThePickupsShowIsRefused) {
    const test_support::TempDir folder;
    const auto file = folder.path() / "pickups.json";
    std::ofstream(file) << R"({"sprites": [{"name": "other", "width": 4, "height": 4,
                               "layers": [{"shape": "circle", "fill": "FFFFFF"}]}]})";
    try {
        PickupPictures::Load(file, folder.path());
        ADD_FAILURE() << "accepted";
    } catch (const engine::data::DataFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  file.string() + ": /sprites: the picture 'pickup_gem' is missing");
    }
}

}  // namespace
