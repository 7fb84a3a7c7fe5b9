/*
 * Plans the comeback reminders from the REMINDERS table. OnStart cancels or schedules them
 * according to the player's progress; scheduling takes each row through its remote switch, its
 * texts in the current language and its fire time. Cancelling uses the same row ids and ignores
 * the switches, so it also reaches reminders that have since been switched off.
 */
#include "notifications/Reminders.h"

#include "ads/FirebaseRemoteConfigHelper.h"
#include "data/User.h"
#include "localization/LocalizeSQL.h"
#include "notifications/NotificationHelper.h"

namespace Reminders {
namespace {

// A switch the remote configuration does not set reads on, fetched or not: the helper's own
// getter would read a key missing from a fetched document as off.
bool IsSwitchedOn(const char* remoteKey) {
    if (!FirebaseRemoteConfigHelper::InitSuccessValue()) return true;
    const services::ConfigValue value = FirebaseRemoteConfigHelper::GetConfig(remoteKey);
    return value.source == services::ValueSource::Static || value.BooleanValue();
}

}  // namespace

void ScheduleNotification() {
    for (const Reminder& reminder : REMINDERS) {
        if (!IsSwitchedOn(reminder.remoteKey)) continue;
        const std::string language = LocalizeSQL::CurrentLanguage();
        NotificationHelper::ScheduleNotification(
            LocalizeSQL::GetString(reminder.titleKey, language),
            LocalizeSQL::GetString(reminder.messageKey, language),
            GetTimeFromToday(reminder.days, HOUR, MINUTE), reminder.id,
            NotificationHelper::CHANNEL_ID);
    }
}

void CancelNotification() {
    for (const Reminder& reminder : REMINDERS) NotificationHelper::Cancel(reminder.id);
}

services::LocalTime::LocalSeconds GetTimeFromToday(int day, int hour, int minute) {
    using namespace std::chrono;
    // Cutting to local midnight makes the hour of the start irrelevant: a start on 1 March at
    // 22:15 with day 2 gives 3 March 19:30, about 45 hours later, not 48.
    const local_days today =
        floor<days>(services::LocalTime::ToLocal(services::LocalNotifications::Now()));
    return today + days{day} + hours{hour} + minutes{minute};
}

void OnStart() {
    if (User::HasReachedMaxStage())
        CancelNotification();
    else
        ScheduleNotification();
}

}  // namespace Reminders
