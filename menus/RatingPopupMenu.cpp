// The rating popup's stars and its confirm step.
#include "menus/RatingPopupMenu.h"

#include <cmath>

#include "backend/AccountManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/KelPublicTools.h"
#include "core/Texts.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tween.h"
#include "menus/AllertUI.h"
#include "menus/MenuScreens.h"
#include "menus/PopupInputs.h"
#include "menus/UIPopupManager.h"

namespace {

// Lets the player pick stars on a slider and acts on the confirmed number. Start wires the slider
// and the moving hint, and Show stores the close callback and wires the confirm button. Slider
// changes pass through UpdateStatus, which keeps the choice in rateIndex, colours the stars and
// enables confirm. Confirm then opens the store for five stars or otherwise a survey dialog that
// can send a mail, and closes the popup.
TextKey SurveyText(int stars) {
    switch (stars) {
        case 1: return "survey_1";
        case 2: return "survey_2";
        case 3: return "survey_3";
        case 4: return "survey_4";
        default: return "survey_other";
    }
}

// The number goes out twice, in the event name and as its value: four stars send "Rating:Rate_4"
// with the value 4.
void ReportRating(int stars) {
    engine::platform::Services::GameAnalytics().DesignEvent("Rating:Rate_" + std::to_string(stars),
                                                           stars);
}

}  // namespace

// Entry i belongs to star i + 1. An entry can be null when the layout lacks that star, so
// UpdateStatus tests each one before use.
std::array<engine::ui::Image*, RatingPopupMenu::kStars> RatingPopupMenu::Stars() const {
    return {_starBtn1_Img.Get(), _starBtn2_Img.Get(), _starBtn3_Img.Get(), _starBtn4_Img.Get(),
            _starBtn5_Img.Get()};
}

void RatingPopupMenu::Start() {
    if (__backGround) __backGround->onClick().RemoveAllListeners();
    if (__closeBtn) __closeBtn->onClick().RemoveAllListeners();
    StartHint();
    if (!_slider) return;
    _slider->onValueChanged().RemoveAllListeners();
    _slider->onValueChanged().AddListener([this](float value) {
        // Each star covers one unit of the slider, and rounding down plus one gives its number:
        // 0.4 becomes 1 and 2.7 becomes 3.
        UpdateStatus(static_cast<int>(std::floor(value)) + 1);
        StopHint();
    });
}

void RatingPopupMenu::Show(Action onClosePopup) {
    this->onClosePopup = std::move(onClosePopup);
    if (!_confirmBtn) return;
    // Confirm stays off until UpdateStatus sees a choice. Clearing the listeners first keeps a
    // repeated Show from confirming twice on one tap.
    _confirmBtn->SetInteractable(false);
    _confirmBtn->onClick().RemoveAllListeners();
    _confirmBtn->onClick().AddListener(WhileShowing([this] { Confirm(); }));
}

void RatingPopupMenu::UpdateStatus(int index) {
    // The slider reports many values within one star; only a change of star goes further. As
    // rateIndex starts at 0, the first star chosen counts as a change.
    if (index == rateIndex) return;
    rateIndex = index;
    if (_confirmBtn) _confirmBtn->SetInteractable(true);
    const auto stars = Stars();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // Lights the chosen star and those before it: for index 3, entries 0, 1 and 2 turn white
        // and entries 3 and 4 turn clear.
        const bool lit = index >= 1 && index <= kStars && static_cast<int>(i) < index;
        stars[i]->SetColor(lit ? engine::render::Color::White() : engine::render::Color::Clear());
    }
}

void RatingPopupMenu::Confirm() {
    AudioManager::PlaySound(kConfirmSound);
    const int stars = rateIndex;
    if (stars == kStars) {
        if (GameManager::Instance) GameManager::Instance->GoRateToStore();
        AllertUI::ShowAllert(Texts::Get("rating_thanks"), kToastSeconds);
    } else if (UIPopupManager::Instance) {
        // The id is 0 without an account manager. It is read now and copied with the star count
        // into the mail callback, because the player may press send after this popup has been
        // destroyed.
        const int userId = AccountManager::Instance ? AccountManager::Instance->user_id() : 0;
        UIPopupManager::Instance->ShowDialogPublic(
            true, Texts::Get("survey_title"), "", Texts::Get(SurveyText(stars)), "",
            Texts::Get("survey_send"), "",
            [stars, userId] {
                KelTools::KelPublicTools::SendEmail(
                    Texts::Filled("survey_mail_subject", {stars, userId}),
                    Texts::Get("survey_mail_body"));
            },
            "", nullptr, nullptr, UIManager::MainMenus::None, nullptr, true, false,
            TopCanvasMode::Hidden);
    }
    if (_confirmBtn) _confirmBtn->SetInteractable(false);
    HideAndDestroy();
    // Works from the local copy of the stars and touches no member, so it does not depend on the
    // popup after the hide has begun.
    ReportRating(stars);
}

void RatingPopupMenu::StartHint() {
    if (!_helpStartsAnimator) return;
    _helpStartsAnimator->SetActive(true);
    engine::Transform& hand = _helpStartsAnimator->transform();
    // The hand sweeps over the stars and back, on real time like every popup animation.
    const engine::Vector3 from = hand.localPosition();
    // Loops without end, so it runs until StopHint kills it through the same object it was started
    // on. Only x moves: a hand resting at x 100 travels to 420 in 1.2 s and then back, with y and
    // z held at their starting values.
    engine::Tweens::To(
        _helpStartsAnimator.Get(), [&hand] { return hand.localPosition().x; },
        [&hand, from](float x) { hand.SetLocalPosition({x, from.y, from.z}); }, from.x + 320, 1.2f)
        .SetEase(engine::Ease::InOutSine)
        .SetTime(engine::TimeKind::Real)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void RatingPopupMenu::StopHint() {
    if (!_helpStartsAnimator) return;
    engine::Tweens::Kill(*_helpStartsAnimator);
    _helpStartsAnimator->SetActive(false);
}

const ScreenSlots<RatingPopupMenu>& RatingSlots() {
    using Slots = ScreenSlots<RatingPopupMenu>;
    using D = RatingPopupMenu;
    // Built on the first call and shared afterwards. The slider adds three names to the list:
    // "stars", "stars_fill" and "stars_handle".
    static const Slots slots(popup_inputs::Joined<Slots::Slot>(
        {
            Slots::Bind("backdrop", &D::__backGround),
            Slots::Bind("panel", &D::__panelRect),
            Slots::Bind("confirm", &D::_confirmBtn),
            Slots::Bind("star_1", &D::_starBtn1_Img),
            Slots::Bind("star_2", &D::_starBtn2_Img),
            Slots::Bind("star_3", &D::_starBtn3_Img),
            Slots::Bind("star_4", &D::_starBtn4_Img),
            Slots::Bind("star_5", &D::_starBtn5_Img),
            Slots::Bind("hint", &D::_helpStartsAnimator),
        },
        {popup_inputs::SliderSlots<D>("stars")}));
    return slots;
}

void BuildRatingPopupMenu(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    auto& popup = root.AddComponent<RatingPopupMenu>();
    const BuiltSlots built = menu_screens::Build(root, RatingPopupMenu::kScreenName, RatingSlots(), popup);
    // Set by hand because the slider component does not exist until the screen is built, so no
    // slot in the list can bind it.
    popup._slider = &popup_inputs::MakeSlider(built, "stars");
    // Widens the slider's range from 0 to 1 to 0 to 5, which the one-unit-per-star sum in the
    // Start listener relies on.
    popup._slider->SetRange(0, RatingPopupMenu::kStars);
}
