// The popup factory in the main-menu scene: its own dialogs, stacking, the success action of a
// queued popup, the reward popup in the queue, popups the game does not build yet, the wheel
// without an ad, the flying icons, the confetti and callbacks that find their popup or shell
// gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/KelAdsManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "garage/ChangeCarColorPopupMenu.h"
#include "garage/Shop.h"
#include "menus/CollectedResourcePopupMenu.h"
#include "menus/FallingConfetti.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/ResourceCollectingMainMenu.h"
#include "menus/ResourceViewer.h"
#include "tests/menus/MainMenuFixture.h"

namespace {
using namespace menu_test;

/// Stands in for the garage's paint popup: once open, it hands back the action that closes it.
class StandInPaint : public ChangeCarColorPopupMenu {
public:
    void Show(int, int, std::shared_ptr<engine::render::RenderTexture>,
              std::vector<engine::render::Color>, int, std::function<void(int)>, Action, Action,
              ActionSlot onSucces, Action onClose) override {
        onClosePopup = std::move(onClose);
        // The caller may keep the slot longer than the popup lives, so the action holds a
        // reference that turns false once the popup is destroyed. A late call then does nothing.
        onSucces.Fill([self = engine::Ref<StandInPaint>(this)] {
            if (self) self->HideAndDestroy();
        });
    }
};

template <typename T>
void RegisterStandIn(engine::Engine& engine, const char* name) {
    engine.templates().Register(name, [](engine::GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<T>();
    });
}

class UIPopupManagerTest : public MenuSceneTest {
protected:
    std::vector<MiniDialogPopupMenu*> Dialogs() {
        return engine().FindObjectsOfType<MiniDialogPopupMenu>();
    }
    // The wait lets the dialog finish opening, and the button's centre is read only afterwards, so
    // the tap lands where the button has come to rest.
    void TapOk(MiniDialogPopupMenu& dialog) {
        engine().Advance(0.4);
        Tap(CentreOf(*dialog._miniDialog_ConfirmBtn_Btn));
    }
    std::vector<std::string> calls;
};

// Each case opens one dialog, compares what it shows, confirms it and waits for it to go. An empty
// description or icon means that part must be switched off; an empty sound means no sound is
// checked. The driver dialog is the one with a description and neither icon nor sound.
TEST_F(UIPopupManagerTest, TheShortfallAndDriverDialogsShowTheirTextsAndRunTheirConfirmation) {
    struct Case {
        std::function<void(UIPopupManager&, std::function<void()>)> open;
        std::string title, info, desc, icon, ok, okIcon, sound;
        TopCanvasMode bar;
    };
    const Case cases[] = {
        {[](UIPopupManager& f, auto confirm) { f.ShowIsMinCoinsDialog(25, confirm); },
         "سکه بیشتری نیاز دارید!", "جبران کمبود سکه با پرداخت الماس", "", "many_coin_sp", "25",
         "btn_gem_icon", "Coin_is_min", TopCanvasMode::SourcesOnly},
        {[](UIPopupManager& f, auto confirm) { f.ShowIsMinGemsDialog(confirm); }, "الماس کمه",
         "تو فروشگاه الماس داریم با قیمت خوب", "", "many_gem_sp", "فروشگاه", "shop_icon",
         "Gem_is_min", TopCanvasMode::Hidden},
        {[](UIPopupManager& f, auto confirm) { f.ShowIsMinMoneyDialog(confirm); }, "اسکناس نداری",
         "برو فروشگاه اسکناس بگیر", "", "many_money_sp", "فروشگاه", "shop_icon", "Gem_is_min",
         TopCanvasMode::Hidden},
        {[](UIPopupManager& f, auto confirm) {
             f.ShowConfirmBuyDriverPopup("driver_2", 40, "اصغر", confirm);
         },
         "راننده جدید", "اصغر", "آیا از انتخاب راننده جدید مطمئن هستید؟", "", "40", "btn_gem_icon",
         "", TopCanvasMode::Hidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Two of the cases play Gem_is_min in the same engine, so the sound is checked as one more
        // than before, not as a total.
        const int soundsBefore = c.sound.empty() ? 0 : Played(c.sound);
        int confirmed = 0;
        c.open(*popups, [&confirmed] { ++confirmed; });
        ASSERT_EQ(Dialogs().size(), 1u);
        MiniDialogPopupMenu& dialog = *Dialogs().front();
        EXPECT_EQ(dialog._miniDialog_Title_Txt->text(), c.title);
        EXPECT_EQ(dialog._miniDialog_Info_Txt->text(), c.info);
        EXPECT_EQ(dialog._miniDialog_Desc_Part->activeSelf(), !c.desc.empty());
        if (!c.desc.empty()) {
            EXPECT_EQ(dialog._miniDialog_Desc_Txt->text(), c.desc);
        }
        EXPECT_EQ(dialog._miniDialog_Icon_Img->gameObject().activeSelf(), !c.icon.empty());
        if (!c.icon.empty()) {
            EXPECT_EQ(dialog._miniDialog_Icon_Img->sprite(), c.icon);
        }
        EXPECT_EQ(dialog._miniDialog_ConfirmBtnText_Txt->text(), c.ok);
        EXPECT_EQ(dialog._miniDialog_ConfirmBtnIcon_Img->sprite(), c.okIcon);
        EXPECT_FALSE(dialog._miniDialog_CancelBtn_Btn->gameObject().activeSelf());
        if (!c.sound.empty()) {
            EXPECT_EQ(Played(c.sound), soundsBefore + 1);
        }
        EXPECT_EQ(BarMode(), c.bar);

        TapOk(dialog);
        EXPECT_EQ(confirmed, 1);
        // The bar returns to Full as soon as the button is tapped, while the dialog itself may
        // take up to 0.4 s more to disappear. The next case needs it gone, as it expects exactly
        // one dialog.
        EXPECT_EQ(BarMode(), TopCanvasMode::Full);
        engine().Advance(0.4);
        EXPECT_TRUE(Dialogs().empty());
    }
}

// Neither dialog waits for the other: both are in the showing list straight after the calls. A
// null confirmation is accepted when the dialog opens.
TEST_F(UIPopupManagerTest, TwoGemDialogsOpenAtOnceTheSecondAboveTheFirst) {
    popups->ShowIsMinGemsDialog(nullptr);
    popups->ShowIsMinGemsDialog(nullptr);
    const auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(shell->showingWindows().size(), 2u);
    const int first = dialogs[0]->transform().GetSiblingIndex();
    const int second = dialogs[1]->transform().GetSiblingIndex();
    EXPECT_NE(first, second);
    EXPECT_EQ(dialogs[0]->transform().parent(), &popups->transform());
}

// The caller gets its slot back before the popup exists. The slot is empty while the popup waits,
// is filled when the popup opens, and from then on closes it.
TEST_F(UIPopupManagerTest, AQueuedPaintPopupHandsItsCallerTheSuccessWhenItOpens) {
    RegisterStandIn<StandInPaint>(engine(), ChangeCarColorPopupMenu::kTemplateName);
    shell->GoToGarageMenu();
    // Goes past the 1.5 s the queue waits after a menu move, so the garage is settled before any
    // window is registered.
    engine().Advance(1.6);
    // An immediate window that keeps the queue busy, so the paint popup has to wait.
    auto upgrade = Register("upgrade", Type::Popup, MainMenus::Garage, false);

    ActionSlot success;
    // Captures the slot by reference, so each call passes on whatever success holds at that
    // moment, including after it is reassigned below.
    const auto openPaint = [&] {
        popups->ShowChangeColorPopup(0, 300, nullptr, {}, 100, nullptr, nullptr, nullptr, success);
    };
    openPaint();
    EXPECT_TRUE(engine().FindObjectsOfType<StandInPaint>().empty())
        << "the popup waits behind the upgrade popup";
    success();  // nothing to close yet
    EXPECT_EQ(shell->waitingWindows().size(), 1u);
    upgrade->Close();
    ASSERT_EQ(engine().FindObjectsOfType<StandInPaint>().size(), 1u);
    success();  // the popup's own action, filled when it opened
    EXPECT_TRUE(shell->showingWindows().empty()) << "the success closed the popup";
    // The shell releases the window first and the object goes a moment later, so time has to pass
    // before looking for it.
    engine().Advance(0.1);
    EXPECT_TRUE(engine().FindObjectsOfType<StandInPaint>().empty());

    ActionSlot again;
    // Replaces the used slot with a copy of a fresh one. Both copies share what is filled in
    // later, so the action stored during openPaint can be run through either.
    success = again;
    openPaint();
    EXPECT_EQ(engine().FindObjectsOfType<StandInPaint>().size(), 1u)
        << "nothing showing in the garage: it opens during the call";
    again();
    EXPECT_TRUE(shell->showingWindows().empty()) << "a copy taken before the call reaches it";
}

// The popup is not built while the front window shows, and closing that window opens it. The tap
// on the backdrop starts the fade, but the window counts as showing until the fade ends, so
// nothing else can open over it meanwhile.
TEST_F(UIPopupManagerTest, ARewardPopupWaitsItsTurnAndReleasesTheQueueAfterItsFade) {
    auto front = Register("front", Type::Popup, MainMenus::None, false);
    popups->ShowSuccessfulPurchasePopup(10, 500, -1, 0);
    EXPECT_TRUE(engine().FindObjectsOfType<CollectedResourcePopupMenu>().empty());
    front->Close();
    const auto rewards = engine().FindObjectsOfType<CollectedResourcePopupMenu>();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards.front()->transform().parent(), &popups->transform());
    EXPECT_EQ(BarMode(), TopCanvasMode::SourcesOnly);

    engine().Advance(0.4);
    Tap({20, 20});  // the backdrop, beside the panel
    EXPECT_EQ(shell->showingWindows().size(), 1u) << "the reward popup releases after its fade";
    engine().Advance(0.4);
    EXPECT_TRUE(shell->showingWindows().empty());
    EXPECT_EQ(BarMode(), TopCanvasMode::Full);
}

// The settings request ends in a logged warning and must not keep its place in the queue. The
// dialog requested right after it opens with no time passing, which shows the way is free.
TEST_F(UIPopupManagerTest, APopupTheGameDoesNotBuildYetOpensNothingAndTheQueueGoesOn) {
    popups->ShowSettingPopUp();
    popups->ShowDialogPublic(true, "عنوان", "", "", "", "باشه", "", nullptr, "", nullptr, nullptr,
                             MainMenus::None, nullptr, true, false, TopCanvasMode::Hidden);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "no popup SettingPopupMenu yet"));
    EXPECT_EQ(Dialogs().size(), 1u);
    // With no settings popup open, a refresh has nothing to update and must return quietly.
    popups->UpdateSettingMenu();  // no settings popup: nothing
}

// The ads manager exists but has been given no rewarded ad. When the wheel's turn comes it runs
// its callback once and gives up its place, so the next window opens within the same Close of the
// front one.
TEST_F(UIPopupManagerTest, TheWheelWithoutARewardedAdRunsOnShowAndReleasesTheQueue) {
    shell->GoToGarageMenu();
    engine().Advance(1.6);
    auto& ads = engine().CreateObject("Ads").AddComponent<KelAdsManager>();
    KelAdsManager::Instance = &ads;
    auto front = Register("front", Type::Popup, MainMenus::None, false);
    int onShow = 0;
    popups->ShowWheelOfFortunePopup([&onShow] { ++onShow; });
    Register("next", Type::Popup, MainMenus::None, true);
    front->Close();
    EXPECT_EQ(onShow, 1);
    EXPECT_EQ(shown.back(), "next");
}

TEST_F(UIPopupManagerTest, FlyingIconsStartOnePerRequestAndOneCountUpPerResource) {
    // The effects under the top bar's canvas, where the icons fly.
    const auto flights = [this] {
        std::vector<ResourceCollectingMainMenu*> underBar;
        for (auto* flight : engine().FindObjectsOfType<ResourceCollectingMainMenu>())
            if (flight->transform().parent() == &popups->_TopMenuCanvas->transform())
                underBar.push_back(flight);
        return underBar;
    };
    // The counters are held at 0 before the wallet is filled, so each has a difference to count
    // up: 8 coins, 2 gems and 5 money.
    for (ResourceType type : {ResourceType::Coin, ResourceType::Gem, ResourceType::Money})
        shell->HoldResourceDisplayAt(type, 0);
    wallet->Coins = 8;
    wallet->Gems = 2;
    wallet->Money = 5;
    const engine::Vector3 from{640, 360, 0};
    popups->ShowCollectResources({});
    EXPECT_TRUE(flights().empty());
    // Four requests give three flights, for 5 coins, 2 gems and 3 coins. The two coin requests add
    // up to the wallet's 8 and share one counter. Money asks for 0 icons, so nothing flies and its
    // counter stays held.
    popups->ShowCollectResources({{ResourceType::Coin, 5, from, {}, 0.2f},
                                  {ResourceType::Gem, 2, from, {}, 0.2f},
                                  {ResourceType::Coin, 3, from, {}, 0.2f},
                                  {ResourceType::Money, 0, from, {}, 0.2f}});
    EXPECT_EQ(flights().size(), 3u);
    // Counts the flights anywhere in the scene. Matching the number under the top bar shows that
    // none was put elsewhere.
    EXPECT_EQ(engine().FindObjectsOfType<ResourceCollectingMainMenu>().size(), 3u);
    using State = ResourceViewer::HudDisplayState;
    EXPECT_EQ(shell->_coinViewerHomeMenu->displayState(), State::Animating);
    EXPECT_EQ(shell->_gemViewerHomeMenu->displayState(), State::Animating);
    EXPECT_EQ(shell->_moneyViewerHomeMenu->displayState(), State::Held) << "0 icons: no count-up";
}

TEST_F(UIPopupManagerTest, ConfettiFallsAcrossTheScreenOverTheMenuAndThenRemovesItself) {
    popups->ShowFallingConfettiParicle();
    const auto effects = engine().FindObjectsOfType<FallingConfetti>();
    ASSERT_EQ(effects.size(), 1u);
    // A reference, not a plain pointer, because the effect deletes itself: the last check asks
    // whether it still exists.
    const engine::Ref<engine::GameObject> effect = &effects[0]->gameObject();
    EXPECT_EQ(effect->transform().parent(), &popups->transform());
    EXPECT_TRUE(shell->showingWindows().empty()) << "not through the overlay queue";

    // Under way: bits over the screen's left and right halves, none taking taps.
    engine().Advance(1.8);
    const engine::Vector2 screen = engine::ui::Screen::size();
    int left = 0, right = 0;
    for (const auto* bit : effect->GetComponentsInChildren<engine::ui::Image>()) {
        EXPECT_FALSE(bit->raycastTarget());
        const engine::Vector3 at = bit->transform().position();
        // Bits above or below the screen are left out, so only those at a visible height count. A
        // bit exactly on the middle line counts as right.
        if (at.y < 0 || at.y > screen.y) continue;
        (at.x < screen.x / 2 ? left : right) += 1;
    }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);

    engine::Time::SetTimeScale(0);  // a paused menu still clears it: it falls on real time
    // Together with the 1.8 s above, the effect has 4.8 s of real time to finish and remove
    // itself.
    engine().Advance(3);
    EXPECT_FALSE(effect);
}

TEST_F(UIPopupManagerTest, CallsThatFindTheirPopupOrShellGoneDoNothing) {
    auto& shop = engine().CreateObject("Shop").AddComponent<Shop>();
    // A disabled shop would turn the request away before any window is hidden.
    shop.ShopIsEnable = true;
    Shop::Instance = &shop;
    popups->ShowIsMinGemsDialog(nullptr);
    // Destroys the dialog without closing it, so the shell is never told and still lists the
    // window when the shop opens.
    engine().DestroyImmediate(Dialogs().front()->gameObject());
    shell->OpenShop(0);  // hides every window: the dialog is gone already
    EXPECT_TRUE(shell->showingWindows().empty());

    auto window = Register("story", Type::Story, MainMenus::None, true);
    // The window's handle outlives the shell here, so its Close has to look the shell up and cope
    // with finding none.
    engine().DestroyImmediate(shell->gameObject());
    window->Close();  // its scene ended: the release finds no shell
    // The log covers the whole test, so this also catches an exception from the shop step above.
    EXPECT_EQ(log_.Of(engine::LogType::Exception), std::vector<std::string>{});
    EXPECT_EQ(log_.Of(engine::LogType::Error), std::vector<std::string>{});
}

}  // namespace
