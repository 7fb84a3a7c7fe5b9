/*
 * Works out the desktop's banner heights and picks the bridge that answers callers.
 */
#include "view/HostBridge.h"

#include <algorithm>

#include "platform/device/Screen.h"

namespace {
HostBridge* g_bridge = nullptr;
constexpr float DP_PER_INCH = 160;
}  // namespace

float DesktopHost::BannerHeightInPixels(BannerSize size) {
    // A reported density of 0 counts as 1, which keeps the division below finite.
    const float pixelsPerDp = std::max(1.0f, device::Screen::dpi()) / DP_PER_INCH;
    if (size == BannerSize::BANNER) return 50 * pixelsPerDp;
    const float screenDp = static_cast<float>(device::Screen::height()) / pixelsPerDp;
    // At 320 dpi a window 1440 pixels high is 720 dp, which gives 50 dp, or 100 pixels.
    const float dp = screenDp <= 400 ? 32 : (screenDp <= 720 ? 50 : 90);
    return dp * pixelsPerDp;
}

HostBridge& CurrentHostBridge() {
    static DesktopHost desktop;
    return g_bridge ? *g_bridge : desktop;
}

void SetHostBridge(HostBridge* bridge) {
    g_bridge = bridge;
}
