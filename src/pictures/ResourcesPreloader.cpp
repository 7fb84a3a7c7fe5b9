#include "pictures/ResourcesPreloader.h"

#include "pictures/BackgroundRoutineRunner.h"
#include "platform/engine/Engine.h"

engine::Routine ResourcesPreloader::CoLoad(std::string address, Callback onComplete) {
    if (auto it = cacheObjects.find(address); it != cacheObjects.end()) {
        std::shared_ptr<AssetRequest> running = it->second->operation;
        auto finished = [running] { return running->isDone(); };
        co_await engine::WaitUntil(finished);
        // Looked up again: a failed load (or an Unload) may have removed the entry meanwhile,
        // which leaves nothing to give.
        auto again = cacheObjects.find(address);
        const Asset result = again != cacheObjects.end() ? again->second->Result() : Asset();
        if (onComplete) onComplete(nullptr, result);
        co_return;
    }
    auto request = AssetRequest::LoadResource(engine::Engine::Current(), address);
    // In the cache at once, so that requests made while it loads find it.
    cacheObjects[address] = std::make_shared<CachedOperation>(CachedOperation{request, {}});
    auto loaded = [request] { return request->isDone(); };
    co_await engine::WaitUntil(loaded);
    const Asset result = request->asset();
    if (IsEmpty(result)) {
        // Only this load's own entry: the path may have been unloaded and loaded anew meanwhile.
        if (auto it = cacheObjects.find(address);
            it != cacheObjects.end() && it->second->operation == request)
            Unload(address);
    }
    if (onComplete) onComplete(nullptr, result);
}

void ResourcesPreloader::Load(const std::string& address, Callback onComplete) {
    BackgroundRoutineRunner::Instance().StartRoutine(CoLoad(address, std::move(onComplete)));
}

void ResourcesPreloader::Unload(const std::string& address) {
    auto it = cacheObjects.find(address);
    if (it == cacheObjects.end()) return;
    it->second.reset();
    cacheObjects.erase(it);
}
