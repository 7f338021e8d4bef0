// The motor hint's check and pulse.
#include "garage/screen/HintMotorUpgrade.h"

#include "garage/CarsDataManager.h"
#include "engine/ui/GraphicTween.h"
#include "garage/GarageManager.h"
#include "menus/UIManager.h"

// Each purchase, screen refresh and enabling leads to one check, which either stops the pulse or
// queues an overlay window whose callback starts it. The circle's own active flag serves as the
// record of whether the hint is showing, so Play and Stop have to keep it right. circleHint must
// be set before Awake, and nearly every method here uses it unchecked.
void HintMotorUpgrade::Awake() {
    circleHint->transform().SetLocalScale({0, 0, 1});
    circleHint->gameObject().SetActive(false);
}

void HintMotorUpgrade::OnEnable() {
    if (GarageManager* garage = GarageManager::Instance.Get()) {
        _purchased = garage->OnPurchasedUpgrade.Subscribe([this] { Check(); });
        // Another car shown from the list hides the hint, car 0 shown again brings it back.
        _refresh = garage->OnScreenRefresh.Subscribe([this](const GarageScreenState&) { Check(); });
    }
    // Covers the state as it is on enabling, before either event has come.
    Check();
}

void HintMotorUpgrade::OnDisable() {
    _purchased = {};
    _refresh = {};
    Stop();
}

bool HintMotorUpgrade::isShowing() const { return circleHint->gameObject().activeSelf(); }

// Level 3 is still due, level 4 no longer. If either manager is missing, the hint is not due, so
// Check hides it.
bool HintMotorUpgrade::IsDue() const {
    const GarageManager* garage = GarageManager::Instance.Get();
    const CarsDataManager* records = CarsDataManager::Instance.Get();
    return garage && records && garage->getSelectedCarID() == kCarId &&
           records->GetCarData(kCarId).MCSLO < kMotorLevel;
}

void HintMotorUpgrade::Check() {
    if (!IsDue()) {
        Stop();
        return;
    }
    // Check runs at every refresh, so without the first two tests each refresh would queue another
    // window.
    if (isShowing() || _waitingForWindow || !UIManager::Instance) return;
    _waitingForWindow = true;
    UIManager::Instance->ShowOverView(
        [hint = engine::Ref<HintMotorUpgrade>(this)] {
            if (!hint) return;
            hint->_waitingForWindow = false;
            // Checked again: the car may have changed while the window waited.
            if (hint->IsDue()) hint->Play();
            // Called whether or not the hint played, so the queue gets its turn back in both
            // cases.
            if (hint->_closeOverView) hint->_closeOverView();
        },
        _closeOverView, nullptr, UIManager::OverWindowType::Toturial, UIManager::MainMenus::Garage,
        true, 0, TopCanvasMode::Hidden);
}

void HintMotorUpgrade::Play() {
    engine::GameObject& circle = circleHint->gameObject();
    circle.SetActive(true);
    engine::Transform& transform = circle.transform();
    transform.SetLocalScale({0, 0, 1});
    // Both tweens loop without end (-1) over the same duration, so growth and fade restart
    // together until Stop kills them.
    _scale = engine::Tweens::Scale(transform, kPulseScale, durationAnimation)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetLoops(-1, engine::LoopType::Restart);
    _fade = engine::ui::FadeTo(*circleHint, 0.0f, durationAnimation, 1.0f)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Restart);
}

// Also reached when nothing is pulsing, since Check calls it each time the hint is not due.
void HintMotorUpgrade::Stop() {
    _scale.Kill();
    _fade.Kill();
    circleHint->gameObject().SetActive(false);
    circleHint->transform().SetLocalScale({0, 0, 1});
}
