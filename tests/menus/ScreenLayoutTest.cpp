// Screen files: what the builder refuses, and the slots the dialogs bind.
#include <gmock/gmock.h>

#include <string>

#include "engine/data/DataFileReader.h"
#include "menus/MenuScreens.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/ScreenLayout.h"
#include "tests/support/JsonEdits.h"

namespace {

using engine::data::DataFileError;
using test_support::RejectionOf;

const std::filesystem::path kMiniDialog =
    std::filesystem::path(JADDE_DATA_DIR) / "ui" / "screens" / "mini-dialog.json";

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

}  // namespace
