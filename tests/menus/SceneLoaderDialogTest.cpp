// The scene loader's dialog: a confirm button that leaves it open, dismissal only when allowed
// and only when the template has both a backdrop and a close button, and optional texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/SceneLoaderMiniDialogPopup.h"
#include "tests/menus/MenuFixture.h"
#include "tests/menus/PersianTexts.h"

namespace {
using namespace menu_test;

class SceneLoaderDialogTest : public MenuTest {
protected:
    SceneLoaderDialogTest() : canvas(MakeCanvas("Loading", 100)) { MakeEventSystem(); }

    SceneLoaderMiniDialogPopup& NewDialog() {
        return *engine()
                    .Instantiate(SceneLoaderMiniDialogPopup::kTemplateName, &canvas.transform())
                    .GetComponent<SceneLoaderMiniDialogPopup>();
    }
    /// Shows `dialog` with a confirm action and, when `withItems`, a dismissal action, both
    /// landing in `calls`; the dismissal action also notes whether the sound already played and
    /// the hide had not begun yet.
    void ShowRecording(SceneLoaderMiniDialogPopup& dialog, bool allowDismiss, bool withItems) {
        SceneLoaderMiniDialogPopup::Action items;
        if (withItems)
            items = [this, &dialog] {
                calls.push_back("items");
                if (Played("Hide_popup") == 1 && !dialog.isHiding()) calls.push_back("before hide");
            };
        dialog.Show(
            kConnectionTitle, kConnectionSubtitle, kOk, [this] { calls.push_back("confirm"); },
            std::move(items), allowDismiss);
    }
    void TapBackdrop() { Tap({20, 20}); }

    ui::RectTransform& canvas;
    std::vector<std::string> calls;
};

TEST_F(SceneLoaderDialogTest, WithoutDismissOnlyTheConfirmButtonActsAndTheDialogStaysOpen) {
    SceneLoaderMiniDialogPopup& dialog = NewDialog();
    ShowRecording(dialog, false, true);
    engine().Advance(0.4);  // past the start step
    EXPECT_FALSE(dialog.__closeBtn->gameObject().activeSelf());
    EXPECT_FALSE(dialog.__backGround->interactable());
    TapBackdrop();
    EXPECT_TRUE(calls.empty());

    Tap(CentreOf(*dialog.confirmBtn));
    Tap(CentreOf(*dialog.confirmBtn));
    engine().Advance(0.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "confirm"}));
    ASSERT_TRUE(dialog.IsAlive());
    EXPECT_FALSE(dialog.isHiding());
    EXPECT_EQ(Played("Hide_popup"), 1);  // as it opened, with the confirm caption
}

TEST_F(SceneLoaderDialogTest, DismissPlaysTheSoundRunsTheCallerActionThenCloses) {
    struct Case {
        const char* tapped;
        bool withItems;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"backdrop", true, {"items", "before hide"}},
        {"close", true, {"items", "before hide"}},
        {"backdrop", false, {}},
        {"close", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tapped) + (c.withItems ? " with action" : " without action"));
        calls.clear();
        SceneLoaderMiniDialogPopup& dialog = NewDialog();
        const engine::Ref<engine::GameObject> object(&dialog.gameObject());
        ShowRecording(dialog, true, c.withItems);
        engine().Advance(0.4);
        EXPECT_TRUE(dialog.__closeBtn->gameObject().activeSelf());
        audio->played.clear();

        const bool backdrop = std::string(c.tapped) == "backdrop";
        const engine::Vector2 point =
            backdrop ? engine::Vector2{20, 20} : CentreOf(*dialog.__closeBtn);
        Tap(point);
        Tap(point);  // during the fade-out: ignored
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Played("Hide_popup"), 1);
        EXPECT_FALSE(dialog.onClosePopup);  // no close notification to run
        engine().Advance(0.4);
        EXPECT_FALSE(object);
    }
}

TEST_F(SceneLoaderDialogTest, StartStepRewiresTheDismissalWithoutASecondPopIn) {
    SceneLoaderMiniDialogPopup& dialog = NewDialog();
    ShowRecording(dialog, true, true);
    engine().AdvanceFrames(1);  // the start step runs
    EXPECT_GT(dialog.__panelRect->transform().localScale().x, 0);
    engine().Advance(0.4);
    audio->played.clear();
    TapBackdrop();
    EXPECT_EQ(calls, (std::vector<std::string>{"items", "before hide"}));
    EXPECT_EQ(Played("Hide_popup"), 1);
}

TEST_F(SceneLoaderDialogTest, WithoutBackdropOrCloseButtonItCannotBeDismissed) {
    for (const bool dropBackdrop : {true, false}) {
        SCOPED_TRACE(dropBackdrop ? "no backdrop" : "no close button");
        calls.clear();
        SceneLoaderMiniDialogPopup& dialog = NewDialog();
        ui::Button& close = *dialog.__closeBtn;
        (dropBackdrop ? dialog.__backGround : dialog.__closeBtn) = nullptr;
        ShowRecording(dialog, true, true);
        engine().Advance(0.4);
        audio->played.clear();
        TapBackdrop();
        Tap(CentreOf(close));
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(dialog.isHiding());
        EXPECT_EQ(Played("Hide_popup"), 0);
        dialog.HideAndDestroy();
        engine().Advance(0.4);
    }
}

TEST_F(SceneLoaderDialogTest, TextsShowExactlyWhenGiven) {
    struct Case {
        const char* title;
        const char* description;
        const char* confirm;
    };
    const Case cases[] = {
        {kMoreToComeTitle, kMoreToComeDescription, kOk},
        {kMoreToComeTitle, "", kOk},
        {"", kMoreToComeDescription, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.description + " / " + c.confirm);
        audio->played.clear();
        SceneLoaderMiniDialogPopup& dialog = NewDialog();
        dialog.Show(c.title, c.description, c.confirm, nullptr, nullptr, true);
        EXPECT_EQ(dialog.titleTxt->gameObject().activeSelf(), *c.title != '\0');
        EXPECT_EQ(dialog.titleTxt->text(), c.title);
        EXPECT_EQ(dialog.DescTxt->gameObject().activeSelf(), *c.description != '\0');
        EXPECT_EQ(dialog.DescTxt->text(), c.description);
        EXPECT_TRUE(dialog.confirmBtn->gameObject().activeSelf());
        EXPECT_EQ(dialog.ConfirmBtnTxt->text(), c.confirm);
        EXPECT_EQ(Played("Hide_popup"), *c.confirm != '\0' ? 1 : 0);
        dialog.HideAndDestroy();
        engine().Advance(0.4);
    }
}

}  // namespace
