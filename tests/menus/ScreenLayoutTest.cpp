// Screen files: what the builder refuses, and the slots the dialogs, menus and level screens
// bind.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/DataFileReader.h"
#include "menus/MenuScreens.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/ScreenLayout.h"
#include "tests/support/JsonEdits.h"

namespace {

using engine::data::DataFileError;
using test_support::RejectionOf;

const std::filesystem::path kScreens = std::filesystem::path(JADDE_DATA_DIR) / "ui" / "screens";
const std::filesystem::path kMiniDialog = kScreens / "mini-dialog.json";

/// The node of `document` that has the slot, or nullptr.
nlohmann::json* NodeOfSlot(nlohmann::json& nodes, const std::string& slot) {
    for (nlohmann::json& node : nodes) {
        if (node.value("slot", "") == slot) return &node;
        if (node.contains("children"))
            if (nlohmann::json* found = NodeOfSlot(node["children"], slot)) return found;
    }
    return nullptr;
}

TEST(ScreenLayoutTest, ATextKeyTheTableLacksIsRefusedWithItsPath) {
    const char* screen = R"({"nodes": [{"name": "Title", "text": {"key": "titel", "size": 30}}]})";
    EXPECT_EQ(RejectionOf<DataFileError>([&] { ScreenLayout::Parse(screen, "s.json"); }),
              "s.json: /nodes/0/text/key: no text 'titel' in the text table");
}

TEST(ScreenLayoutTest, ASlotTheCodeBindsButTheFileLacksIsNamedWithTheFile) {
    nlohmann::json screen = test_support::ReadJson(kMiniDialog);
    screen["nodes"][1]["children"][1].erase("slot");  // the title
    const ScreenLayout layout = ScreenLayout::Parse(screen.dump(), "mini-dialog.json");
    EXPECT_EQ(RejectionOf<DataFileError>([&] { MiniDialogSlots().Check(layout); }),
              "mini-dialog.json: no slot 'title'");
}

TEST(ScreenLayoutTest, ASlotWithoutThePartItsFieldNeedsIsRefused) {
    nlohmann::json screen = test_support::ReadJson(kMiniDialog);
    screen["nodes"][1]["children"][1].erase("text");
    const ScreenLayout layout = ScreenLayout::Parse(screen.dump(), "mini-dialog.json");
    EXPECT_EQ(RejectionOf<DataFileError>([&] { MiniDialogSlots().Check(layout); }),
              "mini-dialog.json: slot 'title' lacks the part its field needs");
}

TEST(ScreenLayoutTest, ARawPictureWithASpriteIsRefused) {
    const char* screen =
        R"({"nodes": [{"name": "Photo", "image": {"raw": true, "sprite": "coin"}}]})";
    EXPECT_EQ(
        RejectionOf<DataFileError>([&] { ScreenLayout::Parse(screen, "s.json"); }),
        "s.json: /nodes/0/image/sprite: a raw picture is filled by the code and has no sprite");
}

/// A shipped screen with one slot's node damaged, and the start's refusal.
struct DamagedScreen {
    const char* screen;
    const char* slot;
    const char* removed;  ///< the field of the slot's node taken away
    const char* refusal;  ///< after the file's path
};

class DamagedScreenTest : public testing::TestWithParam<DamagedScreen> {
protected:
    ~DamagedScreenTest() override {
        std::filesystem::remove_all(folder_);
        menu_screens::Load(kScreens);
    }
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("damaged-screens-" + std::to_string(::getpid()));
};

TEST_P(DamagedScreenTest, TheStartRefusesItNamingTheFileAndTheSlot) {
    const DamagedScreen& damage = GetParam();
    std::filesystem::copy(kScreens, folder_);
    const std::filesystem::path file = folder_ / (std::string(damage.screen) + ".json");
    nlohmann::json screen = test_support::ReadJson(file);
    nlohmann::json* node = NodeOfSlot(screen["nodes"], damage.slot);
    ASSERT_NE(node, nullptr);
    if (std::string_view(damage.removed) == "raw")
        node->at("image").erase("raw");
    else
        node->erase(damage.removed);
    std::ofstream(file) << screen.dump();

    EXPECT_EQ(RejectionOf<DataFileError>([&] { menu_screens::Load(folder_); }),
              file.string() + ": " + damage.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    LevelAndBarScreens, DamagedScreenTest,
    testing::Values(
        // a slot whose object the code adds a mini-map's behaviour to
        DamagedScreen{"level-hud", "strip", "slot", "no slot 'strip'"},
        DamagedScreen{"level-hud", "fuel_pointer_text", "text",
                      "slot 'fuel_pointer_text' lacks the part its field needs"},
        // the photo is a raw picture, not a sprite
        DamagedScreen{"stop-panel", "photo", "raw", "slot 'photo' lacks the part its field needs"},
        DamagedScreen{"stop-panel-mission", "next_level", "button",
                      "slot 'next_level' lacks the part its field needs"},
        // a counter's slots are checked with the bar's
        DamagedScreen{"top-bar", "coins_text", "slot", "no slot 'coins_text'"}));

}  // namespace
