// The screen and banner utilities: the logical height and canvas match for each screen shape,
// the banner choice on a phone (through a scripted bridge), and the desktop's values.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/device/Screen.h"
#include "support/LogCapture.h"
#include "view/Banner.h"
#include "view/Screen.h"

namespace {

struct ShapeCase {
    int width, height;
    float logicHeight, match;
};

TEST(ScreenUtilsTest, TallerScreensGainLogicalHeightAndFitTheirWidth) {
    const ShapeCase cases[] = {
        {1080, 1920, 1136, 1},       // 9:16
        {1080, 2340, 1386.667f, 0},  // 19.5:9
        {540, 960, 1136, 1},         // the desktop window
        {1536, 2048, 1136, 1},       // wider than 9:16 keeps the height
        {0, 0, 1136, 1},             // no size yet: as 9:16, and no division by zero
        {1080, 0, 1136, 1},
        {0, 1920, 1136, 1},
    };
    for (const ShapeCase& c : cases) {
        EXPECT_NEAR(Utils::Screen::LogicScreenHeight(c.width, c.height), c.logicHeight, 0.01)
            << c.width << " x " << c.height;
        EXPECT_EQ(Utils::Screen::CanvasScalerMatch(c.width, c.height), c.match)
            << c.width << " x " << c.height;
        if (c.width == 0 || c.height == 0) continue;  // the device never reports no size
        device::Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(Utils::Screen::GetLogicScreenHeight(), c.logicHeight, 0.01);
        EXPECT_EQ(Utils::Screen::GetCanvasScalerMatch(), c.match);
    }
}

// A phone as the bridge shows it: its API level, banner heights, and failures on demand.
class ScriptedPhone : public HostBridge {
public:
    int sdk = 28;
    float smart = 150, standard = 168;
    bool failBanners = false;
    int cutoutMode = 0;
    int uiThreadTasks = 0;

    int SdkInt() override { return sdk; }
    int DisplayCutoutMode() override { return cutoutMode; }
    void SetDisplayCutoutMode(int mode) override { cutoutMode = mode; }
    void RunOnUiThread(std::function<void()> task) override {
        ++uiThreadTasks;
        task();
    }
    float BannerHeightInPixels(BannerSize size) override {
        if (failBanners) throw HostBridgeError("java.lang.ClassNotFoundException: AdSize");
        return size == BannerSize::SMART_BANNER ? smart : standard;
    }
};

class BannerTest : public ::testing::Test {
protected:
    BannerTest() { SetHostBridge(&phone); }
    ScriptedPhone phone;
    testing_support::LogCapture log;
};

struct BannerCase {
    int sdk;
    float smart;
    float height;
    bool isSmart;
};

TEST_F(BannerTest, TheSmartBannerIsTakenWhenItLeavesRoomForTheGame) {
    device::Screen::SetSize(1080, 1920);
    // 150 px is 88.75 logical units, leaving 1047.25 of 1136; 180 px is 106.5, leaving 1029.5.
    const BannerCase cases[] = {
        {28, 150, 150, true},
        {26, 150, 150, false},  // chosen, but the smart banner counts as such from Android 9
        {28, 180, 168, false},
        // Around the edge: 169 px is 99.99 units (1036.01 left), 170 px is 100.58.
        {28, 169, 169, true},
        {28, 170, 168, false},
    };
    for (const BannerCase& c : cases) {
        phone.sdk = c.sdk;
        phone.smart = c.smart;
        EXPECT_EQ(Utils::Banner::GetBannerHeight(), c.height) << c.sdk << " " << c.smart;
        EXPECT_EQ(Utils::Banner::isSmartBanner(), c.isSmart) << c.sdk << " " << c.smart;
    }
    phone.smart = 150;
    EXPECT_FLOAT_EQ(Utils::Banner::GetBannerHeightRatio(), 150.0f / 1920);

    phone.failBanners = true;
    EXPECT_EQ(Utils::Banner::GetBannerHeight(), Utils::Banner::FALLBACK_HEIGHT);
    EXPECT_FALSE(Utils::Banner::isSmartBanner());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ClassNotFoundException"));
}

TEST_F(BannerTest, FullScreenReachesIntoTheCutoutFromAndroid9Only) {
    for (const int sdk : {26, 27, 28, 33}) {
        phone.sdk = sdk;
        phone.cutoutMode = 0;
        phone.uiThreadTasks = 0;
        Utils::Screen::SetFullScreen();
        EXPECT_EQ(phone.cutoutMode, sdk >= 28 ? 1 : 0) << sdk;
        EXPECT_EQ(phone.uiThreadTasks, sdk >= 28 ? 1 : 0)
            << sdk << ": the window changes on the UI thread";
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "layoutInDisplayCutoutMode: 0"));
}

TEST(DesktopHostTest, WithoutAPhoneTheDesktopsValuesServe) {
    SetHostBridge(nullptr);
    EXPECT_EQ(Utils::Screen::GetSdkInt(), 0);
    EXPECT_EQ(Utils::Banner::GetSdkInt(), 0);
    Utils::Screen::SetFullScreen();  // nothing to reach: below Android 9
    // The 540 x 960 window at 96 dpi: 0.6 pixels a dp, 1600 dp tall, so the smart banner is
    // 90 dp (54 px), 63.9 logical units, and leaves enough room.
    device::Screen::SetSize(540, 960);
    device::Screen::SetDpi(96);
    EXPECT_FLOAT_EQ(Utils::Banner::GetBannerHeight(), 54);
    EXPECT_FALSE(Utils::Banner::isSmartBanner()) << "no Android 9 on the desktop";
    // A short window gets the 32 dp smart banner; the standard one is 50 dp.
    device::Screen::SetSize(540, 200);
    EXPECT_FLOAT_EQ(CurrentHostBridge().BannerHeightInPixels(HostBridge::BannerSize::SMART_BANNER),
                    32 * 0.6f);
    EXPECT_FLOAT_EQ(CurrentHostBridge().BannerHeightInPixels(HostBridge::BannerSize::BANNER),
                    50 * 0.6f);
    device::Screen::SetSafeArea({0, 30, 540, 170});
    EXPECT_EQ(Utils::Banner::GetSafeInsetBottom(), 30);
}

}  // namespace
