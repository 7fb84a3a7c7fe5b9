#pragma once
// The cache of loads by address: one load per address, shared by every request for it, kept
// until Unload releases it. Main thread only; process-wide.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "pictures/Asset.h"
#include "pictures/AssetRequest.h"
#include "platform/engine/Routine.h"

class AddressablePreloader {
public:
    struct CachedOperation {
        std::shared_ptr<AssetRequest> operation;
        Asset obj;  // the result as it stood when the entry was made
        const Asset& Result() const { return operation->asset(); }
    };
    // Null when nothing could be loaded.
    using LoadCallback = std::function<void(std::shared_ptr<CachedOperation>)>;

    // How often a request waiting on another's load looks again.
    static constexpr double POLL_SECONDS = 0.05;

    static inline std::map<std::string, std::shared_ptr<CachedOperation>, std::less<>> cacheObjects;

    // T is render::SpriteAtlas or render::Texture.
    template <class T>
    static engine::Routine Load(std::string address, LoadCallback done) {
        return Load(std::move(address), KindOf<T>(), std::move(done));
    }
    // Starts a load on the background runner unless the address is cached.
    template <class T>
    static void Preload(const std::string& address) {
        Preload(address, KindOf<T>());
    }
    static engine::Routine Load(std::string address, AssetKind kind, LoadCallback done);
    static void Preload(const std::string& address, AssetKind kind);
    // Releases the load (the asset may go once nothing else holds it) and forgets it.
    static void Unload(const std::string& address);
    static void Clear() { cacheObjects.clear(); }

private:
    template <class T>
    static constexpr AssetKind KindOf() {
        static_assert(std::is_same_v<T, render::SpriteAtlas> || std::is_same_v<T, render::Texture>,
                      "loads by address give sprite atlases and textures");
        return std::is_same_v<T, render::SpriteAtlas> ? AssetKind::SpriteAtlas : AssetKind::Texture;
    }
};
