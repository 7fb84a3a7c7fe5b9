/*
 * Puts process-wide state back to fixed starting values and hooks that into GoogleTest, so it
 * happens on both sides of a test. A static initializer appends the listener during program
 * start-up, and from then on the test runner makes the calls. The reset runs in two blocks, first
 * the platform settings and then the game's own facades, caches and events.
 */
#include "support/StaticState.h"

#include <gtest/gtest.h>

#include <optional>

#include "ads/AdsManager.h"
#include "ads/FirebaseRemoteConfigHelper.h"
#include "ads/ShowAdOnAppResume.h"
#include "analytics/FirebaseManager.h"
#include "data/User.h"
#include "diagnostics/DebugManager.h"
#include "diagnostics/ErrorLogger.h"
#include "diagnostics/ScreenshotHelper.h"
#include "judging/GameScreenLinks.h"
#include "judging/GestureRecognizerInGame.h"
#include "pictures/AddressablePreloader.h"
#include "pictures/ResourcesPreloader.h"
#include "platform/audio/AudioSettings.h"
#include "platform/device/Reachability.h"
#include "platform/device/Screen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/input/Keyboard.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfig.h"
#include "tutorial/TutorialManager.h"
#include "view/HostBridge.h"

namespace testing_support {

void ResetStaticState() {
    // The outside world: stand-in settings, the device, the folders.
    services::Analytics::Settings() = {};
    services::RemoteConfig::Settings() = {};
    services::RemoteConfig::DefaultInstance().Reset();
    device::SetForcedOffline(false);
    device::Screen::SetSize(540, 960);  // the desktop window
    // At this density the drag threshold stays at its base of 10, as the 96 dpi case in
    // ManagerTest expects.
    device::Screen::SetDpi(96);
    device::Screen::SetSafeArea({});
    input::Keyboard::Reset();
    audio::AudioSettings::SetMusicVolume(1);
    audio::AudioSettings::SetEffectsVolume(1);
    engine::Application::SetDataPath({});
    engine::Application::SetPersistentDataPath({});
    // An empty optional means no override at all, which differs from forcing the flag to false.
    engine::Application::OverrideDevelopmentBuild(std::nullopt);
    engine::Log::SetEchoToStderr(true);
    SetHostBridge(nullptr);

    // The game's facades, caches and static events.
    FirebaseManager::EndRun();
    FirebaseRemoteConfigHelper::EndRun();
    AdsManager::configPlacementHideAds = nullptr;
    AdsManager::configPlacementAdsNetworkPriority = nullptr;
    ShowAdOnAppResume::EndRun();
    ResourcesPreloader::Clear();
    AddressablePreloader::Clear();
    ErrorLogger::Shutdown();
    ErrorLogger::SetClock({});
    ErrorLogger::logSetting = {};
    DebugManager::RemoveMessageListener();
    DebugManager::onDebugModeChange.Clear();
    DebugManager::SetDebugModeActive(false);
    DebugManager::existDebugDialog = nullptr;
    DebugManager::CurrentStageName.clear();
    DebugManager::currentSeed = 0;
    DebugManager::showErrorMessageInRelease = false;
    ScreenshotHelper::spaceKeyTaken = false;
    User::callbackOnHintAcquire.Clear();
    GestureRecognizerInGame::OnRecognition.Clear();
    GameScreen() = {};
    TutorialManager::EndRun();
}

namespace {

// GoogleTest builds the fixture after OnTestStart and destroys it before OnTestEnd. Both resets
// therefore run with no fixture alive, and what a fixture's constructor sets stays in force for
// its test.
class StaticStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetStaticState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetStaticState(); }
};

// Registered before main() runs the tests; the listener list owns it.
const bool REGISTERED = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StaticStateReset);
    // The value itself carries nothing; it gives the lambda a variable to initialize, which is
    // what makes it run.
    return true;
}();

}  // namespace

}  // namespace testing_support
