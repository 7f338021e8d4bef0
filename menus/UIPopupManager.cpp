// The popup factory's show operations, its own dialogs and the flying icons.
#include "menus/UIPopupManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "ads/KelAdsManager.h"
#include "core/AudioManager.h"
#include "core/Texts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "garage/CarIsLockPopupMenu.h"
#include "garage/CarPopupMenu.h"
#include "garage/ChangeCarColorPopupMenu.h"
#include "garage/ChangeWheelRingPopupMenu.h"
#include "garage/SelectDriverPopup.h"
#include "garage/UpgradeCarPopupMenu.h"
#include "menus/AdminGrantDataPopupMenu.h"
#include "menus/AudioPopupMenu.h"
#include "menus/BuyConsumablePopupMenu.h"
#include "menus/BuyItemInShopPopupMenu.h"
#include "menus/BuyTicketPopupMenu.h"
#include "menus/CollectedResourcePopupMenu.h"
#include "menus/CreatorsPopupMenu.h"
#include "menus/EventRulesPopupMenu.h"
#include "menus/FallingConfetti.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/NativeAdPopupMenu.h"
#include "menus/RatingPopupMenu.h"
#include "menus/RecoverAccountPopupMenu.h"
#include "menus/ResourceCollectingMainMenu.h"
#include "menus/SetEmailPopup.h"
#include "menus/SetNameAndPlateCodePopupMenu.h"
#include "menus/SettingPopupMenu.h"
#include "menus/ShowConsumablePopUpMenu.h"
#include "menus/StartWithAdPopupmenu.h"
#include "menus/WheelOfFortunePopupMenu.h"

namespace {

using MainMenus = UIManager::MainMenus;
using Mode = TopCanvasMode;

/// Points the caller's slot at the popup's own: copies the caller took before the call, as the
/// actions it handed in, reach the popup once it opens.
void Forward(const ActionSlot& callerSlot, ActionSlot popupSlot) {
    // Arguments in this class run two ways. A plain Action is for the popup to call; an ActionSlot
    // runs back, so that firing the caller's slot reaches the popup, for example once a car has
    // been bought. The lambda holds its own copy of the popup's slot, so the link does not need
    // the caller to keep the record.
    callerSlot.Fill([popupSlot = std::move(popupSlot)] { popupSlot(); });
}

}  // namespace

// While one factory lives as Instance, a second one that wakes beside it changes nothing.
void UIPopupManager::Awake() {
    // A reloaded main menu's factory takes over from the one destroyed with the old scene.
    if (!Instance) Instance = this;
}

void UIPopupManager::OnDestroy() {
    // A factory that is not the Instance must leave it alone, or its end would cut off the one in
    // use.
    if (Instance.Get() == this) Instance.Reset();
}

std::string UIPopupManager::getDialogMenuSp(std::string_view name) {
    // The match is exact, and among entries of the same name the first wins. An unknown name gives
    // an empty string rather than an error, so callers have to expect one.
    const auto found = std::ranges::find(_dialogMenuSprite, name, &DialogMenuSprite::name);
    return found == _dialogMenuSprite.end() ? std::string() : found->Sp;
}

// --- The common mechanism ---------------------------------------------------------------------

template <typename Popup>
Popup* UIPopupManager::Create() {
    // The popup class names its own template, so a new popup type needs a kTemplateName that is
    // registered with the engine before it can open.
    if (!engine().templates().Has(Popup::kTemplateName)) {
        // A popup a later part of the game builds: nothing opens and the queue goes on.
        engine::Log::Warning(std::string("UIPopupManager: no popup ") + Popup::kTemplateName +
                             " yet");
        return nullptr;
    }
    // The new object hangs under the factory's transform, next to the other popups made here. The
    // sibling order set in ShowSetDeriverPopup relies on that shared parent.
    engine::GameObject& object = engine().Instantiate(Popup::kTemplateName, &transform());
    return object.GetComponent<Popup>();
}

// Hands one popup window to the shell. The close action is passed as the record's own member, and
// the show actions read it from the record only when they run, so a popup gets what the member
// holds at its opening, not a copy from the time of the request.
void UIPopupManager::ShowWindow(const std::shared_ptr<ShowRecord>& record, Action show, Action hide,
                                MainMenus menu, bool queued, TopCanvasMode mode) {
    // On this path neither the show action, the hide action nor the caller's close action runs.
    // ShowPopup still returns its record, so a Forward on the record's slot stays valid.
    if (!UIManager::Instance) {
        engine::Log::Warning("UIPopupManager: no menu shell to show a popup in");
        return;
    }
    UIManager::Instance->ShowOverView(std::move(show), record->onClose, std::move(hide),
                                      UIManager::OverWindowType::Popup, menu, queued, 0, mode);
}

// The show actions call this when they have no popup to open. Leaving it out there would keep a
// window open in the shell with nothing on screen to close it.
void UIPopupManager::ReleaseAtOnce(const ShowRecord& record) {
    // Nothing shows, so the window is released at once and the queue goes on.
    if (record.onClose) record.onClose();
}

// Opens nothing itself: it packs the opening and hiding of one popup into two actions that share a
// record, and the shell runs them. The open action has to pass record.onClose on to the popup,
// since that is how the window is released. make stands in for Create where a popup is reused or
// may decline to open. Whatever open and make use later must be captured by value, because a
// queued window can open after the caller has returned.
template <typename Popup>
std::shared_ptr<UIPopupManager::ShowRecord> UIPopupManager::ShowPopup(MainMenus menu, bool queued,
                                                                      TopCanvasMode mode,
                                                                      Open<Popup> open,
                                                                      Action callerClose,
                                                                      Make<Popup> make) {
    auto record = std::make_shared<ShowRecord>();
    record->onClose = std::move(callerClose);
    // The factory is held by a Ref and not as a bare this: its scene may end while the window
    // waits. The Ref then tests false, no popup is made and the window is released.
    auto show = [factory = engine::Ref<UIPopupManager>(this), record, open = std::move(open),
                 make = std::move(make)] {
        Popup* popup = nullptr;
        // make takes precedence over Create when one was given. It may return null to decline, as
        // the wheel of fortune does when no ad is loaded, and that ends the same way as a missing
        // template.
        if (factory) popup = make ? make(*factory) : factory->Create<Popup>();
        if (!popup) {
            ReleaseAtOnce(*record);
            return;
        }
        // Set before open runs, so that the hide action can find a popup that closes while it is
        // still being set up.
        record->popup = popup;
        open(*popup, *record);
    };
    // The popup may be gone already (it closed itself, or its scene ended).
    auto hide = [record] {
        if (record->popup) record->popup->HideAndDestroy();
    };
    ShowWindow(record, std::move(show), std::move(hide), menu, queued, mode);
    // Both actions hold the record as well, so callers that need no slot can drop this result. Its
    // slot can be linked before the popup exists, which is what lets Forward work for a window
    // that is still waiting.
    return record;
}

// --- Garage -------------------------------------------------------------------------------------

void UIPopupManager::ShowBuyCarDialog(std::string_view carName, int carWidth,
                                      std::string_view carStory, Texture carTexture,
                                      Action buttonConfirm, int caramount,
                                      ActionSlot& onSuccesBuyCar, Action onClosePopup) {
    // ShowPopup runs first, as an argument of Forward, and then the caller's slot is linked to the
    // record's. The name and the story are copied into strings because the views may point at text
    // that is gone by the time the popup opens.
    Forward(onSuccesBuyCar, ShowPopup<CarPopupMenu>(
                                MainMenus::Garage, false, Mode::SourcesOnly,
                                [=, name = std::string(carName), story = std::string(carStory)](
                                    CarPopupMenu& popup, ShowRecord& record) {
                                    popup.ShowCarBuyPopup(name, carWidth, story, carTexture,
                                                          buttonConfirm, caramount, record.slot,
                                                          record.onClose);
                                },
                                std::move(onClosePopup))
                                ->slot);
}

// Takes the same path as ShowBuyCarDialog, with the same copies and the same slot link, but enters
// the car popup through its gem variant, so the amount here is a price in gems.
void UIPopupManager::ShowBrakeCarLockDialog(std::string_view carName, int carWidth,
                                            std::string_view carStory, Texture carTexture,
                                            Action buttonConfirm, int carGemAmount,
                                            ActionSlot& onSuccesBuyCar, Action onClosePopup) {
    Forward(onSuccesBuyCar, ShowPopup<CarPopupMenu>(
                                MainMenus::Garage, false, Mode::SourcesOnly,
                                [=, name = std::string(carName), story = std::string(carStory)](
                                    CarPopupMenu& popup, ShowRecord& record) {
                                    popup.ShowBuyWCarPopupWithGem(name, carWidth, story, carTexture,
                                                                  buttonConfirm, carGemAmount,
                                                                  record.slot, record.onClose);
                                },
                                std::move(onClosePopup))
                                ->slot);
}

void UIPopupManager::ShowUpgradeDialog(UpgradeType upgradeType, int selectedUpgradeLevel,
                                       int upgradeAmount, bool isSetAd, Action confirmBtnClick,
                                       ActionSlot& onSuccessUpgrade, Action AdBtnClick) {
    // The caller gives no close action, so the record starts with an empty one. The level, the
    // price and the ad flag are captured as they are at the call; a later change to them does not
    // reach the popup.
    Forward(onSuccessUpgrade, ShowPopup<UpgradeCarPopupMenu>(
                                  MainMenus::Garage, false, Mode::SourcesOnly,
                                  [=](UpgradeCarPopupMenu& popup, ShowRecord& record) {
                                      popup.ShowUpgradeDialog(
                                          upgradeType, selectedUpgradeLevel, upgradeAmount, isSetAd,
                                          confirmBtnClick, record.slot, record.onClose, AdBtnClick);
                                  })
                                  ->slot);
}

// Uses the popup class of ShowUpgradeDialog through another entry. The popup has no result to wait
// for, so no slot is linked and the returned record is dropped.
void UIPopupManager::ShowDoneUpgradeDialog(UpgradeType upgradeType, int selectedUpgradeLevel) {
    ShowPopup<UpgradeCarPopupMenu>(MainMenus::Garage, false, Mode::Hidden,
                                   [=](UpgradeCarPopupMenu& popup, ShowRecord& record) {
                                       popup.ShowDoneUpgradeDialog(
                                           upgradeType, selectedUpgradeLevel, record.onClose);
                                   });
}

// Asks to be queued, unlike the buying and upgrade dialogs. The open action keeps its own copy of
// the colors, so the caller may change or free its list while the window waits.
void UIPopupManager::ShowChangeColorPopup(int selectedColor, int carWidth, Texture carTexture,
                                          std::vector<engine::render::Color> colors,
                                          int changeColorAmount,
                                          std::function<void(int)> OnSelectColor,
                                          Action setToPurchasedColor, Action OnConfirmBtnClick,
                                          ActionSlot& onSuccesChangeColor) {
    Forward(onSuccesChangeColor, ShowPopup<ChangeCarColorPopupMenu>(
                                     MainMenus::Garage, true, Mode::SourcesOnly,
                                     [=](ChangeCarColorPopupMenu& popup, ShowRecord& record) {
                                         popup.Show(selectedColor, carWidth, carTexture, colors,
                                                    changeColorAmount, OnSelectColor,
                                                    setToPurchasedColor, OnConfirmBtnClick,
                                                    record.slot, record.onClose);
                                     })
                                     ->slot);
}

void UIPopupManager::showChangeRingPopup(int selectedRingID, std::vector<int> opededRings,
                                         int carID, int carWidth, Texture carTexture,
                                         std::function<void(int)> OnConfirmBtnClick,
                                         std::function<void(bool)> resetToPurchesdItem,
                                         Action onClosePopup, ActionSlot& ClosePopup) {
    // Two closing arguments meet here. onClosePopup becomes the record's close action, while
    // ClosePopup is a slot that the caller fires to reach the popup. Show takes the close action
    // before the slot, the reverse of the color popup's Show, so mind the order when carrying a
    // change from one to the other.
    Forward(ClosePopup, ShowPopup<ChangeWheelRingPopupMenu>(
                            MainMenus::Garage, true, Mode::SourcesOnly,
                            [=](ChangeWheelRingPopupMenu& popup, ShowRecord& record) {
                                popup.Show(selectedRingID, opededRings, carID, carWidth, carTexture,
                                           OnConfirmBtnClick, resetToPurchesdItem, record.onClose,
                                           record.slot);
                            },
                            std::move(onClosePopup))
                            ->slot);
}

// Both choices are plain actions for the popup to call. Neither is tied to closing here: the popup
// gets record.onClose beside them and has to call it itself to release the window.
void UIPopupManager::ShowStartWithADPopup(Action onConfirmAdBtnClick, Action onSkipBtnClick) {
    ShowPopup<StartWithAdPopupmenu>(MainMenus::Garage, true, Mode::Hidden,
                                    [=](StartWithAdPopupmenu& popup, ShowRecord& record) {
                                        popup.Show(onConfirmAdBtnClick, onSkipBtnClick,
                                                   record.onClose);
                                    });
}

void UIPopupManager::ShowCarStoryDialog(std::string_view carName, int carWidth,
                                        std::string_view carStory, Texture carTexture,
                                        Action onClosePopup) {
    // Enters the car popup with its story alone: no price, no confirm action and no slot to link
    // back. The caller's close action travels in the record and reaches the popup as
    // record.onClose.
    ShowPopup<CarPopupMenu>(
        MainMenus::Garage, true, Mode::Hidden,
        [=, name = std::string(carName), story = std::string(carStory)](CarPopupMenu& popup,
                                                                        ShowRecord& record) {
            popup.ShowCarStory(name, carWidth, story, carTexture, record.onClose);
        },
        std::move(onClosePopup));
}

// The number of switches is fixed at the call, so the popup is given the need as it stood then,
// even if the player's total has changed since.
void UIPopupManager::ShowCarIsLockDialog(int carSwitchNeedToOpen) {
    ShowPopup<CarIsLockPopupMenu>(MainMenus::None, false, Mode::Hidden,
                                  [=](CarIsLockPopupMenu& popup, ShowRecord& record) {
                                      popup.Show(carSwitchNeedToOpen, record.onClose);
                                  });
}

// The driver id is captured at the call, and the popup receives it before it is moved in the
// sibling order. That order covers only the popups present at that moment; one created later is
// not rearranged by this.
void UIPopupManager::ShowSetDeriverPopup(int setedDriverID) {
    ShowPopup<SelectDriverPopup>(MainMenus::Home, false, Mode::SourcesOnly,
                                 [=](SelectDriverPopup& popup, ShowRecord& record) {
                                     popup.Show(setedDriverID, record.onClose);
                                     // Beneath every other popup the factory holds.
                                     popup.transform().SetAsFirstSibling();
                                 });
}

void UIPopupManager::ShowConfirmBuyDriverPopup(std::string_view /*driverImgName*/,
                                               int DriverGemAmount, std::string_view driverName,
                                               Action OnConfirmBtnClick) {
    // The driver's name goes under the title and the price becomes the label of the OK button: a
    // price of 40 gives a button reading "40" with the gem icon. The label is a temporary string,
    // which is enough because ShowDialogPublic copies its views before it returns.
    ShowDialogPublic(false, Texts::Get("new_driver_title"), driverName,
                     Texts::Get("new_driver_question"), "", std::to_string(DriverGemAmount),
                     "btn_gem_icon", std::move(OnConfirmBtnClick), "", nullptr, nullptr,
                     MainMenus::None, nullptr, true, false, Mode::Hidden);
}

// --- Dialogs ------------------------------------------------------------------------------------

void UIPopupManager::ShowDialogPublic(bool inQueue, std::string_view titleDialog,
                                      std::string_view titleDescription,
                                      std::string_view description, std::string_view imageName,
                                      std::string_view OkBtnTxt, std::string_view OkBtnImageName,
                                      Action OnOkBtnClick, std::string_view cancellBtnTxt,
                                      Action OnCancellBtnClick, Action OnClosingPopup,
                                      MainMenus showIn, Action otherActionInvokeWhenShow,
                                      bool BgBtnClickable, bool isPattern,
                                      TopCanvasMode topCanvasMode) {
    // Logged at the request, not at the opening, so for a queued dialog this line can come well
    // before the dialog appears.
    engine::Log::Info(std::string("showIn : ShowDialogPublic : ") + UIManager::MenuName(showIn));
    // Each view becomes an owned string in the capture list. Callers pass temporaries, such as the
    // result of std::to_string, that end with their own statement, while the dialog may open
    // later. OnClosingPopup is not handed to the dialog directly: it enters the record, and the
    // dialog gets record.onClose in its place.
    ShowPopup<MiniDialogPopupMenu>(
        showIn, inQueue, topCanvasMode,
        [=, title = std::string(titleDialog), info = std::string(titleDescription),
         desc = std::string(description), image = std::string(imageName),
         ok = std::string(OkBtnTxt), okImage = std::string(OkBtnImageName),
         cancel = std::string(cancellBtnTxt)](MiniDialogPopupMenu& dialog, ShowRecord& record) {
            dialog.Show(title, info, desc, image, ok, okImage, OnOkBtnClick, cancel,
                        OnCancellBtnClick, record.onClose, otherActionInvokeWhenShow,
                        BgBtnClickable, isPattern);
        },
        std::move(OnClosingPopup));
}

void UIPopupManager::ShowIsMinCoinsDialog(int gemNeededForCoins, Action OnConfirmBtnClick) {
    // Opens the dialog class directly instead of going through ShowDialogPublic, so that the sound
    // and the text lookups happen at the opening and not at the request.
    ShowPopup<MiniDialogPopupMenu>(
        MainMenus::None, false, Mode::SourcesOnly,
        [=](MiniDialogPopupMenu& dialog, ShowRecord& record) {
            // Being inside the open action, the sound stays silent if no popup could be made.
            // ShowShopDialog differs here: it plays its sound at the call.
            AudioManager::PlaySound("Coin_is_min");
            // The gem price of the missing coins labels the OK button, so 15 gives "15" with the
            // gem icon. The description and the cancel label are left empty, and there is no
            // cancel action.
            dialog.Show(Texts::Get("min_coins_title"), Texts::Get("min_coins_info"), "",
                        "many_coin_sp", std::to_string(gemNeededForCoins), "btn_gem_icon",
                        OnConfirmBtnClick, "", nullptr, record.onClose, nullptr, true, false);
        });
}

// Shared by the gem and the money shortage, which differ only in their texts and icon. The button
// leads with the shop caption and shows no price; the coin shortage has a price on its button and
// so has a dialog of its own.
void UIPopupManager::ShowShopDialog(std::string_view title, std::string_view subTitle,
                                    std::string_view icon, Action OnConfirmBtnClick) {
    // Plays for a shortage of money too, since both dialogs come through here.
    AudioManager::PlaySound("Gem_is_min");
    ShowDialogPublic(false, title, subTitle, "", icon, Texts::Get("shop_caption"), "shop_icon",
                     std::move(OnConfirmBtnClick), "", nullptr, nullptr, MainMenus::None, nullptr,
                     true, false, Mode::Hidden);
}

// The confirm action is moved along to the dialog, so this method decides nothing about what the
// button does; the caller does.
void UIPopupManager::ShowIsMinGemsDialog(Action OnConfirmBtnClick) {
    ShowShopDialog(Texts::Get("min_gems_title"), Texts::Get("min_gems_info"), "many_gem_sp",
                   std::move(OnConfirmBtnClick));
}

// Uses the money texts and icon. A new kind of shortage that sends the player to the shop can be
// added the same way.
void UIPopupManager::ShowIsMinMoneyDialog(Action OnConfirmBtnClick) {
    ShowShopDialog(Texts::Get("min_money_title"), Texts::Get("min_money_info"), "many_money_sp",
                   std::move(OnConfirmBtnClick));
}

// --- Settings, account, shop ----------------------------------------------------------------

void UIPopupManager::ShowSettingPopUp() {
    // The open action needs the factory itself, to remember the popup, and so holds it by a Ref
    // for the time the window may wait.
    ShowPopup<SettingPopupMenu>(
        MainMenus::None, true, Mode::Hidden,
        [factory = engine::Ref<UIPopupManager>(this)](SettingPopupMenu& popup, ShowRecord& record) {
            // Remembered before Show runs, so an UpdateSettingMenu call made while the popup sets
            // itself up already reaches it. Opening the settings again replaces the remembered
            // popup with the new one.
            if (factory) factory->_settingPopupMenu = &popup;
            popup.Show(record.onClose);
        });
}

// Does nothing while no settings popup is remembered, so callers may report a changed setting
// without checking whether the popup is open.
void UIPopupManager::UpdateSettingMenu() {
    if (_settingPopupMenu) _settingPopupMenu->UpdateSettingPopup();
}

void UIPopupManager::ShowSoundSettingPopup() {
    // The sound settings are a window of their own and are not remembered by the factory, so
    // UpdateSettingMenu does not refresh them.
    ShowPopup<AudioPopupMenu>(
        MainMenus::None, false, Mode::Hidden,
        [](AudioPopupMenu& popup, ShowRecord& record) { popup.Show(record.onClose); });
}

namespace {

/// The popup the scene already holds (an inactive one too), shown again; otherwise a new one.
template <typename Popup>
Popup* ExistingOrNew(UIPopupManager& factory, Popup* (UIPopupManager::*create)()) {
    // The search covers the engine's objects and not just the factory's children, so a popup
    // placed elsewhere in the scene is found as well.
    Popup* popup = factory.engine().FindObjectOfType<Popup>(true);
    // Create arrives as a member pointer because this helper is a free function; the factory's own
    // methods form the pointer and choose the popup type.
    if (!popup) return (factory.*create)();
    // A popup left inactive has to be switched on before the open action fills it, or it would be
    // set up without being seen.
    popup->gameObject().SetActive(true);
    return popup;
}

}  // namespace

void UIPopupManager::ShowSetEmailAccountPopup() {
    // The null before the last argument is the caller's close action, which has to be given to
    // reach make. Only the making of the popup differs: a reused one is closed through
    // HideAndDestroy just like a new one.
    ShowPopup<SetEmailPopup>(
        MainMenus::None, false, Mode::Hidden,
        [](SetEmailPopup& popup, ShowRecord& record) { popup.Show(record.onClose); }, nullptr,
        [](UIPopupManager& factory) {
            return ExistingOrNew(factory, &UIPopupManager::Create<SetEmailPopup>);
        });
}

void UIPopupManager::ShowSetPhoneNumberAccountPopup(PhonePopupMode mode) {
    // Reuses a popup in the way the email account does. The mode is passed to Show on each
    // opening, so a reused popup gets the mode of this request and not that of an earlier one.
    ShowPopup<SetPhoneNumberPopup>(
        MainMenus::None, false, Mode::Hidden,
        [mode](SetPhoneNumberPopup& popup, ShowRecord& record) {
            popup.Show(mode, record.onClose);
        },
        nullptr,
        [](UIPopupManager& factory) {
            return ExistingOrNew(factory, &UIPopupManager::Create<SetPhoneNumberPopup>);
        });
}

// onSuccess is a plain action handed to the popup, separate from record.onClose: success and
// closing are reported apart, and the popup has to call each itself.
void UIPopupManager::ShowSetNameAndPlateCodePopup(Action onSuccess) {
    ShowPopup<SetNameAndPlateCodePopupMenu>(
        MainMenus::Home, false, Mode::Hidden,
        [=](SetNameAndPlateCodePopupMenu& popup, ShowRecord& record) {
            popup.Show(onSuccess, record.onClose);
        });
}

void UIPopupManager::ShowRecoveryAccountPopupMenu(int userID, int missionSwitchs, int coins,
                                                  int gems) {
    // The popup gets the user id and the amounts as plain values, plus the close action. No
    // confirm action passes through here, so what follows from the player's choice lies with the
    // popup.
    ShowPopup<RecoverAccountPopupMenu>(MainMenus::None, false, Mode::Hidden,
                                       [=](RecoverAccountPopupMenu& popup, ShowRecord& record) {
                                           popup.ShowPopup(userID, missionSwitchs, coins, gems,
                                                           record.onClose);
                                       });
}

void UIPopupManager::ShowBuyItemInShopPopup(std::string_view itemTitle, ShopItemType shopItemType,
                                            std::string_view imageName, int amountGem,
                                            Action onConfirmbtnClick, int coins, int gems) {
    // The title and the image name are copied because this window asks to be queued and the views
    // may not last until its turn. The coins and gems are captured at the call in the same way.
    ShowPopup<BuyItemInShopPopupMenu>(
        MainMenus::Shop, true, Mode::SourcesOnly,
        [=, title = std::string(itemTitle), image = std::string(imageName)](
            BuyItemInShopPopupMenu& popup, ShowRecord& record) {
            popup.Show(title, shopItemType, image, amountGem, onConfirmbtnClick, coins, gems,
                       record.onClose);
        });
}

void UIPopupManager::ShowCreatorsPopup() {
    // The action captures nothing, since the popup needs only the close action, and it takes that
    // from the record.
    ShowPopup<CreatorsPopupMenu>(
        MainMenus::Home, false, Mode::Hidden,
        [](CreatorsPopupMenu& popup, ShowRecord& record) { popup.Show(record.onClose); });
}

void UIPopupManager::ShowRatingPopup() {
    // Marks the request only. The popup asks to be queued, so this line does not prove that it was
    // shown.
    engine::Log::Info("show rating popup 1");
    ShowPopup<RatingPopupMenu>(
        MainMenus::Home, true, Mode::Hidden,
        [](RatingPopupMenu& popup, ShowRecord& record) { popup.Show(record.onClose); });
}

// --- Rewards ------------------------------------------------------------------------------------

void UIPopupManager::ShowSuccessfulPurchasePopup(int gemsReceive, int coinReceive, int carReceiveID,
                                                 int moneyReceive) {
    // The four results of the purchase go to the popup unchecked, zeros included, so telling what
    // was received from what was not is left to the popup.
    ShowPopup<CollectedResourcePopupMenu>(
        MainMenus::None, true, Mode::SourcesOnly,
        [=](CollectedResourcePopupMenu& popup, ShowRecord& record) {
            popup.ShowCollectedResourseOnPurshureItemInShop(
                record.onClose, gemsReceive, coinReceive, carReceiveID, moneyReceive);
        });
}

// Does not ask to be queued, unlike the other reward popups in this group, and takes one resource
// and its count in place of a list.
void UIPopupManager::ShowCollectedResourceFromWheelOfForune(ResourceType resourceType, int counts) {
    ShowPopup<CollectedResourcePopupMenu>(
        MainMenus::None, false, Mode::SourcesOnly,
        [=](CollectedResourcePopupMenu& popup, ShowRecord& record) {
            popup.ShowCollectedResourseOnWOF(resourceType, counts, record.onClose);
        });
}

void UIPopupManager::ShowCollectedResourcesPopup(std::vector<ResourceRewardData> rewards) {
    // The list is moved into the open action, which then owns it until the window is done. The
    // popup is told to use its wheel of fortune mode, though this method takes rewards from
    // whoever calls it.
    ShowPopup<CollectedResourcePopupMenu>(
        MainMenus::None, true, Mode::Hidden,
        [rewards = std::move(rewards)](CollectedResourcePopupMenu& popup, ShowRecord& record) {
            popup.ShowCollectedResources(rewards, record.onClose,
                                         CollectedResourcePopupMode::WheelOfFortune);
        });
}

void UIPopupManager::ShowCollectedEventRewardPopup(int rankPos,
                                                   std::vector<ResourceRewardData> rewards,
                                                   bool isParticipation) {
    // The moved list is named in the capture, and the plain copy capture covers the rank and the
    // participation flag. An empty list is passed on as it is, so the popup has to cope with one.
    ShowPopup<CollectedResourcePopupMenu>(
        MainMenus::None, true, Mode::SourcesOnly,
        [=, rewards = std::move(rewards)](CollectedResourcePopupMenu& popup, ShowRecord& record) {
            popup.ShowCollectedEventReward(rankPos, rewards, record.onClose, isParticipation);
        });
}

void UIPopupManager::ShowCollectedAdReward(std::vector<ResourceRewardData> rewards) {
    // Differs from the other list of rewards in the popup entry it uses and in its canvas mode;
    // the list is owned by the open action in the same way.
    ShowPopup<CollectedResourcePopupMenu>(
        MainMenus::None, true, Mode::SourcesOnly,
        [rewards = std::move(rewards)](CollectedResourcePopupMenu& popup, ShowRecord& record) {
            popup.ShowCollectedAdReward(rewards, record.onClose);
        });
}

// Confetti is no window: it is created at once under the factory, without the shell, a record or a
// close action, so it neither waits for a popup nor holds one up.
void UIPopupManager::ShowFallingConfettiParicle() {
    engine().Instantiate(FallingConfetti::kTemplateName, &transform());
    AudioManager::PlaySound("Success_purchase");
}

void UIPopupManager::StartFlight(const ResourceCollectAnimationRequest& request) {
    // The icons fly under the top menu canvas when there is one and otherwise under the factory,
    // so a flight can start without that canvas.
    ResourceCollectingMainMenu::Launch(_TopMenuCanvas ? _TopMenuCanvas->transform() : transform(),
                                       request);
}

void UIPopupManager::ShowCollectResources(
    const std::vector<ResourceCollectAnimationRequest>& requests) {
    // Holds the resource types whose counter has been started in this call. Requests for coins,
    // coins and gems start three flights but only two counters.
    std::set<ResourceType> countingUp;
    for (const ResourceCollectAnimationRequest& request : requests) {
        // A request of no icons neither flies nor counts up.
        if (request.VisualItemCount <= 0) continue;
        StartFlight(request);
        // insert reports true only for a type not yet in the set, so each counter starts with the
        // first flight of its type. Without this check, a second request for the same type would
        // start the same counter again.
        if (countingUp.insert(request.ResourceType).second && UIManager::Instance)
            UIManager::Instance->UpdateResourceWithLerp(request.ResourceType);
    }
}

void UIPopupManager::ShowCollectResource(ResourceType resourceType, int count,
                                         engine::Vector3 startPoint, engine::Vector3 endPoint,
                                         float randomOfsetInStartPos) {
    // The braces fill the request by position, so these values must keep the order of the struct's
    // fields; swapping the two points would still compile and send the icons the wrong way.
    StartFlight({resourceType, count, startPoint, endPoint, randomOfsetInStartPos});
    if (UIManager::Instance) UIManager::Instance->UpdateResourceWithLerp(resourceType);
}

// --- Consumables, events, ads -------------------------------------------------------------------

void UIPopupManager::ShowConsumablePopup() {
    // The popup is given nothing but its close action, so whatever it lists it has to gather
    // itself when it opens.
    ShowPopup<ShowConsumablePopUpMenu>(
        MainMenus::None, false, Mode::SourcesOnly,
        [](ShowConsumablePopUpMenu& popup, ShowRecord& record) { popup.Show(record.onClose); });
}

void UIPopupManager::ShowConsumableBuyPopup(int consumableId, int countOfBuy,
                                            Action onConfirmBtnClick, ActionSlot& onSucces) {
    // onConfirmBtnClick goes to the popup as a plain action, while onSucces is linked back to it.
    // The caller can thus start the purchase on the first and report its outcome through the
    // second.
    Forward(onSucces, ShowPopup<BuyConsumablePopupMenu>(
                          MainMenus::None, false, Mode::SourcesOnly,
                          [=](BuyConsumablePopupMenu& popup, ShowRecord& record) {
                              popup.Show(consumableId, countOfBuy, onConfirmBtnClick, record.slot,
                                         record.onClose);
                          })
                          ->slot);
}

void UIPopupManager::ShowWheelOfFortunePopup(Action onShow) {
    // The opening is decided in make and not at the call, because the window asks to be queued and
    // an ad's state can change while it waits.
    ShowPopup<WheelOfFortunePopupMenu>(
        MainMenus::Garage, true, Mode::SourcesOnly,
        [](WheelOfFortunePopupMenu& popup, ShowRecord& record) { popup.Show(record.onClose); },
        nullptr,
        [onShow = std::move(onShow)](UIPopupManager& factory) -> WheelOfFortunePopupMenu* {
            // Runs before the ad check, so the caller hears that the wheel's turn has come even if
            // the popup then does not open. It does not run if the factory is gone by then.
            if (onShow) onShow();
            // A missing ads manager counts as no ad loaded; the order of the two tests keeps the
            // second from being reached without one.
            const bool adLoaded =
                KelAdsManager::Instance && KelAdsManager::Instance->isRewardAdLoad();
            // Null tells ShowPopup to release the window, so a wheel without an ad gives up its
            // turn instead of opening.
            return adLoaded ? factory.Create<WheelOfFortunePopupMenu>() : nullptr;
        });
}

void UIPopupManager::ShowAdminGrantPopupMenu(int gems, int coins, int money,
                                             std::string_view adminMessage,
                                             Action onConfirmBtnClick) {
    engine::Log::Info("ShowAdminGrantPopupMenu");
    // The message is copied for the wait in the queue. The amounts are only handed over here;
    // nothing is added to the player's account by this method itself.
    ShowPopup<AdminGrantDataPopupMenu>(MainMenus::Home, true, Mode::SourcesOnly,
                                       [=, message = std::string(adminMessage)](
                                           AdminGrantDataPopupMenu& popup, ShowRecord& record) {
                                           popup.Show(gems, coins, money, message,
                                                      onConfirmBtnClick, record.onClose);
                                       });
}

void UIPopupManager::ShowTicketPopup(EventTicket ticketType, Action onConfirmBtnClick,
                                     ActionSlot& onSucces) {
    // Linked like the consumable purchase: the popup calls the confirm action, and the caller
    // fires onSucces to reach the popup through the record's slot.
    Forward(onSucces,
            ShowPopup<BuyTicketPopupMenu>(MainMenus::None, false, Mode::SourcesOnly,
                                          [=](BuyTicketPopupMenu& popup, ShowRecord& record) {
                                              popup.Show(ticketType, onConfirmBtnClick, record.slot,
                                                         record.onClose);
                                          })
                ->slot);
}

void UIPopupManager::ShowEventRulesPopup(std::string_view rulesText, Texture carSprite) {
    // The rules text is copied, so the caller may drop its own once this returns. The car picture
    // is captured by value as well.
    ShowPopup<EventRulesPopupMenu>(
        MainMenus::None, false, Mode::Hidden,
        [=, rules = std::string(rulesText)](EventRulesPopupMenu& popup, ShowRecord& record) {
            popup.Show(rules, carSprite, record.onClose);
        });
}

void UIPopupManager::ShowNativeAdPopup(std::string_view title, std::string_view description,
                                       std::string_view callToAction, Action onClick) {
    // Builds its own record and actions instead of using ShowPopup, whose hide action would
    // destroy the popup. This one belongs to the scene and has to outlast the ad it shows.
    auto record = std::make_shared<ShowRecord>();
    auto show = [factory = engine::Ref<UIPopupManager>(this), record, title = std::string(title),
                 description = std::string(description), callToAction = std::string(callToAction),
                 onClick] {
        // Looked up at the opening, not at the call. A factory that is gone and a scene without
        // the popup end alike: the window is released and no ad shows.
        NativeAdPopupMenu* popup = factory ? factory->_nativeAdPopup.Get() : nullptr;
        if (!popup) {
            ReleaseAtOnce(*record);
            return;
        }
        record->popup = popup;
        // Switched on before Show, so that a popup left inactive can be seen when the new ad is
        // filled in.
        popup->gameObject().SetActive(true);
        popup->Show(title, description, callToAction, onClick, record->onClose);
    };
    // The scene's one native-ad popup is kept for the next ad.
    auto hide = [record] {
        if (record->popup) record->popup->HideAnimation(false);
    };
    // Goes through ShowWindow like the other popups, so the shell treats the ad as a popup window
    // of the home menu. It does not ask to be queued.
    ShowWindow(record, std::move(show), std::move(hide), MainMenus::Home, false, Mode::Hidden);
}

// Chooses the ad and passes it to the overload above. With no ads manager or no ad to show, it
// returns before any window is asked for, so nothing has to be released.
void UIPopupManager::ShowNativeAdPopup() {
    KelAdsManager* ads = KelAdsManager::Instance.Get();
    if (!ads) return;
    // The request comes first, so the lookup that follows can already profit from it; if it yields
    // nothing usable yet, the current ad is tried.
    ads->RequestNativeAd(NativeAdReqFrom::Popup);
    std::optional<NativeAdData> ad = ads->TryGetNativeAd(NativeAdReqFrom::Popup);
    // An ad that is present but empty counts as none. The current ad is held to the same test on
    // the next line, so an empty popup is not opened.
    if (!ad || ad->IsEmpty()) ad = ads->CurrentNativeAd();
    if (!ad || ad->IsEmpty()) return;
    // The overload copies the three texts before it returns, so the local ad may end with this
    // method. The click action looks the ads manager up anew because the click comes later, when
    // the manager may be gone.
    ShowNativeAdPopup(ad->Title, ad->Description, ad->CallToAction, [] {
        if (KelAdsManager::Instance)
            KelAdsManager::Instance->RecordNativeAdClick(NativeAdReqFrom::Popup);
    });
}
