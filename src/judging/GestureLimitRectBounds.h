#pragma once
// The drawing-limit rectangle of a gesture-judged picture, an object on the game screen's
// canvas. The game screen adapts its rect transform to this.
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

class GestureLimitRectBounds {
public:
    virtual ~GestureLimitRectBounds() = default;

    // Anchored position and size in canvas units, rotation in degrees about the view axis; then
    // moved up by `liftWorldY` world units, as the picture is.
    virtual void Place(engine::Vec2 anchoredPosition, engine::Vec2 size, float angleZ,
                       float liftWorldY) = 0;
    // The rectangle's pixel-adjusted rectangle on its canvas, shifted by its world x and y: the
    // box strokes are clamped into.
    virtual render::Rect ClampRect() const = 0;
    // Whether the (possibly rotated) rectangle covers a screen point seen through `camera`.
    virtual bool ContainsScreenPoint(engine::Vec2 screenPoint,
                                     const render::Camera* camera) const = 0;
};
