#pragma once
// What a dot-path picture is judged against, drawn over the level maker's picture: the stored
// path, and the outline of its corridor, as far from the path as the check radius allows (a
// stroke that leaves the corridor scores 0, one that touches enough of the path passes).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/LineRenderer.h"

class SolutionPreview : public engine::Component {
public:
    engine::Ref<render::LineRenderer> corridor;
    engine::Ref<render::LineRenderer> path;

    // World points of the unlifted picture; radius in world units.
    void Show(const std::vector<engine::Vec2>& points, float checkRadius);
    void Hide();

    // The corridor's edge: the path offset by `radius` on either side, joined by half circles
    // round its ends, as one closed loop.
    static std::vector<engine::Vec2> CorridorOutline(const std::vector<engine::Vec2>& points,
                                                     float radius);
};
