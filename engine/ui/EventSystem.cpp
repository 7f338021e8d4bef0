// Pointer tracking and event routing with bubbling, clicks and drag thresholds.
#include "engine/ui/EventSystem.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/input/Input.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

/// `from` or its nearest ancestor with an active handler of this kind.
template <typename Handler>
GameObject* FindHandler(GameObject* from) {
    // The walk starts at `from` itself; an object whose handlers are all disabled is passed over,
    // so the event bubbles on to its ancestors.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (FirstActive<Handler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

/// Calls every handler of this kind on `target`; they may add, remove or destroy components.
template <typename Handler, typename Call>
void Send(GameObject* target, std::string_view what, Call&& call) {
    if (target == nullptr) return;
    // Handlers are collected before any is called, because a call may change the component list.
    // The Ref beside each pointer shows whether an earlier call destroyed or disabled that
    // component.
    std::vector<std::pair<Ref<Component>, Handler*>> handlers;
    for (const auto& c : target->components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsAlive() && c->isActiveAndEnabled())
            handlers.emplace_back(c.get(), h);
    for (auto& [component, handler] : handlers)
        if (component && component->isActiveAndEnabled()) Guard(what, [&] { call(*handler); });
}

GameObject* ObjectHit(Engine& engine, Vector2 position) {
    Graphic* hit = RaycastTopmost(engine, position);
    return hit ? &hit->gameObject() : nullptr;
}

}  // namespace

void EventSystem::SetDragThreshold(float pixels) {
    if (pixels < 0)
        throw std::invalid_argument("EventSystem: the drag threshold must not be negative");
    // With 0 the first Move() starts a drag even without motion, since the distance test is >=.
    dragThreshold_ = pixels;
}

void EventSystem::SetSelected(GameObject* object) {
    if (selected_.Get() == object) return;
    // The new selection is stored before either event goes out, so a handler that reads selected()
    // during OnDeselect already sees the new object and does not clear it by mistake.
    GameObject* old = std::exchange(selected_, Ref<GameObject>(object)).Get();
    Send<IDeselectHandler>(old, "EventSystem.OnDeselect",
                           [](IDeselectHandler& h) { h.OnDeselect(); });
    Send<ISelectHandler>(object, "EventSystem.OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Awake() {
    // A destroyed instance leaves the Ref empty, so an event system that wakes later can take its
    // place.
    if (!Instance) Instance = this;
}

void EventSystem::Update() {
    if (Instance.Get() != this) return;
    // Layout is brought up to date first so that the hit tests below use current rects.
    LayoutRebuilder::RebuildDirty();
    const Input& input = Input::Current();
    const float height = static_cast<float>(Screen::height());
    auto toUi = [height](Vector2 window) { return Vector2{window.x, height - window.y}; };

    const Vector2 mouse = toUi(input.mousePosition());
    if (input.GetMouseButtonDown(0)) Press(mouse_.emplace(Pointer{}), mouse);
    if (mouse_) Move(*mouse_, mouse);
    // Checking the held state as well ends a press whose up event was not seen. A press and
    // release within one frame run Press, Move and Release in this one update.
    if (mouse_ && (input.GetMouseButtonUp(0) || !input.GetMouseButton(0))) {
        Release(*mouse_);
        mouse_.reset();
    }

    for (const auto& [id, touch] : input.touches()) {
        auto [it, isNew] = fingers_.try_emplace(id);
        it->second.data.pointerId = id;
        if (isNew)
            Press(it->second, toUi(touch.position));
        else
            Move(it->second, toUi(touch.position));
    }
    // A finger missing from the input has lifted; it is released at its last known position.
    // erase() returns the next entry, which keeps the loop valid.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (input.touches().contains(it->first)) {
            ++it;
            continue;
        }
        Release(it->second);
        it = fingers_.erase(it);
    }
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    p.data.position = p.data.pressPosition = position;
    p.data.delta = {};
    GameObject* hit = ObjectHit(engine(), position);
    // A press on something without a select handler selects null, which is how a tap elsewhere
    // ends text editing.
    SetSelected(FindHandler<ISelectHandler>(hit));
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    Send<IPointerDownHandler>(down, "EventSystem.OnPointerDown",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
    p.click = FindHandler<IPointerClickHandler>(hit);
    // An object that handles only clicks still counts as pressed, so Move() can compare it with
    // the drag target.
    p.press = down ? down : p.click.Get();
    p.drag = FindHandler<IDragHandler>(hit);
    p.dragging = false;
    p.eligibleForClick = true;
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
    // Distance is measured straight from the press point, not along the path: with threshold 10, a
    // press at (100, 100) becomes a drag at (106, 108).
    if (!p.dragging && p.drag && (position - p.data.pressPosition).magnitude() >= dragThreshold_) {
        p.dragging = true;
        Send<IBeginDragHandler>(p.drag.Get(), "EventSystem.OnBeginDrag",
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        // When one object is both pressed and dragged, it keeps its press and can still be clicked
        // on release.
        if (p.press != p.drag) {
            // The drag takes the pointer over: the pressed control lets go and will not click.
            Send<IPointerUpHandler>(p.press.Get(), "EventSystem.OnPointerUp",
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.press.Reset();
            p.eligibleForClick = false;
        }
    }
    // The frame that starts a drag sends OnDrag right after OnBeginDrag; a still pointer sends
    // none.
    if (p.dragging && (p.data.delta.x != 0 || p.data.delta.y != 0))
        Send<IDragHandler>(p.drag.Get(), "EventSystem.OnDrag",
                           [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Release(Pointer& p) {
    p.data.delta = {};
    Send<IPointerUpHandler>(p.press.Get(), "EventSystem.OnPointerUp",
                            [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // The hit is tested again after OnPointerUp, so changes made by those handlers count. Handlers
    // are compared, not the graphics hit: pressing a button's label and releasing on its icon
    // still clicks the button.
    GameObject* clickNow = FindHandler<IPointerClickHandler>(ObjectHit(engine(), p.data.position));
    if (p.eligibleForClick && p.click && p.click.Get() == clickNow)
        Send<IPointerClickHandler>(clickNow, "EventSystem.OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    if (p.dragging)
        Send<IEndDragHandler>(p.drag.Get(), "EventSystem.OnEndDrag",
                              [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
}

}  // namespace engine::ui
