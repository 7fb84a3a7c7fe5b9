#pragma once
// Finds a picture's sprite: the group before the first "_" of its name names the atlas in the
// resource store ("StageAtlas/GROUP"), and the catch-all "OTHER" atlas stands in when the
// group has none. Atlas loads go one at a time, through the resource cache. One loader for
// the whole run, made from its template on first use.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

class StageResLoader : public engine::Component {
public:
    // Null when the sprite was not found.
    using LoadSpriteDelegate = std::function<void(std::shared_ptr<const render::Sprite>)>;

    static inline engine::Ref<StageResLoader> instance;

    static constexpr const char* TEMPLATE_PATH = "StageResLoader";
    static constexpr const char* spriteAtlasCommonAddress = "StageAtlas/{0}";
    static constexpr const char* OTHER_GROUP = "OTHER";

    bool atlasLoadRunning = false;

    static StageResLoader& Instance();

    // A null callback only warms the cache: the atlas is loaded and kept.
    void GetSpriteFromAtlasAsync(const std::string& name, LoadSpriteDelegate onLoadComplete);
    engine::Routine CoGetSpriteFromAtlasAsync(std::string name, LoadSpriteDelegate onLoadComplete);

    static std::string GetAtlasAddressFromPictureName(const std::string& pictureName);

protected:
    void Awake() override;
};

// The group of a picture name: the text before the first "_", or the whole name.
std::string PictureGroup(const std::string& pictureName);
// The address format with the group in place of "{0}".
std::string FormatAtlasAddress(const std::string& format, const std::string& group);
