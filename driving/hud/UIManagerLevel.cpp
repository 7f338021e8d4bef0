// The in-level overlay: HUD, pause and purchase menus, banners, counters and the stop panel.
#include "driving/hud/UIManagerLevel.h"

#include <cctype>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/KelMath.h"
#include "core/Texts.h"
#include "driving/tools/ScreenShotSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "events/EventLevelAdapter.h"
#include "events/EventSceneModifier.h"
#include "events/EventTicket.h"
#include "menus/AudioPopupMenu.h"

namespace {

using KelTools::Math::KelMath;

// Game time from startShowUI to the HUD and the start guide.
constexpr float kShowHudDelay = 2.0f;
/// Game time from the finish or loss to the stop panel.
constexpr double kStopPanelDelay = 1.0;
/// Game time a closing menu keeps its object for the hide look.
constexpr double kMenuOffDelay = 0.2;
// The two names tie Invoke to CancelInvoke: reopening a menu cancels the pending switch-off under
// the same name, so both sides must use these constants.
constexpr const char* kPauseMenuOff = "deActivePauseMenu";
constexpr const char* kBuyMenuOff = "deActiveBuyAllConsumableMenu";
// The target of a flying icon swells to 0.6 and then settles at 0.5. Both are absolute scales, so
// a target is expected to rest at 0.5.
constexpr float kPunchScale = 0.6f;
constexpr float kRestScale = 0.5f;

void Click() { AudioManager::PlaySound(UIManagerLevel::kClickSound); }

// Null while no game manager exists, so the button actions test it before each move.
GameManager* Moves() { return GameManager::Instance.Get(); }

// A part that a scene leaves unassigned is skipped, which lets scenes carry only some of the
// overlay.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

void SetShown(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void SetText(engine::ui::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Fast start, slow end: t = 0.5 gives 1 - 2^-5, about 0.97. The formula alone would end at about
// 0.999, so t >= 1 returns exactly 1 and the icon lands on its target.
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
// Slow start, fast end: t = 0.5 gives 1 - cos(45°), about 0.29.
float InSine(float t) { return 1.0f - std::cos(t * 3.14159265f / 2.0f); }

}  // namespace

// --- Texts --------------------------------------------------------------------------------------

std::string UIManagerLevel::LossStatusText(CauseOfLoss causeOfLoss) {
    // Stays empty for a value outside the four cases; the line is then the head and the bracket
    // alone.
    std::string_view cause;
    switch (causeOfLoss) {
        case CauseOfLoss::DeadDriver:
            cause = Texts::Get("dead_driver");
            break;
        case CauseOfLoss::DeadPasanger:
            cause = Texts::Get("dead_passenger");
            break;
        case CauseOfLoss::FailBar:
            cause = Texts::Get("fail_cargo");
            break;
        case CauseOfLoss::OutOfFuel:
            cause = Texts::Get("out_of_fuel");
            break;
    }
    return Texts::Get("loss_head") + std::string(cause) + "(";
}

// Reads the number back from the label itself, so no separate count is kept. Every character that
// is not a digit is dropped: "1 299" reads as 1299 and comes back as 1300, grouped again.
std::string UIManagerLevel::CountPlusOne(std::string_view shown) {
    long long value = 0;
    for (char c : shown)
        if (std::isdigit(static_cast<unsigned char>(c))) value = value * 10 + (c - '0');
    return KelMath::ToStingInt3Space(static_cast<int>(value + 1));
}

// An amount of 150 gives the prefix, then 300 and two blanks, without grouping by thousands. The
// doubling is done in int, so the amount must not exceed half the int range.
std::string UIManagerLevel::DoubledText(int amount) {
    return Texts::Get("times_two") + std::to_string(2 * amount) + "  ";
}

// False without a game manager, so code in the event branch may use GameManager::Instance without
// testing it again.
bool UIManagerLevel::IsEventLevel() {
    return GameManager::Instance && GameManager::Instance->isEventLevel;
}

// --- Life ---------------------------------------------------------------------------------------

void UIManagerLevel::Awake() { Instance = this; }

void UIManagerLevel::Start() {
    if (_pauseBtn) _pauseBtn->onClick().AddListener([this] { PauseFromButton(); });
    // Without a controller the counters keep what the scene shows.
    if (const LevelHandler* run = Controller()) {
        UpdateCoinResourceViewr(run->AllCoinsForShowing);
        UpdateGemResourceViewr(run->AllGemsForShowing);
    }
}

// The test keeps an overlay that woke later registered when this older one is destroyed.
void UIManagerLevel::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// The old listeners go first because menus are wired on every opening; otherwise the third opening
// would make one press act three times. The sound comes before the action, which may leave the
// scene.
void UIManagerLevel::Wire(engine::ui::Button& button, std::function<void()> action) {
    button.onClick().RemoveAllListeners();
    button.onClick().AddListener([action = std::move(action)] {
        Click();
        action();
    });
}

// --- HUD ----------------------------------------------------------------------------------------

void UIManagerLevel::startShowUI() {
    Invoke("ShowGamePlayItems", kShowHudDelay, [this] { ShowGamePlayItems(); });
}

void UIManagerLevel::ShowGamePlayItems() {
    if (_GamePlayItemsParent_Animator)
        _GamePlayItemsParent_Animator->SetTrigger(MenuAnimator::kShow);
    // The guide appears together with the HUD and goes when HideStartGuide runs.
    if (_startGuideText_Animator) _startGuideText_Animator->SetTrigger(MenuAnimator::kShow);
}

void UIManagerLevel::HideStartGuide() {
    if (_startGuideText_Animator) _startGuideText_Animator->SetTrigger(MenuAnimator::kHide);
    SetShown(_pauseBtn.Get(), true);
}

void UIManagerLevel::HideGamePlayItems() {
    if (_GamePlayItemsParent_Animator)
        _GamePlayItemsParent_Animator->SetTrigger(MenuAnimator::kHide);
}

// --- Stop panel ---------------------------------------------------------------------------------

engine::Routine UIManagerLevel::AfterOneGameSecond(std::function<void()> part2) {
    // The callback is a by-value parameter, so the coroutine keeps its own copy across the wait.
    // The wait is in game time and does not advance while the time scale is 0.
    co_await engine::Seconds{kStopPanelDelay};
    part2();
}

// The cause is written now, while the rest of the panel is filled a second later by the virtual
// showLossMenuPart2, where a mode may overwrite the status line. The level is captured by
// reference, so it must outlive the wait.
void UIManagerLevel::ShowLossMenu(const Level& levelInfo, CauseOfLoss causeOfLoss) {
    SetText(_DoneStutusTxt_StopPanel.Get(), LossStatusText(causeOfLoss));
    SetShown(__menus_Canvas.Get(), true);
    StartCoroutine(AfterOneGameSecond([this, &levelInfo] { showLossMenuPart2(levelInfo); }));
}

// Same path as a loss, but with no status line written here; levelInfo must again live until the
// wait ends.
void UIManagerLevel::ShowEndMenu(const Level& levelInfo) {
    SetShown(__menus_Canvas.Get(), true);
    StartCoroutine(AfterOneGameSecond([this, &levelInfo] { showEndMenuPart2(levelInfo); }));
}

bool UIManagerLevel::OpenStopPanel(const Level& levelInfo) {
    AudioManager::PlaySound("Show menu");
    // Sound and freeze happen on every call; the flag below guards only the filling. From here
    // game-time waits stand still, so whatever animates on the open panel has to run on real time.
    engine::Time::SetTimeScale(0.0f);
    if (_isStopPanelShowed) return false;
    // Not cleared again by this class, so the panel is filled once per overlay. A second call
    // returns false, and both part 2 methods then leave before wiring or writing anything.
    _isStopPanelShowed = true;
    // A pause or purchase menu still open would sit over the panel with live buttons.
    SetShown(_pauseMenu.Get(), false);
    SetShown(_pauseBtn.Get(), false);
    if (_stopPanel) _stopPanel->SetTrigger(MenuAnimator::kShow);
    SetText(_headerText_stopPanel.Get(), levelInfo.levelName);
    return true;
}

void UIManagerLevel::ShowLeaderBoardButton() {
    // Restart is hidden even when the scene has no leaderboard button.
    SetShown(__restartLevelBtn_StopMenu.Get(), false);
    if (!__LeaderBoardBtn_StopMenu) return;
    SetShown(__LeaderBoardBtn_StopMenu.Get(), true);
    // Goes to the home menu with true, where the home button passes false.
    Wire(*__LeaderBoardBtn_StopMenu, [] {
        if (Moves()) Moves()->GoToHomeMenu(true);
    });
}

void UIManagerLevel::WireHomeAndPhoto(bool shareClickSound) {
    if (__homeBtn_stopMenu) {
        SetShown(__homeBtn_stopMenu.Get(), true);
        Wire(*__homeBtn_stopMenu, [] {
            if (Moves()) Moves()->GoToHomeMenu(false);
        });
    }
    ScreenShotSystem* photo = ScreenShotSystem::Instance.Get();
    // A texture of 0 means there is no photo; the image then keeps the shade it has in the scene.
    if (_screenShotRawImg && photo && photo->texture() != 0) {
        _screenShotRawImg->SetTexture(photo->texture());
        _screenShotRawImg->SetColor(engine::render::Color::White());  // the shade is for no photo
    }
    // Tested only after the photo is set, so a scene without a share button still shows the
    // picture.
    if (!_screenShotShareBtn) return;
    // The photo system is looked up at the press, not captured at wiring time.
    auto share = [] {
        if (ScreenShotSystem::Instance) ScreenShotSystem::Instance->Share();
    };
    // The finish panel asks for the click sound, the loss panel does not. The silent path cannot
    // use Wire, which adds the sound, so it clears and adds the listener itself.
    if (shareClickSound) {
        Wire(*_screenShotShareBtn, share);
        return;
    }
    _screenShotShareBtn->onClick().RemoveAllListeners();
    _screenShotShareBtn->onClick().AddListener(share);
}

void UIManagerLevel::showLossMenuPart2(const Level& levelInfo) {
    if (!OpenStopPanel(levelInfo)) return;
    // An event loss shows its own block and the leaderboard button; coin and gem counts are
    // written only for the other modes.
    if (IsEventLevel()) {
        SetShown(_EventLoss_StopMenu.Get(), true);
        ShowLeaderBoardButton();
    } else {
        const LevelHandler* run = Controller();
        // A missing controller shows 0 instead of leaving the scene's placeholder text.
        SetText(_roadCoinCountTxt_StopPanel.Get(),
                KelMath::ToStingInt3Space(run ? run->ReceiveCoinsRoad : 0));
        SetText(_gemCountTxt_StopPanel.Get(),
                KelMath::ToStingInt3Space(run ? run->ReceiveGems : 0));
        if (__restartLevelBtn_StopMenu) {
            SetShown(__restartLevelBtn_StopMenu.Get(), true);
            Wire(*__restartLevelBtn_StopMenu, [] {
                if (Moves()) Moves()->RestartLevel();
            });
        }
        // Virtual and empty in the base: a mode writes its doubled amounts here, after the plain
        // counts are in place.
        if (run && run->IsAdZarb2Watched()) ShowAdCalculatedTxtInStopMenu();
    }
    WireHomeAndPhoto(false);
}

void UIManagerLevel::showEndMenuPart2(const Level& levelInfo) {
    if (!OpenStopPanel(levelInfo)) return;
    if (IsEventLevel()) {
        if (EventLevelAdapter::Instance) EventLevelAdapter::Instance->EndEventLevel();
        ShowLeaderBoardButton();
    } else {
        const LevelHandler* run = Controller();
        SetText(_roadCoinCountTxt_StopPanel.Get(), std::to_string(run ? run->ReceiveCoinsRoad : 0));
        SetText(_gemCountTxt_StopPanel.Get(), std::to_string(run ? run->ReceiveGems : 0));
        if (run && run->IsAdZarb2Watched()) ShowAdCalculatedTxtInStopMenu();
    }
    WireHomeAndPhoto(true);
}

engine::Routine UIManagerLevel::PopDoubled(std::vector<engine::Ref<MenuAnimator>> animators) {
    // OpenStopPanel has set the time scale to 0, so a wait in game time would never end here; both
    // waits use real time.
    co_await engine::RealSeconds{0.1};
    // All animators are triggered in one pass without a wait between them; the sound follows 0.2 s
    // later, about 0.3 s after the start.
    for (const auto& animator : animators)
        if (animator) animator->SetTrigger(MenuAnimator::kShowDubleCoin);
    co_await engine::RealSeconds{0.2};
    AudioManager::PlaySound("DubleCoin");
}

void UIManagerLevel::RevealDoubledTexts(std::vector<engine::Ref<MenuAnimator>> animators) {
    StartCoroutine(PopDoubled(std::move(animators)));
}

// --- Pause menu ---------------------------------------------------------------------------------

void UIManagerLevel::PauseFromButton() {
    LevelHandler* run = Controller();
    // Pausing between the end of a run and its stop panel would stall the panel's wait and
    // resume at full speed.
    if (!run || run->IsGamePlayEnded || IsPauseMenuOpen() || IsBuyAllConsumableMenuOpen()) return;
    Click();
    // The run is paused here and not in ShowPauseMenu, which only opens and wires the menu.
    // ClosePauseMenu makes the matching resume.
    run->PauseGamePlay();
    ShowPauseMenu();
}

bool UIManagerLevel::IsPauseMenuOpen() const { return _pauseMenu && _pauseMenu->shown(); }

void UIManagerLevel::ShowPauseMenu() {
    if (!_pauseMenu) return;
    // A menu reopened within 0.2 s of closing still has its switch-off pending, which would hide
    // it again while the run stays paused.
    CancelInvoke(kPauseMenuOff);
    _pauseMenu->SetTrigger(MenuAnimator::kShow);
    for (engine::ui::Button* close : {_continueBtn_pauseMenu.Get(), _closePanel_pauseMenu.Get()})
        if (close) Wire(*close, [this] { ClosePauseMenu(); });
    if (_restartBtn_pauseMenu)
        Wire(*_restartBtn_pauseMenu, [] {
            if (Moves()) Moves()->RestartLevel();
        });
    if (_soundOptionBtn_pauseMenu) Wire(*_soundOptionBtn_pauseMenu, [this] { showAudioMenu(); });
    if (!_exitBtn_pauseMenu) return;
    // Wired by hand because the click sound comes after the action here. Outside events the button
    // goes home with false. In an event an unlimited ticket goes home with true, a single ticket
    // brings up the confirm question, and another ticket value only clicks.
    _exitBtn_pauseMenu->onClick().RemoveAllListeners();
    _exitBtn_pauseMenu->onClick().AddListener([this] {
        if (!IsEventLevel()) {
            if (Moves()) Moves()->GoToHomeMenu(false);
        } else if (GameManager::Instance->activeTicket ==
                   static_cast<int>(EventTicket::UnlimitedTicket)) {
            if (Moves()) Moves()->GoToHomeMenu(true);
        } else if (GameManager::Instance->activeTicket ==
                       static_cast<int>(EventTicket::SingleTicket) &&
                   EventSceneModifier::Instance && __menus_Canvas) {
            // The menus canvas stays off until the stop panel; the question needs it on.
            SetShown(__menus_Canvas.Get(), true);
            engine().Instantiate(EventSceneModifier::Instance->ConfirmExitPopUp,
                                 &__menus_Canvas->transform());
        }
        Click();
    });
}

void UIManagerLevel::ClosePauseMenu() {
    if (!IsPauseMenuOpen()) return;
    _pauseMenu->SetTrigger(MenuAnimator::kHide);
    // The delay counts game time, which a pause stalls, so it runs down only once ResumeGamePlay
    // below has let the run go on.
    Invoke(kPauseMenuOff, kMenuOffDelay, [this] { deActivePauseMenu(); });
    if (Controller()) Controller()->ResumeGamePlay();
}

void UIManagerLevel::deActivePauseMenu() { SetShown(_pauseMenu.Get(), false); }

void UIManagerLevel::showAudioMenu() {
    if (!_soundOptionMenu || !_pauseMenu) return;
    // Made as a child of the pause menu, so it belongs to that menu's object. A new popup is
    // created on each call.
    engine::GameObject& popup = engine().Instantiate(_soundOptionMenu, &_pauseMenu->transform());
    if (auto* sound = popup.GetComponent<AudioPopupMenu>()) sound->Show({});
}

// --- Consumable purchase menu -------------------------------------------------------------------

bool UIManagerLevel::IsBuyAllConsumableMenuOpen() const {
    return _BuyAllConsumableMenu && _BuyAllConsumableMenu->shown();
}

void UIManagerLevel::ShowAllConsumablePopup() {
    // The open test also keeps a second call from pausing the run twice for a single resume.
    if (!_BuyAllConsumableMenu || IsBuyAllConsumableMenuOpen()) return;
    if (Controller()) Controller()->PauseGamePlay();
    CancelInvoke(kBuyMenuOff);
    if (_SafeAreaPanel) {
        // Reopened before the last close finished: the panel is still borrowed.
        engine::Transform* parent = _SafeAreaPanel->transform().parent();
        // The home is recorded only while none is held. On a quick reopening the current parent is
        // the purchase menu itself, and storing that would lose the real home for good.
        if (!_SafeAreaPanel_parent && parent) _SafeAreaPanel_parent = &parent->gameObject();
        _SafeAreaPanel->transform().SetParent(&_BuyAllConsumableMenu->transform(), false);
    }
    _BuyAllConsumableMenu->SetTrigger(MenuAnimator::kShow);
    for (engine::ui::Button* close :
         {_closeBtn_BuyAllConsumableMenu.Get(), _backGroundBtn_BuyAllConsumableMenu.Get()})
        if (close) {
            // Not done through Wire, because HideBuyAllConsumableMenu plays the click itself and
            // the sound would come twice.
            close->onClick().RemoveAllListeners();
            close->onClick().AddListener([this] { HideBuyAllConsumableMenu(); });
        }
}

void UIManagerLevel::HideBuyAllConsumableMenu() {
    // Leaves before the sound, so a press on a menu that is not open stays silent and does not
    // resume the run.
    if (!IsBuyAllConsumableMenuOpen()) return;
    Click();
    _BuyAllConsumableMenu->SetTrigger(MenuAnimator::kHide);
    Invoke(kBuyMenuOff, kMenuOffDelay, [this] { deActiveBuyAllConsumableMenu(); });
    if (Controller()) Controller()->ResumeGamePlay();
}

void UIManagerLevel::deActiveBuyAllConsumableMenu() {
    SetShown(_BuyAllConsumableMenu.Get(), false);
    // The HUD panel goes home only after the hide delay, so it stays with the menu during the hide
    // look. Clearing the stored home marks the panel as returned, and the next opening records it
    // afresh.
    if (_SafeAreaPanel && _SafeAreaPanel_parent) {
        _SafeAreaPanel->transform().SetParent(&_SafeAreaPanel_parent->transform(), false);
        _SafeAreaPanel_parent.Reset();
    }
}

void UIManagerLevel::SpawnAndAnimate(const engine::Template& icon, engine::Vector3 startPos,
                                     engine::ui::RectTransform& target, engine::Transform& parent,
                                     engine::ui::Text& ConsumableCountText, float moveDuration,
                                     float punchScaleDuration) {
    // The method is static, so it reaches the engine through the parent object.
    engine::GameObject& flying = parent.gameObject().engine().Instantiate(icon, &parent);
    flying.transform().SetPosition(startPos);
    auto* group = flying.GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &flying.AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(1.0f);

    engine::Transform& moving = flying.transform();
    engine::Transform& aim = target.transform();
    const engine::Vector3 fromScale = moving.localScale();
    // Held as Refs and tested when the flight ends, since the label or the target may be gone by
    // then.
    engine::Ref<engine::ui::Text> count = &ConsumableCountText;
    engine::Ref<engine::ui::RectTransform> punched = &target;
    // One driver carries the move (out-exponential) and the scale (in-sine) together.
    engine::Tweens::To(
        &flying, [] { return 0.0f; },
        [&moving, &aim, startPos, fromScale](float t) {
            // Position and scale follow different curves of the same t: halfway through, the icon
            // has covered about 97% of the way but only 29% of the scale change.
            const float move = OutExpo(t);
            const float grow = InSine(t);
            // The target's position is read on every step, so the icon still lands on a target
            // that moves during the flight.
            moving.SetPosition(startPos + (aim.position() - startPos) * move);
            moving.SetLocalScale(fromScale + (aim.localScale() - fromScale) * grow);
        },
        1.0f, moveDuration, 0.0f)
        .SetTime(engine::TimeKind::Real)
        .OnComplete([&flying, count, punched, punchScaleDuration] {
            if (punched) {
                // The punch animates the target, not the icon, so destroying the icon below does
                // not take its object away. Both halves last punchScaleDuration each.
                engine::Transform& t = punched->transform();
                engine::Tweens::Scale(t, kPunchScale, punchScaleDuration)
                    .SetEase(engine::Ease::OutQuad)
                    .SetTime(engine::TimeKind::Real)
                    .OnComplete([&t, punchScaleDuration] {
                        engine::Tweens::Scale(t, kRestScale, punchScaleDuration)
                            .SetEase(engine::Ease::OutQuad)
                            .SetTime(engine::TimeKind::Real);
                    });
            }
            // The count goes up at landing, as the punch starts. It is read from the label at that
            // moment, so icons landing one after another each add one.
            if (count) count->SetText(CountPlusOne(count->text()));
            flying.engine().Destroy(flying);
        });
}

// --- Banners and counters -----------------------------------------------------------------------

void UIManagerLevel::ShowAirTime(std::string_view text) {
    SetText(_airTimeViewerTxt.Get(), std::string(text));
    // A bool, not a trigger: the banner stays up until HideAirTimeViewr clears it, and later calls
    // just replace the text.
    if (_airTimeViewerAnimator) _airTimeViewerAnimator->SetBool(MenuAnimator::kShow, true);
}

void UIManagerLevel::HideAirTimeViewr() {
    if (_airTimeViewerAnimator) _airTimeViewerAnimator->SetBool(MenuAnimator::kShow, false);
}

void UIManagerLevel::ShowFlipViewr(std::string_view text) {
    SetText(_flipViewerTxt.Get(), std::string(text));
    // A trigger, so each flip starts the banner anew; there is no matching hide call in this
    // class.
    if (_flipViewerAnimator) _flipViewerAnimator->SetTrigger(MenuAnimator::kShow);
}

void UIManagerLevel::UpdateCoinResourceViewr(int coins) {
    if (_coinResourceViewerGamePlay) _coinResourceViewerGamePlay->UpdateResource(coins);
}

void UIManagerLevel::UpdateGemResourceViewr(int gems) {
    if (_gemResourceViewerGamePlay) _gemResourceViewerGamePlay->UpdateResource(gems);
}
