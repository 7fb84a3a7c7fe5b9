/*
 * Turns a picture name into an atlas address and runs a coroutine that loads the atlas and hands
 * the sprite to a callback. Awake records the shared instance, and Instance() relies on that
 * having happened by the time it tests it after instantiating the template. Requests share the
 * atlasLoadRunning flag: a later one waits frame by frame until the earlier one's group atlas has
 * loaded.
 */
#include "pictures/StageResLoader.h"

#include "analytics/FirebaseManager.h"
#include "pictures/PictureTemplates.h"
#include "pictures/ResourcesPreloader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentInstance.h"

std::string PictureGroup(const std::string& pictureName) {
    return pictureName.substr(0, pictureName.find('_'));
}

std::string FormatAtlasAddress(const std::string& format, const std::string& group) {
    std::string address = format;
    if (auto at = address.find("{0}"); at != std::string::npos) address.replace(at, 3, group);
    return address;
}

std::string StageResLoader::GetAtlasAddressFromPictureName(const std::string& pictureName) {
    // "CAT_01" gives the group "CAT" and so "StageAtlas/CAT". Without a "_", find returns npos and
    // substr takes the whole name.
    return FormatAtlasAddress(spriteAtlasCommonAddress, PictureGroup(pictureName));
}

StageResLoader& StageResLoader::Instance() {
    if (instance) return *instance;
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.resources().HasTemplate(TEMPLATE_PATH)) RegisterPictureTemplates(engine);
    engine::GameObject* object = engine.resources().Instantiate(TEMPLATE_PATH);
    if (!instance) {
        engine::Log::Error("The StageResLoader template has no StageResLoader; using a bare one");
        if (!object) object = &engine.world().CreateObject(TEMPLATE_PATH);
        object->AddComponent<StageResLoader>();
    }
    return *instance;
}

void StageResLoader::Awake() {
    engine::ClaimPersistentInstance(instance, *this);
}

void StageResLoader::GetSpriteFromAtlasAsync(const std::string& name,
                                             LoadSpriteDelegate onLoadComplete) {
    StartRoutine(CoGetSpriteFromAtlasAsync(name, std::move(onLoadComplete)));
}

// The name is taken by value because the coroutine's frame must still own it after the caller's
// string is gone.
engine::Routine StageResLoader::CoGetSpriteFromAtlasAsync(std::string name,
                                                          LoadSpriteDelegate onLoadComplete) {
    FirebaseManager::CheckWaitForReady([name](const void*, bool ready) {
        if (ready) FirebaseManager::LogCrashlytics("PictureName_" + name);
    });
    std::string address = GetAtlasAddressFromPictureName(name);
    std::shared_ptr<render::SpriteAtlas> atlas;
    // The atlas variable lives in the coroutine's frame, so this reference stays valid across the
    // co_awaits below.
    auto takeAtlas = [&atlas](const void*, const Asset& result) { atlas = AtlasOf(result); };

    if (atlasLoadRunning)
        engine::Log::Warning("An atlas load is already running; the load of " + name +
                             " waits for it");
    while (atlasLoadRunning) co_await engine::NextFrame();
    atlasLoadRunning = true;
    co_await ResourcesPreloader::CoLoad(address, takeAtlas);
    atlasLoadRunning = false;

    if (!atlas) {
        // Replacing the address makes the error below name the atlas tried last. A group atlas
        // that loads but lacks the sprite does not lead here.
        address = GetAtlasAddressFromPictureName(OTHER_GROUP);
        co_await ResourcesPreloader::CoLoad(address, takeAtlas);
    }
    // With no atlas at all the sprite counts as missing.
    std::shared_ptr<const render::Sprite> sprite = atlas ? atlas->GetSprite(name) : nullptr;
    if (!sprite) engine::Log::Error("Sprite [" + name + "] not found in atlas " + address);
    if (onLoadComplete) onLoadComplete(sprite);
}
