/*
 * Creates the shared runner on first request; adding the component must run Awake at once, since
 * that is what fills `instance` before it is dereferenced.
 */
#include "pictures/BackgroundRoutineRunner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PersistentInstance.h"

BackgroundRoutineRunner& BackgroundRoutineRunner::Instance() {
    if (!instance)
        engine::Engine::Current()
            .world()
            .CreateObject(OBJECT_NAME)
            .AddComponent<BackgroundRoutineRunner>();
    return *instance;
}

void BackgroundRoutineRunner::Awake() {
    engine::ClaimPersistentInstance(instance, *this);
}
