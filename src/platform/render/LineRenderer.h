#pragma once
// A polyline drawn as a stroke: a ribbon `width` wide through the positions, with rounded
// joints and caps.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"

namespace render {

class LineRenderer : public engine::Component {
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
    int sortingOrder = 0;
    bool roundCaps = true;
    bool roundJoints = true;

    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

private:
    std::vector<engine::Vec3> m_positions;
};

}  // namespace render
