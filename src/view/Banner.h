#pragma once
// The height of the banner advert on this screen. The smart banner is taken when it leaves at
// least 1036 logical units (the 1136-unit design less 100) for the game; otherwise, or when the
// phone cannot be asked, the standard banner. Heights are screen pixels.
#include "view/HostBridge.h"

namespace Utils {

class Banner {
public:
    static constexpr float MIN_CONTENT_HEIGHT = 1036;  // logical units
    static constexpr float FALLBACK_HEIGHT = 100;      // pixels, when the phone fails to answer
    static constexpr int SMART_BANNER_SDK_INT = 28;    // Android 9

    // Whether the last measurement chose the smart banner (on Android 9 and later only).
    static bool isSmartBanner() { return s_isSmartBanner; }

    static int GetSdkInt();
    static float GetSafeInsetBottom();
    // Never fails: a failing phone gives FALLBACK_HEIGHT and no smart banner.
    static float GetBannerHeight();
    // GetBannerHeight() over the screen's height; 0 on a screen of no height.
    static float GetBannerHeightRatio();

private:
    static inline bool s_isSmartBanner = false;
};

}  // namespace Utils
