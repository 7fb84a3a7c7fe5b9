/*
 * Finds a picture's sprite by first asking whether its group's atlas exists, then loading that
 * atlas or the OTHER one and searching it by the picture's name. The static route shares atlases
 * through AddressablePreloader's cache, while the member route makes its own request and keeps it
 * in the component's queue. The routines await one another and pass answers through callbacks that
 * write into the waiting routine's locals.
 */
#include "pictures/AddressableImage.h"

#include "analytics/FirebaseManager.h"
#include "pictures/AddressablePreloader.h"
#include "pictures/StageResLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The result goes into a local of the awaiting routine, which must stay suspended until this one
// ends. The address is taken by value because a routine can outlast the caller's string.
engine::Routine LookUp(std::string address, bool& exists) {
    auto lookup = LocationLookup::Start(engine::Engine::Current(), address);
    auto answered = [lookup] { return lookup->isDone(); };
    co_await engine::WaitUntil(answered);
    exists = lookup->exists();
}

}  // namespace

std::string AddressableImage::GetAtlasAddressFromPictureName(const std::string& pictureName) {
    return FormatAtlasAddress(spriteAtlasCommonAddress, PictureGroup(pictureName));
}

engine::Routine AddressableImage::GetSpriteFromAtlasAsync(std::string name, SpriteCallback done) {
    // The crash log note is queued and does not delay the load; the name is copied because the
    // callback may run later.
    FirebaseManager::CheckWaitForReady([name](const void*, bool ready) {
        if (ready) FirebaseManager::LogCrashlytics("PictureName_" + name);
    });
    std::string address = GetAtlasAddressFromPictureName(name);
    bool exists = false;
    co_await LookUp(address, exists);
    // Only the atlas changes: the sprite is still searched under its own name, so a picture
    // missing from OTHER also ends as null.
    if (!exists) address = GetAtlasAddressFromPictureName(StageResLoader::OTHER_GROUP);

    std::shared_ptr<AddressablePreloader::CachedOperation> entry;
    auto takeEntry = [&entry](std::shared_ptr<AddressablePreloader::CachedOperation> e) {
        entry = std::move(e);
    };
    co_await AddressablePreloader::Load<render::SpriteAtlas>(address, takeEntry);
    std::shared_ptr<const render::Sprite> sprite;
    // Null both when the load gave no entry and when the cached asset at this address is a
    // texture.
    if (auto atlas = entry ? AtlasOf(entry->Result()) : nullptr) {
        sprite = atlas->GetSprite(name);
        if (!sprite) engine::Log::Error("Sprite [" + name + "] not found in atlas " + address);
    } else {
        engine::Log::Error("Atlas addressable [" + name + "] not found " + address);
    }
    if (done) done(sprite);
}

engine::Routine AddressableImage::CheckExist(std::string name, std::function<void(bool)> done) {
    bool exists = false;
    co_await LookUp(GetAtlasAddressFromPictureName(name), exists);
    engine::Log::Info(std::string("Atlas Exist: ") + TrueFalse(exists));
    if (done) done(exists);
}

engine::Routine AddressableImage::CoCheckAtlasExist(std::string name, ExistCallback onComplete) {
    bool exists = false;
    auto answer = [&exists](bool e) { exists = e; };
    co_await CheckExist(std::move(name), answer);
    if (onComplete) onComplete(nullptr, exists);
}

engine::Routine AddressableImage::GetSpriteFromAtlas(std::string name, SpriteCallback done) {
    bool exists = false;
    auto answer = [&exists](const void*, bool e) { exists = e; };
    // The name is copied, not moved, because the address and the sprite search below still need
    // it.
    co_await CoCheckAtlasExist(name, answer);
    engine::Log::Info(std::string("result is ") + TrueFalse(exists));
    const std::string address =
        GetAtlasAddressFromPictureName(exists ? name : std::string(StageResLoader::OTHER_GROUP));
    auto request =
        AssetRequest::LoadAddress(engine::Engine::Current(), address, AssetKind::SpriteAtlas);
    // Holds the request, and with it the atlas, after this routine ends. Each call adds an entry,
    // even for an address already in the queue.
    asyncOperationHandleQueues.push_back(request);
    auto loaded = [request] { return request->isDone(); };
    co_await engine::WaitUntil(loaded);
    std::shared_ptr<const render::Sprite> sprite;
    if (auto atlas = AtlasOf(request->asset())) sprite = atlas->GetSprite(name);
    if (done) done(sprite);
}
