/*
 * Creates the objects that outlive a single screen, each only when its type has no instance yet,
 * so a repeated call adds no second one.
 */
#include "screens/PersistentServices.h"

#include "ads/AdsServices.h"
#include "analytics/FirebaseManager.h"
#include "notifications/NotifyOnAppFocus.h"
#include "platform/engine/Engine.h"
#include "screens/ProgressSaveWarning.h"

void CreatePersistentServices(engine::Engine& engine) {
    if (!FirebaseManager::instance)
        engine.world().CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    if (!NotifyOnAppFocus::instance)
        engine.world().CreateObject("NotifyOnAppFocus").AddComponent<NotifyOnAppFocus>();
    if (!ProgressSaveWarning::instance)
        engine.world().CreateObject("ProgressSaveWarning").AddComponent<ProgressSaveWarning>();
    // No guard here: this runs on every call.
    StartAdsServices(engine);
}
