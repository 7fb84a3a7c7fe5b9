#pragma once
// A polyline drawn as a stroke: a ribbon `width` wide through the positions, with rounded
// joints and caps.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/StrokeGeometry.h"

namespace render {

class LineRenderer : public Drawable {
public:
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    // Growing keeps the existing vertices and adds new ones at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, engine::Vec3 position);
    engine::Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<engine::Vec3> positions) { m_positions = std::move(positions); }
    const std::vector<engine::Vec3>& positions() const { return m_positions; }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    // World positions, or positions in the object's local space when false.
    bool useWorldSpace = true;
    bool roundCaps = true;
    bool roundJoints = true;

    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    void Draw(DrawContext& context) const override;

private:
    std::vector<engine::Vec3> m_positions;
    mutable Mesh m_mesh;  // reused from frame to frame
};

}  // namespace render
