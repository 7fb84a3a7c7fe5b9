#pragma once
// What the UI input dispatcher tells interface components. A component takes part by deriving
// from the handler interfaces it wants; the dispatcher finds the nearest enabled handler from
// the touched object up through its parents.
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace ui {

struct PointerEventData {
    int pointerId = 0;
    engine::Vec2 position;       // screen pixels, origin bottom left
    engine::Vec2 pressPosition;  // where the finger went down
    engine::Vec2 delta;          // since the previous event of this finger
    bool dragging = false;
    // The handler may set this in OnInitializePotentialDrag: drag from the first movement.
    bool useDragThreshold = true;
    engine::GameObject* pointerPress = nullptr;  // the object that took the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
// A press and release on the same object with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
// Selection moves to what was pressed (text fields keep focus while selected).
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

}  // namespace ui
