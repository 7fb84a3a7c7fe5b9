/*
 * Derives the logical canvas height and the scaler match from the screen's width-to-height ratio,
 * and reaches the Android window through the host bridge. The getters without a size feed the
 * device's current one into the two functions that take it.
 */
#include "view/Screen.h"

#include "platform/device/Screen.h"
#include "platform/engine/Log.h"

namespace Utils {

namespace {

// Width over height; none when the screen has no size.
bool Ratio(int width, int height, float& ratio) {
    // Leaves ratio untouched on failure, so the caller's starting value stands, and keeps a zero
    // height out of the division.
    if (width <= 0 || height <= 0) return false;
    ratio = static_cast<float>(width) / static_cast<float>(height);
    return true;
}

}  // namespace

float Screen::LogicScreenHeight(int width, int height) {
    float ratio = STANDARD_SCREEN_RATIO;
    if (!Ratio(width, height, ratio) || ratio >= STANDARD_SCREEN_RATIO) return LOGIC_SCREEN_HEIGHT;
    // A 1080 x 2400 screen has ratio 0.45, so it gets 640 / 0.45, about 1422 units.
    return LOGIC_SCREEN_WIDTH / ratio;
}

float Screen::CanvasScalerMatch(int width, int height) {
    float ratio = STANDARD_SCREEN_RATIO;
    if (!Ratio(width, height, ratio)) return 1;
    return ratio >= STANDARD_SCREEN_RATIO ? 1 : 0;
}

float Screen::GetLogicScreenHeight() {
    return LogicScreenHeight(device::Screen::width(), device::Screen::height());
}

float Screen::GetCanvasScalerMatch() {
    return CanvasScalerMatch(device::Screen::width(), device::Screen::height());
}

int Screen::GetSdkInt() {
    return CurrentHostBridge().SdkInt();
}

void Screen::SetFullScreen() {
    if (GetSdkInt() < CUTOUT_SDK_INT) return;
    // The window belongs to Android's interface thread.
    CurrentHostBridge().RunOnUiThread([] {
        // Fetched again here, so the lambda captures nothing from the calling thread.
        HostBridge& host = CurrentHostBridge();
        engine::Log::Info("layoutInDisplayCutoutMode: " + std::to_string(host.DisplayCutoutMode()));
        host.SetDisplayCutoutMode(LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES);
    });
}

}  // namespace Utils
