#pragma once
// The layout rectangle of an interface element. Its parent's rectangle, the anchors and the
// size delta give its size; the anchors and the pivot give the reference point that
// `anchoredPosition` is measured from. Rectangles are in the element's local space, relative to
// its pivot. The transform's local position is kept equal to reference + anchored position, so
// moving the object through the plain transform (a tween, say) moves it the same way.
#include <cstddef>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"

namespace ui {

class RectTransform : public engine::Transform {
public:
    using Transform::Transform;

    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 sizeDelta{100, 100};

    engine::Vec2 anchoredPosition() const;
    void SetAnchoredPosition(engine::Vec2 position);

    // Local rectangle, relative to the pivot.
    render::Rect rect() const;
    // The parent's rectangle (null when the parent is not a rect transform: a canvas root).
    RectTransform* parentRect() const;

    // Edges relative to the anchors, as a layout editor shows them.
    engine::Vec2 offsetMin() const;
    engine::Vec2 offsetMax() const;
    void SetOffsets(engine::Vec2 min, engine::Vec2 max);
    // Fills the parent, inset by the offsets.
    void Stretch(engine::Vec2 insetMin = {}, engine::Vec2 insetMax = {});
    // Anchors and pivot at one point of the parent (0..1), with a size and an offset.
    void Place(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {});

    // Corners of the rectangle: bottom left, top left, top right, bottom right.
    void GetLocalCorners(engine::Vec3 (&corners)[4]) const;
    void GetWorldCorners(engine::Vec3 (&corners)[4]) const;
    // Whether a point in this element's local space lies in its rectangle.
    bool ContainsLocal(engine::Vec2 point) const { return rect().Contains(point); }

    // Re-derives the local position from the anchored position after the parent's rectangle may
    // have changed (the canvas runs it every frame before drawing and hit testing). A move made
    // through the plain transform since the last sync counts as a new anchored position.
    void SyncLayout();

private:
    engine::Vec2 AnchorReference() const;

    engine::Vec2 m_anchored;
    engine::Vec2 m_reference;  // the reference point m_anchored was last applied against
};

// A reference to a rect transform that turns null once its object is freed (engine::Ref for
// components, which a transform is not).
class RectRef {
public:
    RectRef() = default;
    RectRef(std::nullptr_t) {}
    RectRef(RectTransform* rect);
    RectRef(RectTransform& rect) : RectRef(&rect) {}

    RectTransform* get() const { return m_owner.get() ? m_rect : nullptr; }
    RectTransform* operator->() const { return get(); }
    RectTransform& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    RectTransform* m_rect = nullptr;
    engine::Ref<engine::GameObject> m_owner;
};

}  // namespace ui
