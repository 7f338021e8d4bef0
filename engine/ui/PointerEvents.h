// What a pointer event says, and the handler interfaces components implement to receive one.
#pragma once

#include <cstdint>

#include "engine/core/Vector.h"

namespace engine::ui {

/// One pointer (the mouse or a finger) at the moment of an event.
struct PointerEventData {
    /// -1 for the mouse, the finger id for a touch.
    std::int64_t pointerId = -1;
    /// Screen pixels, origin bottom-left, y up.
    Vector2 position;
    /// Movement since the previous event of this pointer, pixels.
    Vector2 delta;
    /// Where the pointer went down, pixels.
    Vector2 pressPosition;
};

// Events go to the topmost raycast target's object, or bubble up to the first ancestor with a
// handler of that kind.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};
/// Sent to the object that took the pointer down, wherever the pointer is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};
/// Down and up over the same handler without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};
/// Sent to the drag handler once the pointer has moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};
/// Every move while dragging.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};
/// The object became the event system's selection (a pressed input field takes focus).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
