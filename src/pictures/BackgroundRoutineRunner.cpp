#include "pictures/BackgroundRoutineRunner.h"

#include "platform/engine/Engine.h"

BackgroundRoutineRunner& BackgroundRoutineRunner::Instance() {
    if (!instance)
        engine::Engine::Current()
            .world()
            .CreateObject(OBJECT_NAME)
            .AddComponent<BackgroundRoutineRunner>();
    return *instance;
}

void BackgroundRoutineRunner::Awake() {
    if (instance && instance.get() != this) {
        gameObject().world().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Engine::Current().scenes().DontDestroyOnLoad(gameObject());
}
