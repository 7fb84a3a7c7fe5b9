/*
 * Turns the service's record of the last opened notification into one analytics event per opening.
 * Awake and each gain of focus lead to CheckOpen, which compares the opening's number with the
 * static s_reportedOpening. That number outlives the component, so a recreated instance does not
 * report the same opening again until EndRun resets it.
 */
#include "notifications/NotifyOnAppFocus.h"

#include "analytics/FirebaseManager.h"
#include "data/Const.h"
#include "notifications/NotificationHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Null means no event: CheckOpen still marks such an opening as seen and clears its notification.
const char* OpenEventOf(int id) {
    switch (id) {
        case Const::NOTI_REPEAT_ID_DAY_6:
            return "Noti_Open_Day_6";
        case Const::NOTI_REPEAT_ID_DAY_4:
            return "Noti_Open_Day_4";
        case Const::NOTI_REPEAT_ID_DAY_2:
            return "Noti_Open_Day_2";
        default:
            return nullptr;
    }
}

}  // namespace

std::string NotifyOnAppFocus::OpenTime(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const auto local = services::LocalTime::ToLocal(now);
    // Subtracting midnight leaves the seconds of the day: 76020 splits into 21 hours and 7
    // minutes.
    const hh_mm_ss<seconds> clock{local - floor<days>(local)};
    return std::to_string(clock.hours().count()) + ":" + std::to_string(clock.minutes().count());
}

std::optional<services::NotificationIntent> NotifyOnAppFocus::CheckOpen() {
    const auto intent = services::LocalNotifications::GetLastNotificationIntent();
    if (!intent || intent->opening == s_reportedOpening) return intent;
    // Marked before the event is queued, so a second focus during the wait cannot queue it twice.
    s_reportedOpening = intent->opening;
    // The app may open before analytics can take events: the event waits for it.
    if (const char* event = OpenEventOf(intent->id))
        FirebaseManager::CheckWaitForReady(
            [event, time = OpenTime(services::LocalNotifications::Now())](const void*, bool) {
                // The time was captured when the opening was noticed, so a long wait does not
                // shift it.
                FirebaseManager::LogEvent(event, "open_time", time);
            });
    NotificationHelper::CancelDisplayed(intent->id);
    return intent;
}

void NotifyOnAppFocus::EndRun() {
    s_reportedOpening = 0;
}

void NotifyOnAppFocus::Awake() {
    if (instance && instance.get() != this) {
        gameObject().world().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Engine::Current().scenes().DontDestroyOnLoad(gameObject());
    CheckOpen();
}

void NotifyOnAppFocus::OnApplicationFocus(bool focused) {
    if (focused && instance.get() == this) CheckOpen();
}

void NotifyOnAppFocus::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the surviving instance.
    if (instance.get() == this) instance = nullptr;
}
