// The popup factory: every popup of the main menu is opened here, each with the menu it may show
// in, whether it waits in the overlay queue, and how the top bar looks while it shows. It also
// starts the flying icons and keeps the table of dialog icons.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTexture.h"
#include "events/EventTicket.h"
#include "garage/Shop.h"
#include "menus/ActionSlot.h"
#include "menus/DialogIcons.h"
#include "menus/ResourceRewardData.h"
#include "menus/ResourceType.h"
#include "menus/SetPhoneNumberPopup.h"
#include "menus/TopCanvasMode.h"
#include "menus/UIManager.h"

enum class UpgradeType;
class NativeAdPopupMenu;
class PopupMenu;
class SettingPopupMenu;

class UIPopupManager : public engine::Component {
public:
    using Action = std::function<void()>;
    using MainMenus = UIManager::MainMenus;
    using Texture = std::shared_ptr<engine::render::RenderTexture>;

    /// The factory of the loaded main menu.
    static inline engine::Ref<UIPopupManager> Instance;

    // Scene data.
    std::vector<DialogMenuSprite> _dialogMenuSprite;
    /// The top bar's canvas, where the flying icons fly.
    engine::Ref<engine::GameObject> _TopMenuCanvas;
    /// The scene's native-ad popup, shown again for every ad; may be absent.
    engine::Ref<NativeAdPopupMenu> _nativeAdPopup;

    // --- Garage ---------------------------------------------------------------------------------
    void ShowBuyCarDialog(std::string_view carName, int carWidth, std::string_view carStory,
                          Texture carTexture, Action buttonConfirm, int caramount,
                          ActionSlot& onSuccesBuyCar, Action onClosePopup);
    void ShowBrakeCarLockDialog(std::string_view carName, int carWidth, std::string_view carStory,
                                Texture carTexture, Action buttonConfirm, int carGemAmount,
                                ActionSlot& onSuccesBuyCar, Action onClosePopup);
    void ShowUpgradeDialog(UpgradeType upgradeType, int selectedUpgradeLevel, int upgradeAmount,
                           bool isSetAd, Action confirmBtnClick, ActionSlot& onSuccessUpgrade,
                           Action AdBtnClick);
    void ShowDoneUpgradeDialog(UpgradeType upgradeType, int selectedUpgradeLevel);
    /// Queued in the garage: the slot is filled when the popup opens, also later.
    void ShowChangeColorPopup(int selectedColor, int carWidth, Texture carTexture,
                              std::vector<engine::render::Color> colors, int changeColorAmount,
                              std::function<void(int)> OnSelectColor, Action setToPurchasedColor,
                              Action OnConfirmBtnClick, ActionSlot& onSuccesChangeColor);
    /// Queued in the garage: `ClosePopup` receives the popup's own close action when it opens.
    void showChangeRingPopup(int selectedRingID, std::vector<int> opededRings, int carID,
                             int carWidth, Texture carTexture,
                             std::function<void(int)> OnConfirmBtnClick,
                             std::function<void(bool)> resetToPurchesdItem, Action onClosePopup,
                             ActionSlot& ClosePopup);
    void ShowStartWithADPopup(Action onConfirmAdBtnClick, Action onSkipBtnClick);
    void ShowCarStoryDialog(std::string_view carName, int carWidth, std::string_view carStory,
                            Texture carTexture, Action onClosePopup);
    void ShowCarIsLockDialog(int carSwitchNeedToOpen);
    void ShowSetDeriverPopup(int setedDriverID);
    void ShowConfirmBuyDriverPopup(std::string_view driverImgName, int DriverGemAmount,
                                   std::string_view driverName, Action OnConfirmBtnClick);

    // --- Dialogs --------------------------------------------------------------------------------
    /// The generic dialog, at once or through the overlay queue (inQueue). Empty texts and
    /// actions leave their parts out; OnClosingPopup runs however the dialog is closed.
    virtual void ShowDialogPublic(bool inQueue, std::string_view titleDialog,
                                  std::string_view titleDescription, std::string_view description,
                                  std::string_view imageName, std::string_view OkBtnTxt,
                                  std::string_view OkBtnImageName, Action OnOkBtnClick,
                                  std::string_view cancellBtnTxt, Action OnCancellBtnClick,
                                  Action OnClosingPopup, MainMenus showIn,
                                  Action otherActionInvokeWhenShow, bool BgBtnClickable,
                                  bool isPattern, TopCanvasMode topCanvasMode);
    /// The not-enough-coins dialog offering the exchange for gemNeededForCoins gems.
    virtual void ShowIsMinCoinsDialog(int gemNeededForCoins, Action OnConfirmBtnClick);
    /// The not-enough-gems dialog whose confirmation leads to the shop.
    virtual void ShowIsMinGemsDialog(Action OnConfirmBtnClick);
    /// The not-enough-money dialog whose confirmation leads to the shop.
    virtual void ShowIsMinMoneyDialog(Action OnConfirmBtnClick);

    // --- Settings, account, shop ----------------------------------------------------------------
    void ShowSettingPopUp();
    /// Refreshes the settings popup opened last, while it still exists.
    void UpdateSettingMenu();
    void ShowSoundSettingPopup();
    void ShowSetEmailAccountPopup();
    void ShowSetPhoneNumberAccountPopup(PhonePopupMode mode);
    void ShowSetNameAndPlateCodePopup(Action onSuccess);
    void ShowRecoveryAccountPopupMenu(int userID, int missionSwitchs, int coins, int gems);
    void ShowBuyItemInShopPopup(std::string_view itemTitle, ShopItemType shopItemType,
                                std::string_view imageName, int amountGem, Action onConfirmbtnClick,
                                int coins, int gems);
    void ShowCreatorsPopup();
    void ShowRatingPopup();

    // --- Rewards --------------------------------------------------------------------------------
    void ShowSuccessfulPurchasePopup(int gemsReceive, int coinReceive, int carReceiveID,
                                     int moneyReceive);
    void ShowCollectedResourceFromWheelOfForune(ResourceType resourceType, int counts);
    void ShowCollectedResourcesPopup(std::vector<ResourceRewardData> rewards);
    void ShowCollectedEventRewardPopup(int rankPos, std::vector<ResourceRewardData> rewards,
                                       bool isParticipation);
    void ShowCollectedAdReward(std::vector<ResourceRewardData> rewards);
    void ShowFallingConfettiParicle();
    /// One flight per request with icons, and one count-up per resource type.
    virtual void ShowCollectResources(const std::vector<ResourceCollectAnimationRequest>& requests);
    /// count icons of the resource flying from startPoint to endPoint (screen pixels), and the
    /// count-up of its counter.
    virtual void ShowCollectResource(ResourceType resourceType, int count,
                                     engine::Vector3 startPoint, engine::Vector3 endPoint,
                                     float randomOfsetInStartPos);

    // --- Consumables, events, ads ---------------------------------------------------------------
    void ShowConsumablePopup();
    void ShowConsumableBuyPopup(int consumableId, int countOfBuy, Action onConfirmBtnClick,
                                ActionSlot& onSucces);
    /// `onShow` runs first; the wheel opens only while a rewarded ad is loaded.
    void ShowWheelOfFortunePopup(Action onShow);
    void ShowAdminGrantPopupMenu(int gems, int coins, int money, std::string_view adminMessage,
                                 Action onConfirmBtnClick);
    void ShowTicketPopup(EventTicket ticketType, Action onConfirmBtnClick, ActionSlot& onSucces);
    void ShowEventRulesPopup(std::string_view rulesText, Texture carSprite);
    /// Shows the scene's native-ad popup with the ad's texts.
    void ShowNativeAdPopup(std::string_view title, std::string_view description,
                           std::string_view callToAction, Action onClick);
    /// Shows the native ad the ad facade holds for popups, when it holds one.
    void ShowNativeAdPopup();

    /// The sprite of a dialog icon by its exact name; empty when the table lacks it.
    virtual std::string getDialogMenuSp(std::string_view name);

    void Awake() override;
    void OnDestroy() override;

private:
    /// One show: the popup once its window opened, and what it was handed.
    struct ShowRecord {
        engine::Ref<PopupMenu> popup;
        Action onClose;
        ActionSlot slot;
    };
    template <typename Popup>
    using Open = std::function<void(Popup&, ShowRecord&)>;
    /// Makes the popup when its window opens; null when nothing is to show.
    template <typename Popup>
    using Make = std::function<Popup*(UIPopupManager&)>;

    /// Registers the window that makes `Popup` (by default a new one from its template under the
    /// factory) and opens it; the window's hide closes that popup, when it still exists.
    template <typename Popup>
    std::shared_ptr<ShowRecord> ShowPopup(MainMenus menu, bool queued, TopCanvasMode mode,
                                          Open<Popup> open, Action callerClose = nullptr,
                                          Make<Popup> make = nullptr);
    static void ReleaseAtOnce(const ShowRecord& record);
    /// Registers a window with the given actions; `record`'s close notification gets the
    /// shell's release step.
    void ShowWindow(const std::shared_ptr<ShowRecord>& record, Action show, Action hide,
                    MainMenus menu, bool queued, TopCanvasMode mode);
    /// A new popup from its template under the factory; null (logged) while the game has no
    /// template of it yet.
    template <typename Popup>
    Popup* Create();
    /// One of the factory's own shop dialogs (gems or money).
    void ShowShopDialog(std::string_view title, std::string_view subTitle, std::string_view icon,
                        Action OnConfirmBtnClick);
    /// Starts one flight of icons under the top bar's canvas (none for no icons).
    void StartFlight(const ResourceCollectAnimationRequest& request);

    engine::Ref<SettingPopupMenu> _settingPopupMenu;
};
