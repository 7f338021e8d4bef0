// The paint popup: which swatches a palette fills, and trying, buying and cancelling colours
// through the real factory in the main menu with the player's taps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "garage/ChangeCarColorPopupMenu.h"
#include "menus/TextAmount.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Taps.h"

namespace {
using namespace menu_test;
using engine::render::Color;

// The shown count is the smaller of palette and buttons, and a selected paint outside that range
// becomes 0. With 10 colours on 8 buttons, paint 7 stays 7 but paint 9 falls back to 0; an empty
// palette gives 0 shown and 0 selected.
TEST(PaintButtonsTest, AShortPaletteHidesTheRestAndAPaintWithoutAButtonCountsAsTheFirst) {
    struct Case {
        int palette, buttons, selected;
        PaintButtons expected;
    } cases[] = {
        {8, 8, 3, {8, 3}},   {10, 8, 7, {8, 7}}, {5, 8, 4, {5, 4}},  {5, 8, 5, {5, 0}},
        {5, 8, 7, {5, 0}},   {8, 8, -1, {8, 0}}, {10, 8, 9, {8, 0}}, {0, 8, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.palette << " colours, paint " << c.selected);
        const PaintButtons got = PaintButtons::For(c.palette, c.buttons, c.selected);
        EXPECT_EQ(got.shown, c.expected.shown);
        EXPECT_EQ(got.selected, c.expected.selected);
    }
}

// Opens the popup with callbacks that only record what was asked for, so a test can press swatches
// and buttons and then compare the previews and counters. Putting back and confirming both call
// the success slot, which closes the popup, as the garage would.
class PaintPopupTest : public MainMenuTest {
protected:
    PaintPopupTest() { shell->GoToGarageMenu(); }

    ChangeCarColorPopupMenu& Open(int selected, std::vector<Color> colors) {
        popups->ShowChangeColorPopup(
            selected, 420, std::make_shared<engine::render::RenderTexture>(64, 32),
            std::move(colors), 250, [this](int i) { previews.push_back(i); },
            [this] {
                ++putBacks;
                success();  // the garage closes the popup once the paint is back
            },
            [this] {
                ++confirms;
                success();
            },
            success);
        // The popup is found by searching the popup manager's children, and the last one found is
        // returned.
        const auto open = popups->gameObject().GetComponentsInChildren<ChangeCarColorPopupMenu>();
        if (open.empty()) throw std::runtime_error("no paint popup");
        // Lets the popup finish opening before a test presses anything in it.
        engine().Advance(0.4);
        return *open.back();
    }
    static std::vector<Color> Palette(int n) {
        std::vector<Color> colors;
        // Every colour differs from the others, so a swatch with the wrong entry is noticed. The
        // red byte allows up to nine colours: index 8 gives 240, index 9 would give 270.
        for (int i = 0; i < n; ++i) colors.push_back(Color::FromBytes(30 * i, 200, 255 - 20 * i));
        return colors;
    }
    engine::ui::Button& Swatch(ChangeCarColorPopupMenu& popup, int i) {
        return *popup._ChangeColorPopUp_SelecColorBtns_Btns[static_cast<std::size_t>(i)];
    }
    float ScaleOf(ChangeCarColorPopupMenu& popup, int i) {
        return Swatch(popup, i).transform().localScale().x;
    }
    void Press(const engine::Component& element) { test_support::TapCentre(engine(), element); }
    // Reads the button's own active flag, not that of its parents.
    bool ConfirmShown(ChangeCarColorPopupMenu& popup) {
        return popup._ChangeColorPopUp_Confirm_Btn->gameObject().activeSelf();
    }

    // Filled when the popup opens; calling it closes the popup. The callbacks capture the fixture
    // and use this member, so it has to live as long as the popup can call them.
    ActionSlot success;
    // Palette indexes in the order they were previewed, so a repeated or extra preview shows up as
    // well.
    std::vector<int> previews;
    int putBacks = 0;
    int confirms = 0;
};

TEST_F(PaintPopupTest, TheSwatchesTakeThePaletteAndThePaintInUseIsMarked) {
    const std::vector<Color> palette = Palette(8);
    auto& popup = Open(2, palette);
    // Without a filled slot the callbacks would have nothing to close the popup with.
    ASSERT_TRUE(success.filled());
    EXPECT_EQ(popup._ChangeColorPopUp_Title_Txt->text(), "صافکاری نقاشی");
    ASSERT_EQ(popup._ChangeColorPopUp_SelecColorBtns_Btns.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Swatch(popup, i).GetComponent<engine::ui::Image>()->color(),
                  palette[static_cast<std::size_t>(i)]);
        // The marked swatch stands at full size and the others at half.
        EXPECT_FLOAT_EQ(ScaleOf(popup, i), i == 2 ? 1.0f : 0.5f);
    }
    // The check mark is moved by making it a child of the swatch it marks, so its parent tells
    // which paint is in use.
    EXPECT_EQ(popup._ChangeColorPopUp_checkMark->transform().parent(),
              &Swatch(popup, 2).transform());
    EXPECT_FALSE(ConfirmShown(popup));
    EXPECT_EQ(popup._ChangeColorPopUp_ConfirmBtn_Txt->text(), "250");
    // Read right to left: the palette's first colour is the rightmost swatch.
    EXPECT_GT(CentreOf(Swatch(popup, 0)).x, CentreOf(Swatch(popup, 7)).x);
}

// Two marks are kept apart: the size follows the colour being tried, while the check stays with
// the paint in use until a purchase.
TEST_F(PaintPopupTest, TryingAColourPreviewsItAndOffersItTheCheckStaysOnThePaintInUse) {
    auto& popup = Open(2, Palette(8));
    Press(Swatch(popup, 5));
    EXPECT_EQ(previews, std::vector<int>{5});
    EXPECT_EQ(Played("Spray_color"), 1);
    EXPECT_FLOAT_EQ(ScaleOf(popup, 5), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(popup, 2), 0.5f);
    EXPECT_TRUE(ConfirmShown(popup));
    EXPECT_TRUE(popup._ChangeColorPopUp_SprayParticle->gameObject().activeSelf());
    // The spray takes the colour of the pressed swatch, not that of the paint in use.
    EXPECT_EQ(popup._ChangeColorPopUp_SprayParticle->color(),
              Swatch(popup, 5).GetComponent<engine::ui::Image>()->color());
    EXPECT_EQ(popup._ChangeColorPopUp_checkMark->transform().parent(),
              &Swatch(popup, 2).transform());
    // Going back to the paint in use must withdraw the offer made for swatch 5.
    Press(Swatch(popup, 2));
    EXPECT_FALSE(ConfirmShown(popup)) << "the paint in use is not for sale";
}

TEST_F(PaintPopupTest, AConfirmedPaintIsBoughtOnceAndTheCloseIgnoresASecondPress) {
    auto& popup = Open(0, Palette(8));
    // A Ref turns false once its object is destroyed, so it can be tested after the popup is gone,
    // when the plain reference could not.
    engine::Ref<ChangeCarColorPopupMenu> alive(&popup);
    Press(Swatch(popup, 3));
    engine::ui::Button& confirm = *popup._ChangeColorPopUp_Confirm_Btn;
    Press(confirm);
    // No time passes between the presses, so the second one meets a popup that is already closing
    // but still there.
    Press(confirm);
    EXPECT_EQ(confirms, 1);
    // Gives the closing popup time to be destroyed and to leave the list of showing windows.
    engine().Advance(0.4);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(shell->showingWindows().empty());
}

TEST_F(PaintPopupTest, CancelAndTheBackdropPutThePaintInUseBack) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "backdrop");
        // Both passes share one fixture, so the count starts again for each way of closing.
        putBacks = 0;
        auto& popup = Open(1, Palette(8));
        Press(Swatch(popup, 6));
        if (cancel)
            Press(*popup._ChangeColorPopUp_Cancel_Btn);
        else
            Tap({20, 20});
        // Counted before time advances: the paint goes back on the press itself, and only once.
        EXPECT_EQ(putBacks, 1);
        EXPECT_EQ(confirms, 0);
        engine().Advance(0.4);
        EXPECT_TRUE(shell->showingWindows().empty());
    }
}

TEST_F(PaintPopupTest, AShortPaletteHidesItsMissingSwatchesAndABadPaintIndexMarksTheFirst) {
    // Paint 6 does not exist among five colours, so the popup treats it as paint 0.
    auto& popup = Open(6, Palette(5));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Swatch(popup, i).gameObject().activeSelf(), i < 5) << i;
    EXPECT_EQ(popup._ChangeColorPopUp_checkMark->transform().parent(),
              &Swatch(popup, 0).transform());
    EXPECT_FLOAT_EQ(ScaleOf(popup, 0), 1.0f);
    // The fallback holds for pressing too: swatch 0 counts as the paint in use, so it is not
    // offered for sale.
    Press(Swatch(popup, 0));
    EXPECT_FALSE(ConfirmShown(popup));
}

}  // namespace
