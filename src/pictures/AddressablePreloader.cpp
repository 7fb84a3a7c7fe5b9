/*
 * Shares loads by address through one map. The first request enters its operation before waiting,
 * so later requests for that address find it and poll instead of loading again. An entry whose
 * load gave nothing is removed, which lets a later request try afresh.
 */
#include "pictures/AddressablePreloader.h"

#include "pictures/BackgroundRoutineRunner.h"
#include "platform/engine/Engine.h"

engine::Routine AddressablePreloader::Load(std::string address, AssetKind kind, LoadCallback done) {
    if (auto it = cacheObjects.find(address); it != cacheObjects.end()) {
        // This copy keeps the entry alive if Unload or Clear drops it during the wait.
        std::shared_ptr<CachedOperation> entry = it->second;
        while (!entry->operation->isDone()) co_await engine::WaitForSecondsRealtime(POLL_SECONDS);
        if (done) done(entry);
        co_return;
    }
    auto request = AssetRequest::LoadAddress(engine::Engine::Current(), address, kind);
    auto entry = std::make_shared<CachedOperation>(CachedOperation{request, {}});
    cacheObjects[address] = entry;
    auto loaded = [request] { return request->isDone(); };
    co_await engine::WaitUntil(loaded);
    if (IsEmpty(request->asset())) {
        // The address may have been unloaded and requested again meanwhile; the comparison spares
        // that newer entry.
        if (auto it = cacheObjects.find(address); it != cacheObjects.end() && it->second == entry)
            Unload(address);
        if (done) done(nullptr);
        co_return;
    }
    if (done) done(entry);
}

void AddressablePreloader::Preload(const std::string& address, AssetKind kind) {
    if (cacheObjects.contains(address)) return;
    BackgroundRoutineRunner::Instance().StartRoutine(Load(address, kind, nullptr));
}

void AddressablePreloader::Unload(const std::string& address) {
    auto it = cacheObjects.find(address);
    if (it == cacheObjects.end()) return;
    it->second.reset();
    cacheObjects.erase(it);
}
