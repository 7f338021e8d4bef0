// The garage's car, locked-car and upgrade popups opened through the real factory in the main
// menu and pressed as a player does: their texts, what their buttons run, the car picture's
// size, and a second confirm during the close that must not charge again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garage/CarData.h"
#include "garage/CarIsLockPopupMenu.h"
#include "garage/CarPopupMenu.h"
#include "garage/CarShowroomPicture.h"
#include "garage/Shop.h"
#include "garage/UpgradeCarPopupMenu.h"
#include "menus/TextAmount.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Taps.h"

namespace {
using namespace menu_test;
using Texture = std::shared_ptr<engine::render::RenderTexture>;

// Asks the menu's popup factory for garage dialogs, presses their buttons and checks texts,
// sprites, sounds and how many windows the shell still counts as showing. Each test calls a Show
// method on `popups`, then fetches the newest instance with Opened, which also lets the pop-in
// finish. Buying takes two steps: the confirm action only asks for the purchase, and an
// ActionSlot, filled by the popup when it is shown, is run by the caller once the payment went
// through. The counters confirms and closes are raised by the callbacks the tests pass in.
class GaragePopupsTest : public MainMenuTest {
protected:
    GaragePopupsTest() { shell->GoToGarageMenu(); }

    template <typename Popup>
    Popup& Opened() {
        // The search runs before any time passes, so the factory must have built the popup within
        // the Show call. The last match is taken as the newest, which matters where an earlier
        // popup of the same type is still open or hiding.
        const auto open = popups->gameObject().GetComponentsInChildren<Popup>();
        if (open.empty()) throw std::runtime_error("the factory opened no such popup");
        engine().Advance(0.4);  // popped in
        return *open.back();
    }
    // Advances no time, so two presses in a row both reach the popup before its hide animation has
    // moved on.
    void Press(const engine::Component& element) { test_support::TapCentre(engine(), element); }
    int Showing() const { return static_cast<int>(shell->showingWindows().size()); }

    Texture texture = std::make_shared<engine::render::RenderTexture>(64, 32);
    int confirms = 0;
    int closes = 0;
};

// --- The car popup ------------------------------------------------------------------------------

TEST_F(GaragePopupsTest, EachCarPopupFormShowsItsTitleNamePriceAndLock) {
    // The expected name is empty for both purchase forms while the shop is off, but the story form
    // shows it even then. The lock belongs to the gem form alone.
    struct Case {
        const char* form;
        bool shopEnabled;
        std::string title;
        std::string name;
        // Prices are grouped in thousands with a space: 1200 becomes "1 200", while 35 stays "35".
        // The story form has a closing word here instead of a price.
        std::string button;
        bool lock;
        // Empty means that the icon's object must be switched off.
        std::string icon;
    } cases[] = {
        {"coins", true, "خرید وسیله نقلیه", "تاکسی", "1 200", false, "btn_coin_icon"},
        {"coins", false, "خرید وسیله نقلیه", "", "1 200", false, "btn_coin_icon"},
        {"gems", true, "خرید با الماس", "تاکسی", "35", true, "btn_gem_icon"},
        {"gems", false, "خرید با الماس", "", "35", true, "btn_gem_icon"},
        {"story", false, "درباره وسیله نقلیه", "تاکسی", "بستن", false, ""},
    };
    auto& shop = engine().CreateObject("Shop").AddComponent<Shop>();
    Shop::Instance = &shop;
    ActionSlot success;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.shopEnabled ? " shop on" : " shop off"));
        // Set before the dialog is requested, because the name shown depends on it.
        shop.ShopIsEnable = c.shopEnabled;
        const std::string form = c.form;
        if (form == "coins")
            popups->ShowBuyCarDialog("تاکسی", 420, "داستان", texture, nullptr, 1200, success, nullptr);
        else if (form == "gems")
            popups->ShowBrakeCarLockDialog("تاکسی", 420, "داستان", texture, nullptr, 35, success,
                                           nullptr);
        else
            popups->ShowCarStoryDialog("تاکسی", 420, "داستان", texture, nullptr);
        auto& popup = Opened<CarPopupMenu>();
        EXPECT_EQ(popup._CarPopup_Title_Txt->text(), c.title);
        EXPECT_EQ(popup._CarPopup_CarName_Txt->text(), c.name);
        EXPECT_EQ(popup._CarPopup_Desc_Txt->text(), "داستان");
        EXPECT_EQ(popup._CarPopup_ConfirmBtn_Txt->text(), c.button);
        EXPECT_EQ(popup._CarPopup_LockImage->activeSelf(), c.lock);
        EXPECT_FALSE(popup._CarPopup_CarLogo_Img->activeSelf());
        EXPECT_EQ(popup._CarPopup_ConfirmBtnIcon_Img->gameObject().activeSelf(), !c.icon.empty());
        // The sprite is compared only where an icon is visible; a hidden image may hold any
        // sprite.
        if (!c.icon.empty()) {
            EXPECT_EQ(popup._CarPopup_ConfirmBtnIcon_Img->sprite(), c.icon);
        }
        popup.HideAndDestroy();
        // Lets the hide finish, so the next form does not open over this one.
        engine().Advance(0.4);
    }
    // The instance is static, so it is cleared here and this test's shop is not left registered
    // for later tests.
    Shop::Instance.Reset();
}

TEST_F(GaragePopupsTest, APurchaseConfirmsOnceAndASecondPressDuringTheCloseDoesNothing) {
    for (const bool gems : {false, true}) {
        SCOPED_TRACE(gems ? "gems" : "coins");
        // Both currencies run in one fixture, so the counters start again for each.
        confirms = 0;
        closes = 0;
        // The confirm below captures this slot by reference while it is still empty. The Show call
        // fills it with the popup's close, so by the time of the press there is something to run.
        ActionSlot success;
        // The garage closes the popup from the wallet's success, inside the press.
        const auto confirm = [&] {
            ++confirms;
            success();
        };
        if (gems)
            popups->ShowBrakeCarLockDialog("تاکسی", 420, "", texture, confirm, 35, success,
                                           [&] { ++closes; });
        else
            popups->ShowBuyCarDialog("تاکسی", 420, "", texture, confirm, 1200, success,
                                     [&] { ++closes; });
        ASSERT_TRUE(success.filled()) << "shown at once, so the caller holds the close";
        auto& popup = Opened<CarPopupMenu>();
        // The Ref turns false once the popup is destroyed, which the plain reference cannot tell.
        // After the 0.4 seconds further down, `popup` refers to a dead object and must not be
        // used.
        engine::Ref<CarPopupMenu> alive(&popup);
        Press(*popup._CarPopup_Confirm_Btn);
        // No time has passed since the first press, so the popup still exists and is only hiding.
        // A popup that ignored its own closing would raise confirms to 2 here.
        Press(*popup._CarPopup_Confirm_Btn);
        EXPECT_EQ(confirms, 1);
        EXPECT_EQ(closes, 1);
        engine().Advance(0.4);
        EXPECT_FALSE(alive);
        EXPECT_EQ(Showing(), 0) << "the window is released";
    }
}

TEST_F(GaragePopupsTest, APurchaseTheWalletRefusedCanBePressedAgain) {
    // Filled by the Show call but never run, which is how a refusal looks to the popup: it gets no
    // answer and has to stay open and pressable.
    ActionSlot success;
    popups->ShowBuyCarDialog("تاکسی", 420, "", texture, [&] { ++confirms; }, 1200, success,
                             nullptr);
    auto& popup = Opened<CarPopupMenu>();
    Press(*popup._CarPopup_Confirm_Btn);
    Press(*popup._CarPopup_Confirm_Btn);
    EXPECT_EQ(confirms, 2) << "no purchase closed the popup, so each press asks again";
    EXPECT_EQ(Showing(), 1);
}

TEST_F(GaragePopupsTest, TheStoryButtonClosesWithItsSound) {
    popups->ShowCarStoryDialog("تاکسی", 420, "داستان", texture, [&] { ++closes; });
    auto& popup = Opened<CarPopupMenu>();
    Press(*popup._CarPopup_Confirm_Btn);
    EXPECT_EQ(Played("Hide_popup"), 1);
    EXPECT_EQ(closes, 1);
    // Checked with no time advanced: the shell stops counting the window when the close begins,
    // not when the animation ends.
    EXPECT_EQ(Showing(), 0);
}

TEST_F(GaragePopupsTest, WiderCarsAreDrawnSmallerAndACarWithoutAWidthAtTheImagesSize) {
    ActionSlot success;
    popups->ShowBuyCarDialog("", 440, "", texture, nullptr, 1, success, nullptr);
    // The first popup is opened only to learn the image's base size, so the expectations below
    // follow the layout instead of fixed numbers.
    const engine::Vector2 base = Opened<CarPopupMenu>()._CarPopup_CarImage_Img->baseSize();
    // A base of zero would make every expected size zero and let the comparisons pass without
    // meaning.
    ASSERT_GT(base.x, 0);
    // The factor is the base width divided by the car's width. With a base of 400, a car 400 wide
    // is drawn at 1 and one 800 wide at 0.5; 0 and -30 fall back to 1, which avoids a division by
    // zero and a mirrored picture. The casts keep 1 and 0.5 exact only while the base width is a
    // whole number.
    struct Case {
        int width;
        float factor;
    } cases[] = {{static_cast<int>(base.x), 1.0f}, {static_cast<int>(base.x) * 2, 0.5f},
                 {0, 1.0f}, {-30, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        popups->ShowBuyCarDialog("", c.width, "", texture, nullptr, 1, success, nullptr);
        // The popups of earlier cases are still open, so this relies on Opened returning the
        // newest one.
        CarShowroomPicture& picture = *Opened<CarPopupMenu>()._CarPopup_CarImage_Img;
        auto& rect = engine::ui::RequireRect(picture);
        EXPECT_FLOAT_EQ(rect.sizeDelta().x, base.x * c.factor);
        EXPECT_FLOAT_EQ(rect.sizeDelta().y, base.y * c.factor);
        // Half the drawn height, so a picture with a centred pivot keeps its lower edge in place:
        // a base height of 200 at factor 0.5 is drawn 100 high and raised by 50.
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, base.y * c.factor / 2);
        EXPECT_NE(picture.GetComponent<engine::ui::RawImage>()->texture(), 0u);
    }
}

// --- The locked-car notice ----------------------------------------------------------------------

TEST_F(GaragePopupsTest, TheLockedCarNoticeSaysHowManySwitchesAndClosesOnItsButton) {
    popups->ShowCarIsLockDialog(7);
    auto& popup = Opened<CarIsLockPopupMenu>();
    // Counted before any button is pressed, so it is the opening itself that plays the sound.
    EXPECT_EQ(Played("Not_enough_key"), 1);
    EXPECT_EQ(popup._carIsLockPopup_InfoTxt->text(),
              " در بخش ماموریتی بازی کن و 7 تا کلید بگیر ");
    EXPECT_EQ(popup._carIsLockPopup_switchNeedToOpenLockInFloatPanelTxt->text(), "7");
    EXPECT_EQ(popup._carIsLockPopup_switchNeedToOpenLockInFloatPaneImg->sprite(), "switch_key");
    EXPECT_TRUE(popup._carIsLockPopup_GoTaxiTabGuide->activeSelf());
    EXPECT_FALSE(popup._carIsLockPopup_GoFreightTabGuide->activeSelf());
    // The notice hides the top bar for as long as it is up.
    EXPECT_EQ(BarMode(), TopCanvasMode::Hidden);
    Press(*popup._carIsLockPopup_ConfirmBtn);
    EXPECT_EQ(Played("Hide_popup"), 1);
    EXPECT_EQ(Showing(), 0);
}

// --- The upgrade popup --------------------------------------------------------------------------

TEST_F(GaragePopupsTest, EachUpgradeKindHasItsTitleDescriptionTopTextAndIcon) {
    struct Case {
        // The last case casts a bare 17 and expects empty texts and no icon: a kind the popup has
        // no texts for must still open it without failing.
        UpgradeType type;
        std::string name, description, top, icon;
    } cases[] = {
        {UpgradeType::Motor, "موتور", "افزایش قدرت موتور باعث افزایش سرعت ماشین میشه!",
         "قدرت موتور در بالاترین سطح قرار دارد", "upgrade_motor"},
        {UpgradeType::Tire, "لاستیک", "افزایش کیفیت لاستیک باعث میشه ماشین کمتر سر بخوره!",
         "کیفیت لاستیک عالیه!", "upgrade_tire"},
        {UpgradeType::Spring, "فنر", "افزایش کیفیت فنر باعث میشه سرعت واکنش فنر بیشتر بشه",
         "فنر در بالاترین سطح قرار دارد", "upgrade_spring"},
        {UpgradeType::StickingToRoad, "چسبندگی",
         "افزایش میزان چسبندگی باعث میشه روی شیب بهتر حرکت کنه!",
         "بیشترین قدرت چسبندگی تنظیم شده است!", "upgrade_grip"},
        {UpgradeType::Rotate, "چرخش",
         "افزایش سرعت چرخش باعث میشه کنترل ماشین در آسمان بهتر بشه !",
         "سرعت چرخش خودرو روی بیشترین مقدار تنظیم شده!", "upgrade_rotate"},
        {UpgradeType::Barband, "باربند", "ارتقاء باربند از افتادن سریع بار جلوگیری میکنه",
         "باربند از این بهتر نداریم!", "upgrade_strap"},
        {static_cast<UpgradeType>(17), "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionSlot success;
        popups->ShowUpgradeDialog(c.type, 0, 150, false, nullptr, success, nullptr);
        auto& buy = Opened<UpgradeCarPopupMenu>();
        // For the kind without texts this leaves only the prefix with its trailing space.
        EXPECT_EQ(buy._upgradePopup_Title->text(), "ارتقاء " + c.name);
        EXPECT_EQ(buy._upgradePopup_UpgradeDecriptionTxt->text(), c.description);
        EXPECT_EQ(buy._upgradePopup_UpgradeIconImage->gameObject().activeSelf(), !c.icon.empty());
        EXPECT_EQ(buy._upgradePopup_UpgradeIconImage->sprite(), c.icon);
        // The next dialog is requested while this one is still hiding, so two popups of the same
        // type exist for a moment and Opened must return the second.
        buy.HideAndDestroy();
        popups->ShowDoneUpgradeDialog(c.type, 3);
        auto& top = Opened<UpgradeCarPopupMenu>();
        EXPECT_EQ(top._upgradePopup_UpgradeDecriptionTxt->text(), c.top);
        top.HideAndDestroy();
        // Ends the hides before the next kind opens.
        engine().Advance(0.4);
    }
}

TEST_F(GaragePopupsTest, TheUpgradeOffersTheNextLevelAndItsSuccessShowsItThenCloses) {
    int ads = 0;
    ActionSlot success;
    popups->ShowUpgradeDialog(UpgradeType::Motor, 0, 1500, true, [&] { ++confirms; }, success,
                              [&] { ++ads; });
    auto& popup = Opened<UpgradeCarPopupMenu>();
    engine::Ref<UpgradeCarPopupMenu> alive(&popup);
    // Levels are stored from 0 and shown from 1, and the offer names the next one: stored level 0
    // is shown as level 1, so the text says 2.
    EXPECT_EQ(popup._upgradePopup_UpgradeInfoTxt->text(), "ارتقاء به سطح2  ");
    EXPECT_EQ(popup._upgradePopup_ConfirmBtnTxt->text(), "1 500");
    EXPECT_TRUE(popup._upgradePopup_ConfirmAdBtn->gameObject().activeSelf());
    EXPECT_EQ(popup._upgradePopup_ConfirmAdBtnTxt->text(), "رایگان");
    EXPECT_TRUE(popup._upgradePopup_UpIconImageParent->activeSelf());
    EXPECT_FALSE(popup._upgradePopup_HighLightBGIconImg->activeSelf());
    // Asking for the ad leaves the popup open too, so the paid button can still be pressed
    // afterwards.
    Press(*popup._upgradePopup_ConfirmAdBtn);
    EXPECT_EQ(ads, 1);
    Press(*popup._upgradePopup_ConfirmBtn);
    EXPECT_EQ(confirms, 1) << "the confirm leaves the popup open";

    success();  // the garage, once the wallet took the coins
    EXPECT_EQ(Played("Upgrade_success"), 1);
    // The same number as in the offer, now without the "upgrade to" wording, since level 2 has
    // become the current one.
    EXPECT_EQ(popup._upgradePopup_UpgradeInfoTxt->text(), "سطح2  ");
    EXPECT_TRUE(popup._upgradePopup_HighLightBGIconImg->activeSelf());
    EXPECT_FALSE(popup._upgradePopup_UpIconImageParent->activeSelf());
    EXPECT_TRUE(popup._upgradePopup_SucssesUpgradeParticle->activeSelf());
    EXPECT_EQ(popup._upgradePopup_InfoBackgroundImage->sprite(), popup._infoBackgroundTopLevelSp);
    // With the button gone the player cannot pay again while the new level is on show.
    EXPECT_FALSE(popup._upgradePopup_ConfirmBtn->gameObject().activeSelf());
    engine().Advance(0.9);
    EXPECT_EQ(Showing(), 1) << "the new level shows for a second";
    // In total 1.3 seconds since the success: one second on show, then the hide, after which the
    // object is destroyed as well.
    engine().Advance(0.4);
    EXPECT_EQ(Showing(), 0);
    EXPECT_FALSE(alive);
}

TEST_F(GaragePopupsTest, TheShellClosingTheUpgradeDuringItsSuccessClosesItOnce) {
    int closes = 0;
    ActionSlot success;
    popups->ShowUpgradeDialog(UpgradeType::Tire, 4, 300, false, nullptr, success, nullptr);
    auto& popup = Opened<UpgradeCarPopupMenu>();
    // The handler already installed is kept and called from the wrapper. Replacing it outright
    // would count the close but lose what the handler does.
    const auto release = popup.onClosePopup;
    // Captures locals by reference, so they have to outlive the popup; the two seconds advanced
    // below end it within the test.
    popup.onClosePopup = [&] {
        ++closes;
        release();
    };
    EXPECT_FALSE(popup._upgradePopup_ConfirmAdBtn->gameObject().activeSelf());
    success();
    // Falls within the second in which the success shows the new level, so the popup's own delayed
    // close is still pending.
    shell->HideAll_IsShowingOverWindows();
    // Long enough for that delayed close to come due. If it ran after the shell's, closes would be
    // 2.
    engine().Advance(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(GaragePopupsTest, TheTopLevelNoticeShowsTheLevelInUseAndClosesOnOk) {
    popups->ShowDoneUpgradeDialog(UpgradeType::Spring, 9);
    auto& popup = Opened<UpgradeCarPopupMenu>();
    // Stored level 9 is shown as 10. This notice names the level in use, not the next one, so only
    // one is added.
    EXPECT_EQ(popup._upgradePopup_UpgradeInfoTxt->text(), "سطح10  ");
    EXPECT_EQ(popup._upgradePopup_ConfirmBtnTxt->text(), "باشه");
    // The button carries a word instead of a price, so its icon is hidden.
    EXPECT_FALSE(popup._upgradePopup_ConfirmBtnIconImg->gameObject().activeSelf());
    EXPECT_FALSE(popup._upgradePopup_ConfirmAdBtn->gameObject().activeSelf());
    EXPECT_TRUE(popup._upgradePopup_HighLightBGIconImg->activeSelf());
    EXPECT_EQ(BarMode(), TopCanvasMode::Hidden);
    // Here the confirm button closes the popup by itself, with no slot to wait for, unlike in the
    // upgrade offer.
    Press(*popup._upgradePopup_ConfirmBtn);
    EXPECT_EQ(Showing(), 0);
}

}  // namespace
