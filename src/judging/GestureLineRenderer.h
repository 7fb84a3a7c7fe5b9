#pragma once
// The visible trace of the finger: touch 0 (or the mouse) sampled in screen pixels, a point
// kept when more than `distanceBetweenPoints` from the last one, drawn by a line renderer.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/LineRenderer.h"

class GestureLineRenderer : public engine::Component {
public:
    // Distance in front of the main camera at which trace vertices are placed.
    static constexpr float TRACE_DEPTH = 10;

    engine::Ref<render::LineRenderer> gestureRenderer;
    bool isEnabled = true;  // false: neither samples nor clears by itself (the game is won)
    engine::Vec3 virtualKeyPosition;
    engine::Vec2 point;
    std::vector<engine::Vec2> points;  // (screen x, -screen y)
    int vertexCount = 0;
    float distanceBetweenPoints = 10;
    // Raised by ClearGesture with the world vertices it removes, when there were any, so the
    // screen can let the finished stroke linger and fade.
    engine::Event<const std::vector<engine::Vec3>&> onGestureCleared;

    // Empties the trace; also the stroke capture's clear handler.
    void ClearGesture(engine::Object* sender = nullptr);

protected:
    void Update() override;
};
