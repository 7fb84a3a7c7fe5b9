#pragma once
// Helps a portrait interface fit the phone. Interfaces are designed 640 units wide and 1136
// tall (9:16); a screen narrower than that (a tall phone) gets more logical height, a wider
// one keeps 1136, and the canvas-scaler match follows: 1 (fit the height) on 9:16 and wider,
// 0 (fit the width) on taller screens. A screen of no size counts as 9:16.
#include "view/HostBridge.h"

namespace Utils {

class Screen {
public:
    static constexpr float STANDARD_SCREEN_RATIO = 0.5625f;  // 9:16, width / height
    static constexpr float LOGIC_SCREEN_WIDTH = 640;
    static constexpr float LOGIC_SCREEN_HEIGHT = 1136;
    // From Android 9 (API 28) the window may draw into the display cut-out.
    static constexpr int CUTOUT_SDK_INT = 28;
    static constexpr int LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES = 1;

    // For the current screen.
    static float GetLogicScreenHeight();
    static float GetCanvasScalerMatch();
    // For a screen of `width` x `height` pixels.
    static float LogicScreenHeight(int width, int height);
    static float CanvasScalerMatch(int width, int height);

    static int GetSdkInt();
    // On Android 9 and later, lets the window draw into the short-edge display cut-out.
    static void SetFullScreen();
};

}  // namespace Utils
