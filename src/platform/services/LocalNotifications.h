#pragma once
// The local stand-in for the phone's notification service: channels, notifications scheduled
// for a local clock time, replaced or cancelled by id, their status, and the notification the
// app was opened from. The schedule is kept in FILE_NAME in the persistent data folder, a JSON
// list of
//   {"id":10000,"channel":"general_channel","title":...,"text":...,
//    "fire_time":"2024-03-31T19:30:00","status":"scheduled"|"delivered",
//    "small_icon":...,"large_icon":...}           (and "repeat_seconds" for repeating ones)
// A worker thread delivers each notification when its time comes: it is marked delivered and,
// where the desktop runs a notification service, shown through it; without one it is only
// recorded. Notifications that fell due while the game was not running are marked delivered
// when the schedule is read. The operations are called from the main thread.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocalTime.h"

namespace services {

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
const char* ToString(NotificationStatus status);

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;  // the default importance
    std::string description;
};

struct Notification {
    std::string title;
    std::string text;
    LocalTime::LocalSeconds fireTime{};
    std::optional<std::chrono::seconds> repeatInterval;  // none: once
    std::string smallIcon;
    std::string largeIcon;
    bool operator==(const Notification&) const = default;
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    Notification notification;
    bool delivered = false;  // has fired and is shown (in the shade)
};

// Shows notifications on the desktop; called on the service's worker thread only.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // False when nothing could show it.
    virtual bool Show(int id, const std::string& title, const std::string& text) = 0;
    virtual void Close(int id) = 0;
};

struct NotificationSettings {
    // False: as when the player has turned the game's notifications off: every status reads
    // Unavailable and nothing is sent.
    bool enabled = true;
    // Empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> now;
    // Null: libnotify, where a session bus and a notification service are there.
    DesktopNotifier* desktop = nullptr;
};

// The notification the app was opened from. `opening` counts the openings from notifications
// in this run, so the same opening asked for again can be told from a new one.
struct NotificationIntent {
    int id = 0;
    int opening = 0;
    bool operator==(const NotificationIntent&) const = default;
};

namespace LocalNotifications {

inline constexpr const char* FILE_NAME = "notifications.json";

// Read at each operation; set them before the first.
NotificationSettings& Settings();
std::chrono::system_clock::time_point Now();

void RegisterChannel(const NotificationChannel& channel);
bool HasChannel(const std::string& id);

// With an id the service chooses; -1 when nothing was sent.
int SendNotification(const Notification& notification, const std::string& channel);
// With this id, replacing any notification that has it. False (logged) when nothing was sent:
// notifications off, or an unregistered channel.
bool SendNotification(const Notification& notification, const std::string& channel, int id);
// Replaces the notification with that id; false (logged) when there is none.
bool UpdateScheduledNotification(int id, const Notification& notification,
                                 const std::string& channel);
NotificationStatus CheckScheduledNotificationStatus(int id);
// Removes the notification, scheduled or shown.
void CancelNotification(int id);
// Removes a shown notification; one still waiting to fire stays.
void CancelDisplayedNotification(int id);

// The app was opened by a tap on this notification.
void OpenedFromNotification(int id);
std::optional<NotificationIntent> GetLastNotificationIntent();

// Everything the service holds, in id order.
std::vector<ScheduledNotification> All();
// Delivers what has fallen due by Now(); returns how many. The worker calls it by itself.
int DeliverDue();
// Stops the worker and forgets the run (channels, opening); the next operation reads the
// file again.
void Shutdown();

}  // namespace LocalNotifications
}  // namespace services
