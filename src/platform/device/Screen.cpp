/*
 * Keeps the display's size, density and safe area in plain globals that the setters overwrite and
 * the getters read.
 */
#include "platform/device/Screen.h"

namespace device::Screen {
namespace {
int g_width = 540;
int g_height = 960;
float g_dpi = 96;
render::Rect g_safeArea;
}  // namespace

int width() {
    return g_width;
}
int height() {
    return g_height;
}
float dpi() {
    return g_dpi;
}
render::Rect safeArea() {
    // Worked out on each call, so the full-screen fallback follows later SetSize calls.
    if (g_safeArea.width <= 0 || g_safeArea.height <= 0)
        return {0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
    return g_safeArea;
}

void SetSize(int width, int height) {
    // At least 1, so dividing by the width or height cannot divide by zero.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void SetDpi(float dpi) {
    g_dpi = dpi;
}
void SetSafeArea(render::Rect area) {
    g_safeArea = area;
}

}  // namespace device::Screen
