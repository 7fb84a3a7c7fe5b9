#pragma once
// What the screen and banner utilities ask of the phone they run on: Android's API level, the
// display-cut-out mode of the app's window (changed only on Android's interface thread) and
// the heights of the ad SDK's banners. A call may fail as a Java call fails: it throws
// HostBridgeError. A port to a phone installs its bridge with SetHostBridge; on the desktop
// there is none, and DesktopHost answers with the desktop's values.
#include <functional>
#include <stdexcept>

class HostBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HostBridge {
public:
    enum class BannerSize { SMART_BANNER, BANNER };

    virtual ~HostBridge() = default;
    virtual int SdkInt() = 0;
    virtual int DisplayCutoutMode() = 0;  // the window attributes' layoutInDisplayCutoutMode
    virtual void SetDisplayCutoutMode(int mode) = 0;
    virtual void RunOnUiThread(std::function<void()> task) = 0;
    virtual float BannerHeightInPixels(BannerSize size) = 0;
};

// The desktop: no Android (API level 0), a window without a cut-out, and the banner heights
// the ad SDK gives a screen of the window's size and density (the smart banner is 32, 50 or
// 90 dp tall by the screen's height, the standard one 50 dp).
class DesktopHost : public HostBridge {
public:
    int SdkInt() override { return 0; }
    int DisplayCutoutMode() override { return m_cutoutMode; }
    void SetDisplayCutoutMode(int mode) override { m_cutoutMode = mode; }
    void RunOnUiThread(std::function<void()> task) override { task(); }
    float BannerHeightInPixels(BannerSize size) override;

private:
    int m_cutoutMode = 0;
};

// The installed bridge, else the desktop's.
HostBridge& CurrentHostBridge();
// Null goes back to the desktop's. The bridge must outlive its use.
void SetHostBridge(HostBridge* bridge);
