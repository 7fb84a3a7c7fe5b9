#pragma once
// Reports which reminder, if any, brought the player back: when it is created and whenever the
// app gains focus it asks the notification service for the notification the app was opened
// from, logs "Noti_Open_Day_N" with the local time, and takes that notification out of the
// shade. Each opening is reported once, however often focus comes back while the service
// still names it. The first instance survives screen changes; later ones destroy themselves.
#include <chrono>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/LocalNotifications.h"

class NotifyOnAppFocus : public engine::Component {
public:
    static inline engine::Ref<NotifyOnAppFocus> instance;

    // The opening notification, or none; reports it when it is a new opening.
    static std::optional<services::NotificationIntent> CheckOpen();
    static void CancelGameReminder() {}

    // "21:7" at 21:07: hour and minute without leading zeros.
    static std::string OpenTime(std::chrono::system_clock::time_point now);

    // Forgets which opening was reported (a new run).
    static void EndRun();

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    static inline int s_reportedOpening = 0;
};
