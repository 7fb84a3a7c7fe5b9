/*
 * Saves the screen to a time-stamped image when the key is pressed, and logs whether that worked.
 */
#include "diagnostics/ScreenshotHelper.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Keyboard.h"

namespace {
// Seconds from 1 January 1601 to 1 January 1970.
constexpr long long FILE_TIME_EPOCH_OFFSET_SECONDS = 11644473600LL;
}  // namespace

long long ScreenshotHelper::FileTime(std::chrono::system_clock::time_point when) {
    using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
    const long long sinceUnixEpoch =
        std::chrono::duration_cast<Ticks>(when.time_since_epoch()).count();
    // Both parts are in ticks of 100 nanoseconds. One second after the start of 1970 gives
    // 10,000,000 + 116,444,736,000,000,000 = 116,444,736,010,000,000, well within 64 bits.
    return sinceUnixEpoch + FILE_TIME_EPOCH_OFFSET_SECONDS * 10'000'000LL;
}

void ScreenshotHelper::CaptureScreenshot() {
    // The time in the name keeps an earlier screenshot from being overwritten by a later one.
    const std::string fileName =
        "ss_" + std::to_string(FileTime(std::chrono::system_clock::now())) + ".png";
    const auto folder = engine::Application::PersistentDataPath();
    if (!engine::Engine::Current().CaptureScreenshot(folder / fileName)) {
        engine::Log::Warning("Screenshot not taken: nothing is drawn in this run");
        return;
    }
    engine::Log::Info("Screenshot success " + folder.string() + "/" + fileName);
}

void ScreenshotHelper::Awake() {
    // Without this the key would stop working once another scene replaced the first.
    engine::Engine::Current().scenes().DontDestroyOnLoad(gameObject());
}

void ScreenshotHelper::Update() {
    // A space typed into a text field is text, not the screenshot key.
    if (input::Keyboard::GetKeyDown(input::KeyCode::Space) && !input::Keyboard::textInputWanted() &&
        !spaceKeyTaken)
        CaptureScreenshot();
}
