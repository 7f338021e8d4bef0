// The in-level overlay: the HUD, the start guide, the pause and purchase menus, the banners, the
// counters, the pickups' targets and the stop panel that closes every run. Each level scene
// carries the subclass of its mode, which fills the mode's part of the stop panel; the base alone
// serves runs without a mode part (test drives).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driving/hud/LevelGauges.h"
#include "driving/hud/MenuAnimator.h"
#include "driving/hud/ResourceViewerGamePlay.h"
#include "driving/level/LevelRecords.h"
#include "driving/run/LevelHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UIManagerLevel : public engine::Component {
public:
    /// The overlay of the current level scene, set when it wakes.
    static inline engine::Ref<UIManagerLevel> Instance;

    /// The button sound of every menu button.
    static constexpr std::string_view kClickSound = "Regular btn click";

    // HUD.
    engine::Ref<MenuAnimator> _GamePlayItemsParent_Animator;
    engine::Ref<MenuAnimator> _startGuideText_Animator;
    engine::Ref<RPMIndicator> rPMIndikator;
    engine::Ref<KMIndikator> kMIndikator;
    engine::Ref<FuelIndicator> fuelIndicator;
    engine::Ref<engine::ui::Button> _pauseBtn;
    /// Holds the menus; switched on when a stop panel is on its way.
    engine::Ref<engine::ui::Canvas> __menus_Canvas;

    // Stop panel, common part.
    engine::Ref<engine::ui::Text> _DoneStutusTxt_StopPanel;
    engine::Ref<MenuAnimator> _stopPanel;
    engine::Ref<engine::ui::Button> __restartLevelBtn_StopMenu;
    engine::Ref<engine::ui::Button> __homeBtn_stopMenu;
    engine::Ref<engine::ui::Text> _headerText_stopPanel;
    engine::Ref<engine::ui::Text> _gemCountTxt_StopPanel;
    engine::Ref<engine::ui::Text> _roadCoinCountTxt_StopPanel;
    engine::Ref<engine::ui::Text> __rewardCoinCountTxt_StopPanel;
    engine::Ref<engine::ui::Text> __roadCoins_adZarbDar2Text_stopPanel;
    engine::Ref<MenuAnimator> __roadCoinsX2Animator_stopPanel;
    engine::Ref<engine::ui::Button> __LeaderBoardBtn_StopMenu;

    // Stop panel, event part (filled by the event level).
    engine::Ref<engine::GameObject> _EventLoss_StopMenu;

    // Pause menu.
    engine::Ref<MenuAnimator> _pauseMenu;
    engine::Ref<engine::ui::Button> _continueBtn_pauseMenu;
    engine::Ref<engine::ui::Button> _restartBtn_pauseMenu;
    engine::Ref<engine::ui::Button> _exitBtn_pauseMenu;
    engine::Ref<engine::ui::Button> _soundOptionBtn_pauseMenu;
    engine::Ref<engine::ui::Button> _closePanel_pauseMenu;

    // Consumable purchase menu.
    engine::Ref<MenuAnimator> _BuyAllConsumableMenu;
    engine::Ref<engine::ui::Button> _backGroundBtn_BuyAllConsumableMenu;
    engine::Ref<engine::ui::Button> _closeBtn_BuyAllConsumableMenu;
    /// Holds the HUD; the purchase menu borrows it so the consumable buttons stay in view.
    engine::Ref<engine::ui::RectTransform> _SafeAreaPanel;
    engine::Ref<engine::GameObject> _SafeAreaPanel_parent;

    /// The sound settings popup made under the pause menu.
    engine::Template _soundOptionMenu;

    // End-of-level photo.
    engine::Ref<engine::ui::RawImage> _screenShotRawImg;
    engine::Ref<engine::ui::Button> _screenShotShareBtn;

    // Banners.
    engine::Ref<engine::ui::Text> _airTimeViewerTxt;
    engine::Ref<MenuAnimator> _airTimeViewerAnimator;
    engine::Ref<engine::ui::Text> _flipViewerTxt;
    engine::Ref<MenuAnimator> _flipViewerAnimator;

    // Counters.
    engine::Ref<ResourceViewerGamePlay> _coinResourceViewerGamePlay;
    engine::Ref<ResourceViewerGamePlay> _gemResourceViewerGamePlay;

    // Where flying pickups aim.
    engine::Ref<engine::ui::RectTransform> _collectableCanvas;
    engine::Ref<engine::ui::RectTransform> _coinViewr;
    engine::Ref<engine::ui::RectTransform> _gemViewer;
    engine::Ref<engine::ui::RectTransform> _fuelViwer;

    /// The status line of a loss: the head, the cause and the closing bracket, in reading order.
    static std::string LossStatusText(CauseOfLoss causeOfLoss);
    /// The number shown in a count text plus one, grouped by thousands; group blanks are read
    /// over. A text without digits counts as 0.
    static std::string CountPlusOne(std::string_view shown);
    /// A purchased icon flies from `startPos` to `target` on real time, then `target` punches
    /// and the count text goes up by one.
    static void SpawnAndAnimate(const engine::Template& icon, engine::Vector3 startPos,
                                engine::ui::RectTransform& target, engine::Transform& parent,
                                engine::ui::Text& ConsumableCountText, float moveDuration,
                                float punchScaleDuration);

    /// Shows the HUD 2 s of game time later.
    void startShowUI();
    void ShowGamePlayItems();
    /// The run started: the guide goes, the pause button comes.
    virtual void HideStartGuide();
    virtual void HideGamePlayItems();
    virtual void ShowLossMenu(const Level& levelInfo, CauseOfLoss causeOfLoss);
    /// Opens the stop panel of a finish one game second later.
    virtual void ShowEndMenu(const Level& levelInfo);

    /// The pause button: pauses the run and opens the pause menu (not once the run has ended).
    void PauseFromButton();
    void ShowPauseMenu();
    /// Continue and close of the pause menu: hides it and resumes the run.
    void ClosePauseMenu();
    void deActivePauseMenu();
    bool IsPauseMenuOpen() const;

    /// Pauses the run and opens the consumable purchase menu.
    void ShowAllConsumablePopup();
    void HideBuyAllConsumableMenu();
    void deActiveBuyAllConsumableMenu();
    bool IsBuyAllConsumableMenuOpen() const;

    void showAudioMenu();

    /// The air-time banner with its (shaped) text.
    virtual void ShowAirTime(std::string_view text);
    virtual void HideAirTimeViewr();
    /// The flip banner with its (shaped) text.
    virtual void ShowFlipViewr(std::string_view text);
    /// Shows this coin value on the in-level coin counter.
    virtual void UpdateCoinResourceViewr(int coins);
    void UpdateGemResourceViewr(int gems);

    engine::ui::RectTransform* GetCoinViewerIcon() const { return _coinViewr.Get(); }
    engine::ui::RectTransform* GetGemViewerIcon() const { return _gemViewer.Get(); }
    engine::ui::RectTransform* GetFuelViwer() const { return _fuelViwer.Get(); }
    engine::ui::RectTransform* GetCollectableCanvas() const { return _collectableCanvas.Get(); }

    /// The stop panel has been filled in this scene.
    bool isStopPanelShowed() const { return _isStopPanelShowed; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    /// Fills and opens the stop panel of a loss and freezes the game; the modes add their part.
    virtual void showLossMenuPart2(const Level& levelInfo);
    /// Fills and opens the stop panel of a finish and freezes the game.
    virtual void showEndMenuPart2(const Level& levelInfo);
    /// Writes the doubled amounts of a double-reward run; the modes have them, the base none.
    virtual void ShowAdCalculatedTxtInStopMenu() {}

    /// Plays the menu sound and freezes the game; false when the panel was filled already.
    bool OpenStopPanel(const Level& levelInfo);
    /// The home button and the photo, common to both panels.
    void WireHomeAndPhoto(bool shareClickSound);
    /// The event level's stop panel: restart off, leaderboard on.
    void ShowLeaderBoardButton();
    /// Wires a button anew: the click sound, then `action`.
    static void Wire(engine::ui::Button& button, std::function<void()> action);
    /// "  ×  2  =  " and twice the amount, framed by blanks.
    static std::string DoubledText(int amount);
    /// After 0.1 s of real time pops the doubled texts in order, then plays "DubleCoin".
    void RevealDoubledTexts(std::vector<engine::Ref<MenuAnimator>> animators);
    /// The level controller of this scene, or null.
    static LevelHandler* Controller() { return LevelHandler::Instance.Get(); }
    static bool IsEventLevel();

private:
    engine::Routine AfterOneGameSecond(std::function<void()> part2);
    engine::Routine PopDoubled(std::vector<engine::Ref<MenuAnimator>> animators);

    bool _isStopPanelShowed = false;
};
