// The game's sound recipes: every file loads and every sound the managers ask for is there and
// audible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/ClipLibrary.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(SoundDataTest, EveryNamedSoundMusicAndVoiceLineRendersAudibly) {
    // The capture starts before the folder is loaded, so the check at the end also covers whatever
    // is logged during loading.
    test_support::LogCapture log;
    engine::audio::ClipLibrary library;
    ASSERT_TRUE(library.LoadFolder(std::filesystem::path(JADDE_DATA_DIR) / "sounds"));
    // The list is kept by hand: a new sound is covered only once its name is added here. Spelling,
    // case and spaces must match the library's names exactly, including odd ones such as
    // "DubleCoin".
    const char* names[] = {"Dialog_btn_click",
                           "Regular btn click",
                           "Hide_popup",
                           "Spray_color",
                           "Success_purchase",
                           "Success_purchase_car",
                           "Show_story",
                           "Upgrade_Downgrade",
                           "Upgrade_success",
                           "SuccesChangeWheelRing",
                           "ChangeWheelRing",
                           "Confirm_change_color",
                           "Show menu",
                           "Gem_is_min",
                           "Coin_is_min",
                           "Not_enough_key",
                           "DubleCoin",
                           "Collect_gem_Main_menu",
                           "Collect_coin_Main_menu",
                           "Collect fuel",
                           "Collect gem",
                           "Collect coin",
                           "Collect Switch",
                           "CoinBox",
                           "Add gem",
                           "Add coin",
                           "Break bone",
                           "WheelOfFortune",
                           "Start btn",
                           "Open_Garage",
                           "Change_level_item",
                           "Change_car_item",
                           "Change tab",
                           "BakAllert",
                           "Dead driver",
                           "Dead pasanger",
                           "Fail bar",
                           "Out of fuel",
                           "End Game",
                           "Start Game",
                           "Menu music",
                           "City music",
                           "Jungle music",
                           "Highland music",
                           "Farm music",
                           "Desert music",
                           "Beach music",
                           "Adventure track 1",
                           "Adventure track 2",
                           "Adventure track 3",
                           "Radio tuning"};
    for (const char* name : names) {
        const auto clip = library.Find(name);
        // This has to be an ASSERT because the clip is dereferenced next; the first missing name
        // ends the test. The two checks after the peak are EXPECTs, so one quiet or overlong clip
        // does not hide the others.
        ASSERT_NE(clip, nullptr) << name;
        float peak = 0.0f;
        // Takes the largest swing in either direction: samples 0.05 and -0.3 give a peak of 0.3,
        // which passes the 0.1 limit. A clip without samples stays at 0 and fails.
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name;
        // The same limit holds for music and short effects alike, so a longer track would fail
        // here.
        EXPECT_LE(clip->length(), 8.0) << name;
    }
    // A line of any level fails the test, not just errors, so a recipe that loads with a warning
    // is caught too.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
