#pragma once
// The game's side of the device's local notifications: the one channel it posts on, and
// scheduling that replaces by id, so that an id is never scheduled twice.
#include <chrono>
#include <string>

#include "platform/services/LocalNotifications.h"

class NotificationHelper {
public:
    static constexpr const char* CHANNEL_ID = "general_channel";
    static constexpr const char* CHANNEL_NAME = "General";
    static constexpr const char* CHANNEL_DESCRIPTION = "Generic notification";
    static constexpr int CHANNEL_IMPORTANCE = 3;  // the default importance
    static constexpr const char* SMALL_ICON = "small_icon";
    static constexpr const char* LARGE_ICON = "large_icon";

    // The channel is registered in this run.
    static inline bool isInit = false;

    static void Initialize();
    static void RegisterChannel(const std::string& id, const std::string& name, int importance,
                                const std::string& description);
    // A negative id lets the service choose one.
    static void ScheduleNotification(const std::string& title, const std::string& text,
                                     services::LocalTime::LocalSeconds fireTime, int notificationID,
                                     const std::string& channel);
    static void ScheduleRepeatNotification(const std::string& title, const std::string& text,
                                           services::LocalTime::LocalSeconds fireTime,
                                           std::chrono::seconds repeatInterval, int notificationID,
                                           const std::string& channel);
    // Sends, or replaces what has that id; logs the status it found.
    static void CheckAndSend(const services::Notification& notification, const std::string& channel,
                             int notificationID);
    static services::NotificationStatus GetStatus(int id);
    static void Cancel(int notificationID);
    static void CancelDisplayed(int notificationID);

    // Forgets the run's state (the registered channel).
    static void EndRun() { isInit = false; }
};
