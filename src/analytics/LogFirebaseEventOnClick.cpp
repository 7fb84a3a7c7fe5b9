/*
 * Each LogClick hands one configured event name to FirebaseManager::LogEvent, which drops it while
 * analytics is not ready.
 */
#include "analytics/LogFirebaseEventOnClick.h"

#include "analytics/FirebaseManager.h"

void LogFirebaseEventOnClick::LogClick() {
    FirebaseManager::LogEvent(eventName);
}

void LogFirebaseEventOnClick::LogClick(bool isOn) {
    FirebaseManager::LogEvent(isOn ? eventName : eventName_ToggleOff);
}
