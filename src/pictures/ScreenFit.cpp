#include "pictures/ScreenFit.h"

#include <algorithm>

#include "platform/device/Screen.h"

namespace ScreenFit {

engine::Vec2 CentredSafeHalfSize(engine::Vec2 screenSize, const render::Rect& safeArea) {
    const engine::Vec2 centre = screenSize / 2;
    engine::Vec2 half = centre;
    if (safeArea.width > 0 && safeArea.height > 0) {
        half.x = std::min({half.x, centre.x - safeArea.x, safeArea.x + safeArea.width - centre.x});
        half.y = std::min({half.y, centre.y - safeArea.y, safeArea.y + safeArea.height - centre.y});
    }
    // A safe area that misses the centre leaves no room; keep the fit finite.
    return {std::max(half.x, 1.0f), std::max(half.y, 1.0f)};
}

engine::Vec2 CentredSafeHalfSize() {
    return CentredSafeHalfSize(
        {static_cast<float>(device::Screen::width()), static_cast<float>(device::Screen::height())},
        device::Screen::safeArea());
}

float FitScale(engine::Vec2 halfSize, engine::Vec2 reference, bool keepWidth, bool onlyThinner) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    const float byWidth = 2 * halfSize.x / reference.x;
    const float byHeight = 2 * halfSize.y / reference.y;
    if (!keepWidth) return byHeight;
    // Wider than the reference: the width would leave the height cut off; keep the height.
    if (onlyThinner && byWidth > byHeight) return byHeight;
    return byWidth;
}

}  // namespace ScreenFit
