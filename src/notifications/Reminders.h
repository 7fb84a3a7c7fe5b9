#pragma once
// The reminders to come back and play, 2, 4 and 6 days after the last start at 19:30 local
// time: the start-up screen's reminder operations. Every start schedules the three again (an
// id already scheduled is replaced), so they always count from the day of the last start; a
// reminder switched off remotely is left as it was.
#include <array>

#include "data/Const.h"
#include "platform/services/LocalTime.h"

namespace Reminders {

struct Reminder {
    const char* remoteKey;
    const char* titleKey;
    const char* messageKey;
    int days;
    int id;
};

inline constexpr int HOUR = 19;
inline constexpr int MINUTE = 30;

inline constexpr std::array<Reminder, 3> REMINDERS = {{
    {Const::RMCF_NOTI_DAY_2, "noti_remindplay_2_title", "noti_remindplay_2_message", 2,
     Const::NOTI_REPEAT_ID_DAY_2},
    {Const::RMCF_NOTI_DAY_4, "noti_remindplay_4_title", "noti_remindplay_4_message", 4,
     Const::NOTI_REPEAT_ID_DAY_4},
    {Const::RMCF_NOTI_DAY_6, "noti_remindplay_6_title", "noti_remindplay_6_message", 6,
     Const::NOTI_REPEAT_ID_DAY_6},
}};

void ScheduleNotification();
void CancelNotification();
// The local clock time hour:minute, `day` calendar days after today: the same reading on the
// target date whether or not the clocks change in between.
services::LocalTime::LocalSeconds GetTimeFromToday(int day, int hour, int minute);

// What a start does: past the last stage the reminders are cancelled, else scheduled.
void OnStart();

}  // namespace Reminders
