// The popup base and the generic dialog: pop-in and pop-out on real time, the order of close
// notification and button action, one close per show, and the dialog's optional parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/UIPopupManager.h"
#include "menus/UiBuild.h"
#include "tests/menus/MenuFixture.h"
#include "tests/menus/PersianTexts.h"
#include "tests/support/LogCapture.h"

namespace {
using namespace menu_test;

/// A popup that takes the base's first-frame wiring.
class PlainPopup : public PopupMenu {
public:
    using PopupMenu::WhileShowing;
};

// Popups are built under one shared canvas and their callbacks append to `calls`, so a test can
// compare both which callbacks ran and in what order. Opening and closing are animated, so the
// tests advance 0.4 s to let either one finish.
class PopupMenuTest : public menu_test::MenuTest {
protected:
    PopupMenuTest() : canvas(MakeCanvas("Popups", 100)) { MakeEventSystem(); }

    MiniDialogPopupMenu& NewDialog() {
        return *engine()
                    .Instantiate(MiniDialogPopupMenu::kTemplateName, &canvas.transform())
                    .GetComponent<MiniDialogPopupMenu>();
    }
    /// A dialog with OK and cancel whose every action lands in `calls`.
    MiniDialogPopupMenu& ConfirmDialog(bool backdropCloses) {
        MiniDialogPopupMenu& dialog = NewDialog();
        // The arguments in order: title, second text, a text left empty here, icon, OK caption, OK
        // icon, OK action, cancel caption, cancel action, close callback, one left null, whether
        // the backdrop closes, whether the pattern shows.
        dialog.Show(
            kLogOutTitle, kLogOutQuestion, "", "", kYes, "", [this] { calls.push_back("ok"); }, kNo,
            [this] { calls.push_back("cancel"); }, [this] { calls.push_back("closed"); }, nullptr,
            backdropCloses, false);
        engine().Advance(0.4);
        return dialog;
    }
    /// A popup built like the templates, with the base start step.
    PlainPopup& NewPlainPopup() {
        engine().templates().Register("Plain", [](engine::GameObject& root) {
            using namespace ui_build;
            auto& fill = root.AddComponent<ui::RectTransform>();
            // Anchors at opposite corners with no extra size make the root exactly as large as its
            // parent, so the backdrop can cover the whole canvas.
            fill.SetAnchors({0, 0}, {1, 1});
            fill.SetSizeDelta({0, 0});
            auto& popup = root.AddComponent<PlainPopup>();
            // The base wires its parts on the first frame, so the backdrop, panel and close button
            // must be assigned while the template is being built.
            popup.__backGround =
                &Picture(root, "Background", kStretch, "").gameObject().AddComponent<ui::Button>();
            ui::Image& panel = Picture(root, "Panel", Place{}, "dialog_panel");
            popup.__panelRect = &ui::RequireRect(panel);
            popup.__closeBtn =
                &CaptionButton(panel.gameObject(), "Close", Place{}, "btn_close", "", 20).button;
        });
        auto& popup =
            *engine().Instantiate("Plain", &canvas.transform()).GetComponent<PlainPopup>();
        popup.onClosePopup = [this] { calls.push_back("closed"); };
        return popup;
    }
    static ui::Image& Backdrop(PopupMenu& popup) {
        // The button was added to the object that already carries the picture, so the image is
        // found beside it.
        return *popup.__backGround->GetComponent<ui::Image>();
    }

    ui::RectTransform& canvas;
    std::vector<std::string> calls;
};

TEST_F(PopupMenuTest, PopsInAndOutOnRealTimeEvenWhilePaused) {
    // With scaled time stopped, the animation can only finish if it runs on real time.
    engine::Time::SetTimeScale(0);
    PlainPopup& popup = NewPlainPopup();
    // The reference turns empty when the object is destroyed, which makes it usable in the last
    // check, where `popup` no longer is.
    engine::Ref<engine::GameObject> object(&popup.gameObject());
    engine().AdvanceFrames(1);
    EXPECT_LT(popup.__panelRect->transform().localScale().x, 0.5f);
    engine().Advance(0.4);
    EXPECT_FLOAT_EQ(popup.__panelRect->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(popup.__panelRect->transform().localScale().y, 1);
    EXPECT_NEAR(Backdrop(popup).color().a, PopupMenu::kBackdropAlpha, 1e-4);

    Tap(CentreOf(*popup.__closeBtn));
    // The notification and the sound come with the tap itself; the object goes away only after the
    // fade-out.
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    EXPECT_EQ(Played("Hide_popup"), 1);
    engine().Advance(0.4);
    EXPECT_FALSE(object);
}

TEST_F(PopupMenuTest, CloseRunsOncePerShowWhateverIsTapped) {
    PlainPopup& popup = NewPlainPopup();
    engine().Advance(0.4);
    // A second close tap and a backdrop tap during the fade-out are ignored.
    Tap(CentreOf(*popup.__closeBtn));
    Tap(CentreOf(*popup.__closeBtn));
    // This call does not pass through a button, so the rule of one close has to hold in the hide
    // itself and not just in the tap handling.
    popup.HideAndDestroy();
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    EXPECT_EQ(Played("Hide_popup"), 1);
}

TEST_F(PopupMenuTest, HideWithoutDestroyLeavesTheObjectOffForAnotherShow) {
    PlainPopup& popup = NewPlainPopup();
    engine().Advance(0.4);
    popup.HideAnimation(false);
    engine().Advance(0.4);
    ASSERT_TRUE(popup.IsAlive());
    EXPECT_FALSE(popup.gameObject().activeSelf());
    popup.gameObject().SetActive(true);
    // Switching the object back on does not start a new show: the popup still counts as hiding,
    // which is why the next hide is ignored.
    EXPECT_TRUE(popup.isHiding());
    popup.HideAnimation(false);  // still the old hide: nothing runs again
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(PopupMenuTest, LateCallbacksReachingAGonePopupDoNothing) {
    PlainPopup& popup = NewPlainPopup();
    // The wrapped callback is held by the test and outlives the popup, as a late reply would; once
    // the popup is gone, calling it must not reach the inner action.
    auto reply = popup.WhileShowing([this] { calls.push_back("reply"); });
    engine().DestroyImmediate(popup.gameObject());
    reply();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PopupMenuTest, OkAndCancelCloseFirstThenRunTheirAction) {
    for (const char* button : {"ok", "cancel"}) {
        SCOPED_TRACE(button);
        calls.clear();
        MiniDialogPopupMenu& dialog = ConfirmDialog(false);
        EXPECT_EQ(Played("Hide_popup"), 2);  // once per caption as it opens
        // Opening left two entries in the record. Emptying it makes the later count of 0 speak for
        // the taps alone, and lets the next round count its own two from nothing.
        audio->played.clear();
        const bool ok = std::string(button) == "ok";
        Tap(CentreOf(ok ? *dialog._miniDialog_ConfirmBtn_Btn : *dialog._miniDialog_CancelBtn_Btn));
        // The second tap lands while the dialog is closing; if it counted, `calls` would hold more
        // than the two entries expected below.
        Tap(CentreOf(ok ? *dialog._miniDialog_ConfirmBtn_Btn : *dialog._miniDialog_CancelBtn_Btn));
        EXPECT_EQ(calls, (std::vector<std::string>{"closed", button}));
        EXPECT_EQ(Played("Hide_popup"), 0);
        // Lets this dialog fade out and disappear before the next round opens another on the same
        // canvas.
        engine().Advance(0.4);
    }
}

TEST_F(PopupMenuTest, BackdropClosesTheDialogOnlyWhenAskedTo) {
    MiniDialogPopupMenu& inert = ConfirmDialog(false);
    // A point near the screen's corner lies outside the panel, so the tap can only meet the
    // backdrop.
    Tap({20, 20});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(inert.isHiding());
    inert.HideAndDestroy();
    engine().Advance(0.4);
    // Whatever the first dialog's close recorded would otherwise be counted with the second
    // dialog's.
    calls.clear();
    audio->played.clear();

    ConfirmDialog(true);
    // The second dialog's two captions have each played the sound on opening; without this the
    // count below would be 3 instead of 1.
    audio->played.clear();
    Tap({20, 20});
    Tap({20, 20});
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    EXPECT_EQ(Played("Hide_popup"), 1);
}

TEST_F(PopupMenuTest, DialogWithTitleAndOkShowsNothingElse) {
    MiniDialogPopupMenu& dialog = NewDialog();
    dialog.Show(kConnectionTitle, "", "", "", kOk, "", nullptr, "", nullptr, nullptr, nullptr,
                false, false);
    EXPECT_EQ(dialog._miniDialog_Title_Txt->text(), kConnectionTitle);
    EXPECT_EQ(dialog._miniDialog_ConfirmBtnText_Txt->text(), kOk);
    // No frame runs between Show and these checks, so the parts with empty arguments must already
    // be off when Show returns.
    EXPECT_FALSE(dialog._miniDialog_Info_Part->activeSelf());
    EXPECT_FALSE(dialog._miniDialog_Desc_Part->activeSelf());
    EXPECT_FALSE(dialog._miniDialog_Icon_Img->gameObject().activeSelf());
    EXPECT_FALSE(dialog._miniDialog_CancelBtn_Btn->gameObject().activeSelf());
    EXPECT_FALSE(dialog._miniDialog_pattern->activeSelf());
    EXPECT_FALSE(dialog._miniDialog_ConfirmBtnIcon_Img->gameObject().activeSelf());
}

TEST_F(PopupMenuTest, OkButtonWithoutCaptionStillClosesTheDialog) {
    MiniDialogPopupMenu& dialog = NewDialog();
    engine::Ref<engine::GameObject> object(&dialog.gameObject());
    dialog.Show(
        kConnectionTitle, kConnectionSubtitle, "", "", "", "", nullptr, "", nullptr,
        [this] { calls.push_back("closed"); }, nullptr, false, false);
    engine().Advance(0.4);
    // An empty caption hides the cancel button but not this one: with the backdrop inert, OK is
    // what the player has left to close the dialog with.
    EXPECT_TRUE(dialog._miniDialog_ConfirmBtn_Btn->gameObject().activeSelf());
    Tap(CentreOf(*dialog._miniDialog_ConfirmBtn_Btn));
    engine().Advance(0.4);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    EXPECT_FALSE(object);
}

TEST_F(PopupMenuTest, ListenersRemovedDuringAClickStillLetThatClickFinish) {
    MiniDialogPopupMenu& dialog = NewDialog();
    // The close notification clears the OK button; the OK action of the same tap still runs.
    dialog.Show(
        kConnectionTitle, "", "", "", kOk, "", [this] { calls.push_back("ok"); }, "", nullptr,
        [this, &dialog] {
            // Empties the listener list from inside the click that is running it, so the click
            // must not depend on the list staying unchanged.
            dialog._miniDialog_ConfirmBtn_Btn->onClick().RemoveAllListeners();
            calls.push_back("closed");
        },
        nullptr, false, false);
    engine().Advance(0.4);
    Tap(CentreOf(*dialog._miniDialog_ConfirmBtn_Btn));
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "ok"}));
}

TEST_F(PopupMenuTest, OkActionMayOpenTheNextDialogAtOnce) {
    // Stays null unless the OK action runs, which the assertion after the tap relies on.
    MiniDialogPopupMenu* next = nullptr;
    MiniDialogPopupMenu& first = NewDialog();
    const engine::Ref<MiniDialogPopupMenu> firstAlive(&first);
    first.Show(
        kConnectionTitle, "", "", "", kOk, "",
        [&] {
            next = &NewDialog();
            next->Show(kLogOutTitle, "", "", "", kYes, "", nullptr, "", nullptr, nullptr, nullptr,
                       false, false);
        },
        "", nullptr, nullptr, nullptr, false, false);
    engine().Advance(0.4);
    Tap(CentreOf(*first._miniDialog_ConfirmBtn_Btn));
    ASSERT_NE(next, nullptr);
    // Both dialogs exist at this point: the first is fading out while the second pops in.
    EXPECT_TRUE(first.isHiding());
    // The same 0.4 s removes the first dialog and brings the second to full size, showing that
    // one's hide does not touch the other.
    engine().Advance(0.4);
    EXPECT_FALSE(firstAlive);
    EXPECT_FALSE(next->isHiding());
    EXPECT_FLOAT_EQ(next->__panelRect->transform().localScale().x, 1);
}

TEST_F(PopupMenuTest, IconsComeFromTheFactoryTable) {
    class IconTable : public UIPopupManager {
    public:
        std::string getDialogMenuSp(std::string_view name) override {
            return name == "Internet Error" ? std::string(name) : std::string();
        }
    };
    // The table must be in place before Show, which asks the current factory for both icon names.
    UIPopupManager::Instance = &engine().CreateObject("Popups").AddComponent<IconTable>();
    MiniDialogPopupMenu& known = NewDialog();
    test_support::LogCapture log;
    known.Show(kConnectionTitle, "", "", "Internet Error", kOk, "btn_gem_icon", nullptr, "",
               nullptr, nullptr, nullptr, false, true);
    EXPECT_TRUE(known._miniDialog_Icon_Img->gameObject().activeSelf());
    EXPECT_EQ(known._miniDialog_Icon_Img->sprite(), "Internet Error");
    // Not in the table: shown without a picture, and the name is logged.
    EXPECT_TRUE(known._miniDialog_ConfirmBtnIcon_Img->gameObject().activeSelf());
    EXPECT_EQ(known._miniDialog_ConfirmBtnIcon_Img->sprite(), "");
    // Comparing the whole list also proves that the known icon logged no warning.
    EXPECT_EQ(log.Of(engine::LogType::Warning),
              std::vector<std::string>{"dialog icon not in the icon table: btn_gem_icon"});
    EXPECT_TRUE(known._miniDialog_pattern->activeSelf());
}

}  // namespace
