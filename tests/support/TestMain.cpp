// Test entry point: points every user folder at a fresh temporary directory first, so that no
// test can ever read or write the player's real saves and settings. The cache folder is the one
// exception: all test processes share one in the build tree, so the generated sprites and clips
// are made once for the whole suite rather than once a process. The text table and the menus'
// screens are read first, as the game does at start.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/Texts.h"
#include "menus/tutorial/TutorialsFile.h"
#include "menus/DialogIcons.h"
#include "menus/MenuScreens.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("jadde-test-home-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    fs::create_directories(root / "config");
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", JADDE_TEST_BINARY_DIR "/asset-cache", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    Texts::Load(std::filesystem::path(JADDE_DATA_DIR) / "texts" / "fa.json");
    menu_screens::Load(std::filesystem::path(JADDE_DATA_DIR) / "ui" / "screens");
    dialog_icons::Load(std::filesystem::path(JADDE_DATA_DIR) / "ui" / "dialog-icons.json");
    tutorials_file::Load(std::filesystem::path(JADDE_DATA_DIR) / "ui" / "tutorials.json");
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return result;
}
