#pragma once
// Picture sprites from atlases loaded by address ("Resources/StageAtlas/GROUP" under the
// application data folder), with the "OTHER" atlas standing in for a group that has none. The
// game's screens use its address function to tell whether two pictures share an atlas.
// Results arrive through callbacks; the routines run on whichever component starts them.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "pictures/AssetRequest.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

class AddressableImage : public engine::Component {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<const render::Sprite>)>;
    // The sender is always null.
    using ExistCallback = std::function<void(const void* sender, bool exists)>;

    static constexpr const char* spriteAtlasCommonAddress = "Resources/StageAtlas/{0}";

    // The atlas loads of GetSpriteFromAtlas, released when the component goes.
    std::deque<std::shared_ptr<AssetRequest>> asyncOperationHandleQueues;

    static std::string GetAtlasAddressFromPictureName(const std::string& pictureName);
    // Through the address cache; null when the sprite or every atlas is missing.
    static engine::Routine GetSpriteFromAtlasAsync(std::string name, SpriteCallback done);
    static engine::Routine CheckExist(std::string name, std::function<void(bool)> done);
    static engine::Routine CoCheckAtlasExist(std::string name, ExistCallback onComplete);
    // A load of its own (not cached), kept until this component goes.
    engine::Routine GetSpriteFromAtlas(std::string name, SpriteCallback done);

protected:
    void OnDestroy() override { asyncOperationHandleQueues.clear(); }
};
