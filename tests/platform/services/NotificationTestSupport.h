#pragma once
// The local-notification service on a throw-away data folder, a clock the test sets, a
// recording desktop, and a fixed time zone (with daylight saving), all undone afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/services/LocalNotifications.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace notification_test {

// Central European time: the clocks go forward on the last Sunday of March at 02:00 and back
// on the last Sunday of October at 03:00.
inline constexpr const char* BERLIN = "CET-1CEST,M3.5.0,M10.5.0/3";

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_saved = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_saved;
};

// Records what would have been shown; called on the service's worker.
class RecordingDesktop : public services::DesktopNotifier {
public:
    bool Show(int id, const std::string& title, const std::string&) override {
        std::lock_guard lock(m_mutex);
        m_shown.push_back(std::to_string(id) + " " + title);
        return true;
    }
    void Close(int id) override {
        std::lock_guard lock(m_mutex);
        m_closed.push_back(id);
    }
    std::vector<std::string> shown() {
        std::lock_guard lock(m_mutex);
        return m_shown;
    }
    std::vector<int> closed() {
        std::lock_guard lock(m_mutex);
        return m_closed;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_shown;
    std::vector<int> m_closed;
};

// "2024-03-31T19:30:00" read as local time.
inline services::LocalTime::LocalSeconds Local(const char* iso) {
    return *services::LocalTime::ParseIso(iso);
}

// The service with a clock the test sets and the recording desktop, in Berlin's time zone; on
// whatever data folder is current when it is first used.
class FakeNotificationDevice {
public:
    FakeNotificationDevice() {
        services::LocalNotifications::Shutdown();
        auto& settings = services::LocalNotifications::Settings();
        settings = {};
        settings.desktop = &desktop;
        settings.now = [this] { return std::chrono::system_clock::time_point(now.load()); };
        SetNow("2024-03-29T10:00:00");
    }
    ~FakeNotificationDevice() {
        services::LocalNotifications::Shutdown();
        services::LocalNotifications::Settings() = {};
    }
    FakeNotificationDevice(const FakeNotificationDevice&) = delete;
    FakeNotificationDevice& operator=(const FakeNotificationDevice&) = delete;

    void SetNow(const char* localIso) {
        now = services::LocalTime::FromLocal(Local(localIso)).time_since_epoch();
    }

    ScopedTimeZone zone{BERLIN};
    RecordingDesktop desktop;
    std::atomic<std::chrono::system_clock::duration> now{};
};

// Waits (at most 5 s) for the service's worker.
template <class Done>
bool Eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class NotificationTest : public ::testing::Test {
protected:
    NotificationTest() { engine::Application::SetPersistentDataPath(folder.path()); }
    ~NotificationTest() override {
        services::LocalNotifications::Shutdown();
        engine::Application::SetPersistentDataPath({});
    }

    void SetNow(const char* localIso) { device.SetNow(localIso); }
    std::filesystem::path File() const {
        return folder.path() / services::LocalNotifications::FILE_NAME;
    }

    testing_support::LogCapture log;
    testing_support::TempDir folder;
    FakeNotificationDevice device;
    RecordingDesktop& desktop = device.desktop;
    std::atomic<std::chrono::system_clock::duration>& now = device.now;
};

}  // namespace notification_test
