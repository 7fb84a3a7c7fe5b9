#pragma once
// The drawing-limit rectangle of a gesture-judged picture, an element of the game screen's
// canvas. A picture stores it in layout units (canvas units of the 720 x 1280 reference layout,
// from the camera's centre: a hundred to a world unit). It is turned into screen pixels through
// the game camera, so it stays on the picture at any window size.
#include "judging/GestureLimitRectBounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

class GestureLimitArea : public engine::Component, public GestureLimitRectBounds {
public:
    engine::Ref<render::Camera> worldCamera;  // unset: the main camera

    void Place(engine::Vec2 anchoredPosition, engine::Vec2 size, float angleZ,
               float liftWorldY) override;
    // The rectangle unrotated, in screen pixels.
    render::Rect ClampRect() const override;
    bool ContainsScreenPoint(engine::Vec2 screenPoint, const render::Camera* camera) const override;

    // The placed rectangle in world units: centre (lifted) and size; angle in degrees.
    engine::Vec2 worldCenter() const { return m_center; }
    engine::Vec2 worldSize() const { return m_size; }
    float angle() const { return m_angle; }

private:
    const render::Camera* CurrentCamera() const;
    float PixelsPerWorldUnit(const render::Camera& camera) const;

    engine::Vec2 m_center;
    engine::Vec2 m_size;
    float m_angle = 0;
};
