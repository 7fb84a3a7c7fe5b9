#pragma once
// Named sprites cut from one texture. An atlas is a PNG with a JSON index beside it
// (NAME.png + NAME.json); the index reads:
//
//   { "texture": "NAME.png",            optional; a file next to the index
//     "sprites": [
//       { "name": "leaf",               unique within the atlas
//         "x": 0, "y": 0, "w": 64, "h": 32,   pixels, origin at the image's TOP left
//         "pivotX": 0.5, "pivotY": 0.5,       optional, 0..1 of the region, from its bottom left
//         "pixelsPerUnit": 100 } ] }          optional, default 100
//
// Regions that are malformed or leave the image are skipped with an error line; a duplicate
// name keeps the first region.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace engine {
class AssetLoader;
}

namespace render {

struct AtlasRegion {
    std::string name;
    Rect pixels;  // x, y from the image's top left
    engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

struct AtlasIndex {
    std::string texture;  // file name next to the index; empty: the index's own name
    std::vector<AtlasRegion> regions;
};

// None (and an error line naming `source`) when the text is no atlas index.
std::optional<AtlasIndex> ParseAtlasIndex(std::string_view json, const std::string& source);

class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture, const AtlasIndex& index);

    const std::string& name() const { return m_name; }
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    std::vector<std::string> spriteNames() const;
    int spriteCount() const { return static_cast<int>(m_sprites.size()); }
    const std::shared_ptr<const Texture>& texture() const { return m_texture; }

private:
    std::string m_name;
    std::shared_ptr<const Texture> m_texture;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> m_sprites;
};

// Loads ADDRESS.json and the PNG it names (decoded on the loader's workers); `done` gets the
// atlas, or null when either is missing or broken, on the main thread.
void LoadAtlasAsync(engine::AssetLoader& loader, const std::string& address,
                    std::function<void(std::shared_ptr<SpriteAtlas>)> done);

}  // namespace render
