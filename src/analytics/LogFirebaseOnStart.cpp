/*
 * Sends one analytics call at start, chosen by m_Type; FirebaseManager drops it if the services
 * are not ready yet.
 */
#include "analytics/LogFirebaseOnStart.h"

#include "analytics/FirebaseManager.h"

void LogFirebaseOnStart::Start() {
    switch (m_Type) {
        case Type::ScreenName:
            FirebaseManager::LogScreenView(eventName, screenClass);
            break;
        case Type::LogEvent:
            FirebaseManager::LogEvent(eventName);
            break;
    }
}
