// The log panel's look: the drawn "LOG" button, toggling, and the text following the log.
#include <gtest/gtest.h>

#include "core/DebugCanvas.h"
#include "core/LogService.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
namespace ui = engine::ui;

class DebugCanvasPanelTest : public ui_test::UiTest {
protected:
    DebugCanvasPanelTest() {
        // The log is static and outlives a test, so lines left by an earlier one would show up in
        // the exact text comparisons below. The destructor clears it again for the tests that
        // follow.
        LogService::Clear();
        engine().templates().Register("Log", [](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>();
            root.AddComponent<ui::Canvas>();
            auto& panel = root.AddComponent<DebugCanvas>();
            auto& text = root.engine().CreateObject("Text", &root.transform());
            text.AddComponent<ui::RectTransform>();
            // The panel shows its lines through _txt, so the link is made while the template is
            // being built, before the panel's first frame.
            panel._txt = &text.AddComponent<ui::Text>();
        });
        canvas = engine().Instantiate("Log").GetComponent<DebugCanvas>();
        MakeEventSystem();
        engine().AdvanceFrames(1);
    }
    ~DebugCanvasPanelTest() override { LogService::Clear(); }

    DebugCanvas* canvas = nullptr;
};

TEST_F(DebugCanvasPanelTest, LogButtonSitsBottomLeftAndTogglesThePanel) {
    // The template above creates just the text child. The toggle found here is one that
    // DebugCanvas builds for itself, under a name it publishes.
    engine::GameObject& toggle = canvas->transform().Find(DebugCanvas::kToggleName)->gameObject();
    const auto corners = ui::RequireRect(*toggle.GetComponent<ui::Image>()).GetWorldCorners();
    // Corner 0 is bottom left and corner 2 top right, so the button is 100 by 40 units with a
    // margin of 8 from both edges.
    EXPECT_EQ(corners[0], (engine::Vector2{8, 8}));
    EXPECT_EQ(corners[2], (engine::Vector2{108, 48}));
    EXPECT_EQ(toggle.GetComponent<ui::Image>()->color(), (engine::render::Color{0, 0, 0, 0.65f}));
    const ui::Text& label =
        *toggle.transform().Find("Label")->gameObject().GetComponent<ui::Text>();
    EXPECT_EQ(label.text(), "LOG");
    EXPECT_EQ(label.fontSize(), 18);
    // The label lies over the button's image. If it took raycasts, it could catch taps meant for
    // the button.
    EXPECT_FALSE(label.raycastTarget());

    EXPECT_FALSE(canvas->panelVisible());
    // The point (50, 25) lies inside the button, which spans 8 to 108 across and 8 to 48 up.
    Tap({50, 25});
    EXPECT_TRUE(canvas->panelVisible());
    EXPECT_TRUE(canvas->_txt->gameObject().activeSelf());
    Tap({50, 25});
    EXPECT_FALSE(canvas->panelVisible());
}

TEST_F(DebugCanvasPanelTest, TextFollowsTheLogOnlyWhileEnabled) {
    DebugCanvas::AddTxt("first");
    EXPECT_EQ(canvas->_txt->text(), "first\n");
    // A disabled panel stops updating its text, but the log goes on collecting. Enabling it again
    // must bring in the missed line, so both lines appear in order.
    canvas->SetEnabled(false);
    DebugCanvas::AddTxt("second");
    EXPECT_EQ(canvas->_txt->text(), "first\n");
    canvas->SetEnabled(true);
    EXPECT_EQ(canvas->_txt->text(), "first\nsecond\n");
}

TEST_F(DebugCanvasPanelTest, CopyingTheAnalyticsIdLogsItAndPutsItOnTheClipboard) {
    auto& analytics = engine::platform::Services::GameAnalytics();
    analytics.Initialize();
    // With an empty id, the clipboard comparison below could pass without anything having been
    // copied.
    ASSERT_FALSE(analytics.UserId().empty());
    canvas->CopyGameAnaliticsUserID();
    EXPECT_EQ(canvas->_txt->text(), "game analytics user id : " + analytics.UserId() + "\n");
    EXPECT_EQ(engine::platform::Services::Clipboard().GetText(), analytics.UserId());
    // The services are shared by the whole process, so the initialised analytics and the clipboard
    // text are dropped before another test runs.
    engine::platform::Services::ResetToDefaults();
}

}  // namespace
