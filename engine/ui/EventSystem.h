// EventSystem: turns the mouse and touches into pointer events for the UI's handlers.
#pragma once

#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

/// Each frame it reads Input (mouse button 0 and every finger), finds the topmost raycast target
/// under each pointer and sends down, up, click and drag events, which bubble from the object hit
/// to the first ancestor that handles them. A click needs the release over the handler that took
/// the press and no drag in between; a drag starts once the pointer has moved dragThreshold
/// pixels from where it went down, and then cancels the press of a different object.
class EventSystem final : public Component {
public:
    /// The first event system that woke; absent once destroyed.
    static inline Ref<EventSystem> Instance;

    /// Pixels a pointer must move before a drag starts; default 10.
    float dragThreshold() const { return dragThreshold_; }
    /// Throws std::invalid_argument for a negative threshold.
    void SetDragThreshold(float pixels);

    /// The selected object (focus of an input field), or null.
    GameObject* selected() const { return selected_.Get(); }
    /// Sends OnDeselect to the old selection and OnSelect to the new one.
    void SetSelected(GameObject* object);

    void Awake() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press;  // took the down (or would take the click)
        Ref<GameObject> click;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer);

    float dragThreshold_ = 10.0f;
    Ref<GameObject> selected_;
    std::optional<Pointer> mouse_;
    std::map<std::int64_t, Pointer> fingers_;
};

}  // namespace engine::ui
