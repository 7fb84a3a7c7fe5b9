/*
 * Follows the primary touch each frame and extends the drawn line by each point it keeps. A new
 * press clears the former trace first, so a finished one stays visible until then unless
 * ClearGesture is called from outside.
 */
#include "judging/GestureLineRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

void GestureLineRenderer::Update() {
    if (!isEnabled) return;
    const input::TouchInput& in = engine::Input();
    virtualKeyPosition = in.SamplePrimary(virtualKeyPosition);

    if (in.PrimaryDown()) ClearGesture();
    if (!in.PrimaryHeld()) return;

    point = {virtualKeyPosition.x, -virtualKeyPosition.y};
    // At the default spacing, a move from (100, -200) to (106, -208) measures exactly 10 and is
    // dropped.
    if (!points.empty() && engine::Vec2::Distance(point, points.back()) <= distanceBetweenPoints)
        return;
    points.push_back(point);
    ++vertexCount;
    render::LineRenderer* line = gestureRenderer.get();
    if (!line) return;
    line->SetPositionCount(vertexCount);
    if (const render::Camera* camera = render::Camera::main())
        line->SetPosition(
            vertexCount - 1,
            camera->ScreenToWorldPoint({virtualKeyPosition.x, virtualKeyPosition.y, TRACE_DEPTH}));
}

void GestureLineRenderer::ClearGesture(engine::Object* /*sender*/) {
    points.clear();
    vertexCount = 0;
    render::LineRenderer* line = gestureRenderer.get();
    if (!line || line->positionCount() == 0) return;
    // Copied before the line is emptied, because the handlers receive the old vertices.
    const std::vector<engine::Vec3> removed = line->positions();
    line->SetPositionCount(0);
    onGestureCleared.Raise(removed);
}
