#pragma once
// What a load from the resource store or by address yields: a sprite atlas, a picture, or
// nothing.
#include <memory>
#include <variant>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

using Asset = std::variant<std::monostate, std::shared_ptr<render::SpriteAtlas>,
                           std::shared_ptr<render::Texture>>;

inline bool IsEmpty(const Asset& asset) {
    return std::holds_alternative<std::monostate>(asset);
}

// The atlas, or null when the asset is something else.
inline std::shared_ptr<render::SpriteAtlas> AtlasOf(const Asset& asset) {
    const auto* atlas = std::get_if<std::shared_ptr<render::SpriteAtlas>>(&asset);
    return atlas ? *atlas : nullptr;
}
