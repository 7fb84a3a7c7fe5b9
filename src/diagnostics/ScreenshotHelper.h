#pragma once
// The development screenshot key: Space writes the screen to "ss_{file time}.png" in the
// persistent data folder.
#include <chrono>
#include <string>

#include "platform/engine/Component.h"

class ScreenshotHelper : public engine::Component {
public:
    static void CaptureScreenshot();
    // The Windows file-time count (100-nanosecond intervals since 1 January 1601) of an instant.
    static long long FileTime(std::chrono::system_clock::time_point when);
    // While a screen uses Space for itself (the level maker adds a solution with it), the key
    // takes no screenshot: one press is one action.
    static inline bool spaceKeyTaken = false;

protected:
    void Awake() override;
    void Update() override;
};
