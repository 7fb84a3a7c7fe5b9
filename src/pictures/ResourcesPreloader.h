#pragma once
// The cache of loads from the resource store, by path. A second request for a path whose load
// is running waits for that load instead of starting another; a loaded asset stays cached
// until Unload. Which kind of asset a path holds is the caller's to check: the first asset
// found there is returned. Main thread only; process-wide.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "pictures/Asset.h"
#include "pictures/AssetRequest.h"
#include "platform/engine/Routine.h"

class ResourcesPreloader {
public:
    // The sender is always null.
    using Callback = std::function<void(const void* sender, const Asset& result)>;

    struct CachedOperation {
        std::shared_ptr<AssetRequest> operation;
        Asset obj;  // the asset as it stood when the entry was made
        const Asset& Result() const { return operation->asset(); }
    };

    static inline std::map<std::string, std::shared_ptr<CachedOperation>, std::less<>> cacheObjects;

    // Loads or reuses; the callback gets the asset, or nothing. Run it on one of your own
    // components (or await it from a routine of one).
    static engine::Routine CoLoad(std::string address, Callback onComplete);
    // CoLoad on the background runner.
    static void Load(const std::string& address, Callback onComplete);
    // Forgets the entry; the asset itself goes once nothing else holds it.
    static void Unload(const std::string& address);
    // Forgets every entry (a new run in the same process).
    static void Clear() { cacheObjects.clear(); }
};
