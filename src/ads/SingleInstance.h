#pragma once
// The persistent services of the ads subsystem keep one live object each: the first one made
// becomes the instance and survives screen changes, a later one destroys its own object.
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// True when `self` is (now) the instance; false for a duplicate, already on its way out.
template <class T>
bool ClaimSingleInstance(engine::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        self.gameObject().world().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    engine::Engine::Current().scenes().DontDestroyOnLoad(self.gameObject());
    return true;
}
