// An icon's flight.
#include "menus/CollectableItemMainMenu.h"

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "engine/time/SmoothDamp.h"
#include "menus/MenuPoints.h"

namespace {
// An icon this close to its counter (menu world units) has arrived.
constexpr float kArrivedDistance = 0.1f;
constexpr float kEndAlpha = 0.5f;
constexpr float kAlphaStep = 0.1f;  // of the way to kEndAlpha, per frame
}  // namespace

// Keeps the target and the smoothing time for the coroutine, which reads them every frame. An icon
// without an Image still flies, only without the fade.
void CollectableItemMainMenu::Move(float timeSpeed, engine::Vector3 endPoint) {
    _endPoint = endPoint;
    _timeSpeed = timeSpeed;
    _Img = GetComponent<engine::ui::Image>();
    StartCoroutine(Fly());
}

void CollectableItemMainMenu::Step() {
    engine::Transform& t = transform();
    const engine::Vector3 at = t.position();
    const float dt = engine::Time::deltaTime();
    // Each axis is smoothed separately, and its velocity stays in `reff` from one frame to the
    // next; resetting it would make the glide stutter.
    const engine::Vector3 next{engine::SmoothDamp(at.x, _endPoint.x, reff.x, _timeSpeed, dt),
                               engine::SmoothDamp(at.y, _endPoint.y, reff.y, _timeSpeed, dt), 0};
    t.SetPosition(next);
    if (_Img) {
        const engine::render::Color c = _Img->color();
        // From full opacity the alpha goes 1, 0.95, 0.905 and so on, nearing 0.5 without passing
        // it.
        _Img->SetColor(c.WithAlpha(c.a + (kEndAlpha - c.a) * kAlphaStep));
    }
}

// Positions are in pixels, so the world-unit limit is scaled: at 100 pixels per unit the icon
// arrives within 10 pixels. Depth is ignored.
bool CollectableItemMainMenu::Arrived() const {
    const engine::Vector3 gap = _endPoint - transform().position();
    return engine::Vector2{gap.x, gap.y}.magnitude() <
           kArrivedDistance * menu_points::PixelsPerUnit();
}

engine::Routine CollectableItemMainMenu::Fly() {
    co_await engine::NextFrame{};
    do {
        Step();
        co_await engine::EndOfFrame{};
    } while (!Arrived());
    // The smoothing only closes in on the target, so the last gap is jumped and the icon ends the
    // frame exactly on its counter before it goes.
    transform().SetPosition({_endPoint.x, _endPoint.y, 0});
    co_await engine::EndOfFrame{};
    engine().Destroy(gameObject());
}
