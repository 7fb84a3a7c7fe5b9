#pragma once
// The rule of the game's persistent services (analytics, remote configuration, the stage
// database, the picture loader, ...): the first instance to wake up is the one; it outlives
// scene loads, and a later one destroys its own object at once. An instance already on its way
// out (destroyed earlier in the frame) no longer counts, so a service replaced within one frame
// is not lost.
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace engine {

// Call from Awake. True: `self` is now `instance` and its object's root survives scene loads.
// False: another live instance exists; `self`'s object is being destroyed and Awake stops here.
template <class T>
bool ClaimPersistentInstance(Ref<T>& instance, T& self) {
    if (const T* live = instance.get(); live && live != &self && !live->isDestroyed()) {
        self.gameObject().world().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    Engine::Current().scenes().DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace engine
