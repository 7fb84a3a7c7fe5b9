#pragma once
// The root of an interface. It lays its rect-transform tree over the screen (or over its
// camera's viewport) in canvas units: screen pixels divided by the scale factor of the
// CanvasScaler on the same object (1 without one). Canvases draw after the cameras, by ascending
// `sortingOrder`, and the topmost takes touches first. A canvas inside another canvas is part of
// the outer one.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class Canvas : public engine::Component {
public:
    int sortingOrder = 0;
    // The camera whose viewport the canvas covers; none: the whole screen.
    engine::Ref<render::Camera> worldCamera;

    float scaleFactor() const;
    render::Rect pixelRect() const;  // screen pixels, origin bottom left
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;

    // Sizes the root to the screen and syncs every rect transform below.
    void UpdateLayout();

    // Screen pixels and an element's local space.
    engine::Vec2 LocalToScreen(const engine::Transform& element, engine::Vec2 local) const;
    engine::Vec2 ScreenToLocal(const engine::Transform& element, engine::Vec2 screen) const;

    // The root canvas an object is drawn by, or null.
    static Canvas* RootCanvasOf(const engine::GameObject& object);

protected:
    // Also when nothing draws (headless), so positions read by game logic are current.
    void LateUpdate() override { UpdateLayout(); }
};

}  // namespace ui
