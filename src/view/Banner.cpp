/*
 * Measures the banner through the host bridge, choosing between the two sizes by the logical
 * height left over, and remembers the choice for isSmartBanner.
 */
#include "view/Banner.h"

#include "platform/device/Screen.h"
#include "platform/engine/Log.h"
#include "view/Screen.h"

namespace Utils {

int Banner::GetSdkInt() {
    return Screen::GetSdkInt();
}

float Banner::GetSafeInsetBottom() {
    return device::Screen::safeArea().y;
}

float Banner::GetBannerHeight() {
    HostBridge& host = CurrentHostBridge();
    try {
        // With a logical height of 1136 on a screen 1136 pixels high, a smart banner of 90 pixels
        // fits (90 + 1036 is 1126), while one of 110 gives 1146 and the standard banner is taken.
        const float smart = host.BannerHeightInPixels(HostBridge::BannerSize::SMART_BANNER);
        const float logicHeight = Screen::GetLogicScreenHeight();
        const int screenHeight = device::Screen::height();
        // The smart banner's height in logical units; a screen of no height cannot hold it.
        if (screenHeight > 0 &&
            smart * logicHeight / static_cast<float>(screenHeight) + MIN_CONTENT_HEIGHT <=
                logicHeight) {
            // Below that API level the smart height is still returned, but the flag stays false.
            s_isSmartBanner = host.SdkInt() >= SMART_BANNER_SDK_INT;
            return smart;
        }
        s_isSmartBanner = false;
        return host.BannerHeightInPixels(HostBridge::BannerSize::BANNER);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Banner height unknown (") + e.what() + "); reserving " +
                             std::to_string(static_cast<int>(FALLBACK_HEIGHT)) + " pixels");
        s_isSmartBanner = false;
        return FALLBACK_HEIGHT;
    }
}

float Banner::GetBannerHeightRatio() {
    const int screenHeight = device::Screen::height();
    if (screenHeight <= 0) return 0;
    // Measures afresh, so this call also updates the smart banner flag.
    return GetBannerHeight() / static_cast<float>(screenHeight);
}

}  // namespace Utils
