#pragma once
// An asynchronous load of one asset: done once the engine's asset workers have read and decoded
// it and the result has come back to the main thread.
#include <memory>
#include <string>

#include "pictures/Asset.h"

namespace engine {
class Engine;
}

enum class AssetKind { SpriteAtlas, Texture };

class AssetRequest {
public:
    bool isDone() const { return m_done; }
    // Nothing until done, and nothing when there was nothing to load.
    const Asset& asset() const { return m_asset; }

    // The first asset found at a resource-store path: a sprite atlas (PATH.json with its image)
    // or a picture (PATH.png). Done at once when there is neither.
    static std::shared_ptr<AssetRequest> LoadResource(engine::Engine& engine,
                                                      const std::string& path);
    // The asset of that kind at an address under the application data folder: an atlas is
    // ADDRESS.json with its image, a picture the image file itself.
    static std::shared_ptr<AssetRequest> LoadAddress(engine::Engine& engine,
                                                     const std::string& address, AssetKind kind);

private:
    static void Start(engine::Engine& engine, const std::string& address, AssetKind kind,
                      const std::shared_ptr<AssetRequest>& request);
    void Complete(Asset asset);

    bool m_done = false;
    Asset m_asset;
};

// Whether an atlas exists at an address, answered from the asset workers.
class LocationLookup {
public:
    bool isDone() const { return m_done; }
    bool exists() const { return m_exists; }

    static std::shared_ptr<LocationLookup> Start(engine::Engine& engine,
                                                 const std::string& atlasAddress);

private:
    bool m_done = false;
    bool m_exists = false;
};
