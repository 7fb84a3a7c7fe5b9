/*
 * Puts local notifications on the device's schedule. Both schedule methods make sure the general
 * channel exists, build the notification with the shared icons and hand it to CheckAndSend, which
 * looks up the id's status and then sends, replaces or skips. A one-time notification with a
 * negative id bypasses that check and goes straight to the service.
 */
#include "notifications/NotificationHelper.h"

#include "platform/engine/Log.h"

namespace LN = services::LocalNotifications;

namespace {

services::Notification Build(const std::string& title, const std::string& text,
                             services::LocalTime::LocalSeconds fireTime) {
    services::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.fireTime = fireTime;
    notification.smallIcon = NotificationHelper::SMALL_ICON;
    notification.largeIcon = NotificationHelper::LARGE_ICON;
    return notification;
}

}  // namespace

// Cheap to repeat, so the schedule methods call it each time. It registers CHANNEL_ID alone; a
// different channel passed to them is not registered here.
void NotificationHelper::Initialize() {
    // The service forgets its channels when it is shut down, as a new run of the app would.
    if (isInit && LN::HasChannel(CHANNEL_ID)) return;
    RegisterChannel(CHANNEL_ID, CHANNEL_NAME, CHANNEL_IMPORTANCE, CHANNEL_DESCRIPTION);
    isInit = true;
}

void NotificationHelper::RegisterChannel(const std::string& id, const std::string& name,
                                         int importance, const std::string& description) {
    LN::RegisterChannel({id, name, importance, description});
}

void NotificationHelper::ScheduleNotification(const std::string& title, const std::string& text,
                                              services::LocalTime::LocalSeconds fireTime,
                                              int notificationID, const std::string& channel) {
    Initialize();
    const services::Notification notification = Build(title, text, fireTime);
    // Zero is an ordinary id. With a negative one there is no earlier notification to look up, so
    // two such calls send two notifications, and neither can be replaced later through this class
    // by the number passed in.
    if (notificationID >= 0)
        CheckAndSend(notification, channel, notificationID);
    else
        LN::SendNotification(notification, channel);
}

void NotificationHelper::ScheduleRepeatNotification(
    const std::string& title, const std::string& text, services::LocalTime::LocalSeconds fireTime,
    std::chrono::seconds repeatInterval, int notificationID, const std::string& channel) {
    Initialize();
    services::Notification notification = Build(title, text, fireTime);
    // Build leaves the interval at its default, which is what keeps the other schedule method's
    // notifications one-time.
    notification.repeatInterval = repeatInterval;
    CheckAndSend(notification, channel, notificationID);
}

void NotificationHelper::CheckAndSend(const services::Notification& notification,
                                      const std::string& channel, int notificationID) {
    // Read once, before anything is changed: the branch taken depends on what the id held when the
    // call came in.
    const services::NotificationStatus status = GetStatus(notificationID);
    engine::Log::Info("Notification " + std::to_string(notificationID) +
                      " status: " + services::ToString(status));
    switch (status) {
        case services::NotificationStatus::Unknown:
            LN::SendNotification(notification, channel, notificationID);
            break;
        case services::NotificationStatus::Delivered:
            // A one-time notification that has fired is gone from the schedule once it leaves
            // the shade: it is sent anew, or the reminder would be lost.
            CancelDisplayed(notificationID);
            LN::SendNotification(notification, channel, notificationID);
            break;
        case services::NotificationStatus::Scheduled:
            // Still pending, so the entry is changed under its own id instead of a second one
            // being added. A reminder set for Wednesday and scheduled again a day later moves to
            // Thursday.
            LN::UpdateScheduledNotification(notificationID, notification, channel);
            break;
        case services::NotificationStatus::Unavailable:
            // Nothing is sent or cancelled, and the caller is not told; the log is the sole trace.
            engine::Log::Info(notification.title + " Unavailable");
            break;
    }
}

services::NotificationStatus NotificationHelper::GetStatus(int id) {
    return LN::CheckScheduledNotificationStatus(id);
}

void NotificationHelper::Cancel(int notificationID) {
    LN::CancelNotification(notificationID);
}

void NotificationHelper::CancelDisplayed(int notificationID) {
    LN::CancelDisplayedNotification(notificationID);
}
