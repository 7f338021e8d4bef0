// The desktop share sheet: everything the player would share lands on the clipboard at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/platform/ShareSheet.h"

namespace {

using namespace engine::platform;

// Shares a picture path, title, text and link through the desktop sheet, which writes to whichever
// clipboard the registry holds. The fixture puts an in-memory clipboard there first, so the
// machine's own one is not touched.
class DesktopShareSheetTest : public testing::Test {
protected:
    DesktopShareSheetTest() { Services::SetClipboard(std::make_unique<MemoryClipboard>()); }
    ~DesktopShareSheetTest() override { Services::ResetToDefaults(); }
};

TEST_F(DesktopShareSheetTest, CopiesTextLinkAndPathAndReportsOnceDuringTheCall) {
    ASSERT_NE(dynamic_cast<DesktopShareSheet*>(&Services::ShareSheet()), nullptr);
    std::vector<ShareOutcome> outcomes;
    Services::ShareSheet().Share({"/data/photo.png", "عنوان", "بزنید ", "https://example.org/app"},
                                 [&](const ShareOutcome& o) { outcomes.push_back(o); });

    // The space before the link is the text's own; the path follows on a new line and the title is
    // left out.
    EXPECT_EQ(Services::Clipboard().GetText(), "بزنید https://example.org/app\n/data/photo.png");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, "copied");
    EXPECT_EQ(outcomes[0].target, "clipboard");
}

}  // namespace
