#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace render {

void LineRenderer::SetPositionCount(int count) {
    m_positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, engine::Vec3 position) {
    if (index < 0 || index >= positionCount()) return;
    m_positions[static_cast<std::size_t>(index)] = position;
}

engine::Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return m_positions[static_cast<std::size_t>(index)];
}

}  // namespace render
