#pragma once
// Stretches a backdrop so it covers whatever a fitted camera shows: every frame its object is
// scaled so that `size` (its world size at scale 1) spans the camera's view from top to bottom
// and `sideMargin` times its width, so a sideways shake never shows an edge.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

class CoverCameraView : public engine::Component {
public:
    engine::Ref<render::Camera> camera;
    engine::Vec2 size{1, 1};
    float sideMargin = 2;

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};
