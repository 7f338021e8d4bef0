// The finish-line switch.
#include "driving/pickups/CollectableSwitchCollectableGamePlay.h"

#include <memory>

#include "core/LayerSorting.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/pickups/PickupHud.h"
#include "driving/pickups/PickupLayers.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace {
/// How far above the collectables canvas the switch rises, units.
constexpr float kRise = 4.3f;
/// The switch's size on arrival: its full picture size.
constexpr engine::Vector3 kArrivalScale{1.0f, 1.0f, 1.0f};
/// Where the switch rises when the screen has no collectables canvas: the screen's centre.
constexpr engine::Vector2 kFallbackPoint{0.5f, 0.5f};
}  // namespace

void CollectableSwitchCollectableGamePlay::Awake() {
    // Collect moves these sprites to the interface layer and FadeOut fades them, so a sprite added
    // later than this would take part in neither.
    for (auto* renderer :
         gameObject().GetComponentsInChildren<engine::render::SpriteRenderer>(true))
        childSpriteRenederObjrcts.emplace_back(renderer);
    transform().SetLocalPosition({0.0f, 4.5f, 0.0f});
    // The starting size for the growth in Collect, which scales x and y from 0.8 to 1.
    transform().SetLocalScale({0.8f, 0.8f, 0.0f});
}

void CollectableSwitchCollectableGamePlay::Collect() {
    if (_isCollected) return;
    // Marked before anything moves, so a second call cannot start a second pair of tweens.
    _isCollected = true;
    if (const UIManagerLevel* screen = UIManagerLevel::Instance.Get())
        __targetRect = screen->_collectableCanvas;
    engine::Transform* plane = PickupHud::Plane(engine());
    // Must come before the local position is read and the tweens start, as the target and the
    // local move are both in the plane's coordinates.
    if (plane) transform().SetParent(plane, true);
    PickupLayers::RegisterSortingLayers();
    for (auto& renderer : childSpriteRenederObjrcts)
        if (renderer) LayerSorting::ChangeLayerName(*renderer, PickupLayers::kUi);

    engine::Vector3 to = transform().localPosition();
    if (plane) to = PickupHud::TargetInPlane(*plane, __targetRect.Get(), kFallbackPoint);
    // Without a plane the switch rises from where it stands: from the local height of 4.5 set in
    // Awake it would go to 8.8.
    to.y += kRise;
    // Each tween holds its own copy of the callback, so the count has to be shared. The first to
    // finish takes it from 2 to 1, the second to 0, which starts the fade once.
    auto pending = std::make_shared<int>(2);
    auto bothDone = [this, pending] {
        if (--*pending == 0) FadeOut();
    };
    engine::Tweens::MoveLocal(transform(), to, kRiseSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(bothDone);
    engine::Tweens::Scale(transform(), kArrivalScale, kRiseSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(bothDone);
}

void CollectableSwitchCollectableGamePlay::FadeOut() {
    // Counts every sprite, also one that no longer exists, which the loop counts off at once. With
    // three sprites and one of them gone, the loop leaves 2, and the last of the two fades
    // destroys the object.
    auto pending = std::make_shared<std::size_t>(childSpriteRenederObjrcts.size());
    auto fadeDone = [this, pending] {
        if (--*pending == 0) engine().Destroy(gameObject());
    };
    for (auto& ref : childSpriteRenederObjrcts) {
        engine::render::SpriteRenderer* renderer = ref.Get();
        if (!renderer) {
            fadeDone();
            continue;
        }
        engine::Tweens::To(
            renderer, [renderer] { return renderer->opacity(); },
            [renderer](float a) { renderer->SetOpacity(a); }, 0.0f, kFadeSeconds)
            .SetDelay(kFadeDelay)
            .OnComplete(fadeDone);
    }
    // Without sprites no callback would ever run, so the object is destroyed here.
    if (childSpriteRenederObjrcts.empty()) engine().Destroy(gameObject());
}
