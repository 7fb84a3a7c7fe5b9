/*
 * Hands reads to the engine's asset loaders and turns their callbacks into flags that routines can
 * poll. The factory functions return at once with an object that is usually not done yet.
 * Callbacks hold it weakly, so the caller must keep the returned pointer: once the last one is
 * gone, the result is dropped on arrival.
 */
#include "pictures/AssetRequest.h"

#include "platform/engine/Engine.h"
#include "platform/render/ImageDecoder.h"

namespace {
// The resource store is the Resources folder of the application data folder.
constexpr const char* RESOURCES_FOLDER = "Resources/";
}  // namespace

// Also runs for a load that gave nothing, so a routine waiting on isDone ends on failure too.
void AssetRequest::Complete(Asset asset) {
    m_asset = std::move(asset);
    m_done = true;
}

void AssetRequest::Start(engine::Engine& engine, const std::string& address, AssetKind kind,
                         const std::shared_ptr<AssetRequest>& request) {
    std::weak_ptr<AssetRequest> weak = request;
    if (kind == AssetKind::SpriteAtlas) {
        render::LoadAtlasAsync(engine.assets(), address,
                               [weak](std::shared_ptr<render::SpriteAtlas> atlas) {
                                   // A null atlas must become an empty Asset: a variant holding a
                                   // null pointer would not count as empty in IsEmpty.
                                   if (auto r = weak.lock())
                                       r->Complete(atlas ? Asset(atlas) : Asset());
                               });
    } else {
        render::LoadTextureAsync(engine.assets(), address,
                                 [weak](std::shared_ptr<render::Texture> texture) {
                                     if (auto r = weak.lock())
                                         r->Complete(texture ? Asset(texture) : Asset());
                                 });
    }
}

std::shared_ptr<AssetRequest> AssetRequest::LoadResource(engine::Engine& engine,
                                                         const std::string& path) {
    auto request = std::make_shared<AssetRequest>();
    // Resolve takes paths inside the resource folder, while the loaders get the folder's prefix as
    // well. An atlas is tried before a picture, and its address goes on without ".json", whereas a
    // picture's includes ".png".
    const engine::Resources& resources = engine.resources();
    // A missing resource is no error: callers fall back to another path.
    if (auto index = resources.Resolve(path); index && index->extension() == ".json")
        Start(engine, RESOURCES_FOLDER + path, AssetKind::SpriteAtlas, request);
    else if (resources.Resolve(path + ".png"))
        Start(engine, RESOURCES_FOLDER + path + ".png", AssetKind::Texture, request);
    else
        request->Complete({});
    return request;
}

std::shared_ptr<AssetRequest> AssetRequest::LoadAddress(engine::Engine& engine,
                                                        const std::string& address,
                                                        AssetKind kind) {
    auto request = std::make_shared<AssetRequest>();
    // Existence is not checked first; a failed load shows as an empty asset once done.
    Start(engine, address, kind, request);
    return request;
}

std::shared_ptr<LocationLookup> LocationLookup::Start(engine::Engine& engine,
                                                      const std::string& atlasAddress) {
    auto lookup = std::make_shared<LocationLookup>();
    std::weak_ptr<LocationLookup> weak = lookup;
    // Only the index file is read, and its bytes are discarded. The atlas image is not looked at,
    // so a positive answer does not promise that the load will succeed.
    engine.assets().LoadBytes(atlasAddress + ".json", [weak](std::shared_ptr<engine::Bytes> bytes) {
        if (auto l = weak.lock()) {
            // Until m_done is set, a false here means no answer yet, so callers wait for isDone
            // before reading it.
            l->m_exists = bytes != nullptr;
            l->m_done = true;
        }
    });
    return lookup;
}
