/*
 * Builds a named set of sprites from a JSON index and one image. LoadAtlasAsync loads the index
 * first, since it may name the image, then the texture, and passes the finished atlas to its
 * callback. ParseAtlasIndex checks what can be judged from the JSON alone; the SpriteAtlas
 * constructor checks what needs the image size or the other sprites. A fault in the document as a
 * whole yields no atlas, while a faulty sprite is logged and left out.
 */
#include "platform/render/SpriteAtlas.h"

#include <cmath>
#include <filesystem>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageDecoder.h"

namespace render {
namespace {

// The fallback stands in only for a missing key. A value that is present but is no number, or not
// finite as a float, gives nullopt, so a mistyped pivot rejects the sprite instead of quietly
// becoming 0.5.
std::optional<float> Number(const nlohmann::json& object, const char* key,
                            std::optional<float> fallback = std::nullopt) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) return std::nullopt;
    const float v = it->get<float>();
    return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

}  // namespace

std::optional<AtlasIndex> ParseAtlasIndex(std::string_view json, const std::string& source) {
    std::string error;
    const auto parsed = engine::ParseJson(json, error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("Atlas index " + source + " is not a JSON object" +
                           (error.empty() ? "" : " (" + error + ")"));
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    AtlasIndex index;
    // The key may be missing; LoadAtlasAsync then uses the atlas address with ".png". If present
    // it must be a string, or the whole index is refused.
    if (auto t = doc.find("texture"); t != doc.end()) {
        if (!t->is_string()) {
            engine::Log::Error("Atlas index " + source + ": \"texture\" is not a file name");
            return std::nullopt;
        }
        index.texture = t->get<std::string>();
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
        engine::Log::Error("Atlas index " + source + " has no \"sprites\" list");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const nlohmann::json& s = (*sprites)[i];
        auto name = s.is_object() ? s.find("name") : s.end();
        if (!s.is_object() || name == s.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
            engine::Log::Error("Atlas index " + source + ": sprite " + std::to_string(i) +
                               " has no name; skipped");
            continue;
        }
        AtlasRegion r;
        r.name = name->get<std::string>();
        auto x = Number(s, "x"), y = Number(s, "y"), w = Number(s, "w"), h = Number(s, "h");
        auto px = Number(s, "pivotX", 0.5f), py = Number(s, "pivotY", 0.5f);
        auto ppu = Number(s, "pixelsPerUnit", 100.0f);
        // The empty checks come first, so the values are only read when they exist. pixelsPerUnit
        // must be above zero because Sprite::worldSize divides by it.
        if (!x || !y || !w || !h || !px || !py || !ppu || *w <= 0 || *h <= 0 || *ppu <= 0) {
            engine::Log::Error("Atlas index " + source + ": sprite " + r.name +
                               " has a malformed region; skipped");
            continue;
        }
        r.pixels = {*x, *y, *w, *h};
        r.pivot = {*px, *py};
        r.pixelsPerUnit = *ppu;
        index.regions.push_back(std::move(r));
    }
    return index;
}

// Index regions count y from the top of the image and sprite rects from the bottom: in an image
// 100 pixels high, a region at y 10 with height 30 gets rect y 60. Without a texture the size
// counts as 0 by 0, so any region with a positive size is skipped.
SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture,
                         const AtlasIndex& index)
    : m_name(std::move(name)), m_texture(std::move(texture)) {
    const float tw = m_texture ? static_cast<float>(m_texture->width) : 0;
    const float th = m_texture ? static_cast<float>(m_texture->height) : 0;
    for (const AtlasRegion& r : index.regions) {
        const Rect& p = r.pixels;
        if (p.x < 0 || p.y < 0 || p.x + p.width > tw || p.y + p.height > th) {
            engine::Log::Error("Atlas " + m_name + ": sprite " + r.name +
                               " lies outside the image; skipped");
            continue;
        }
        if (m_sprites.contains(r.name)) {
            engine::Log::Warning("Atlas " + m_name + ": sprite " + r.name +
                                 " is listed twice; the first is kept");
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = r.name;
        sprite->texture = m_texture;
        // Sprite rects count from the bottom left.
        sprite->rect = {p.x, th - p.y - p.height, p.width, p.height};
        sprite->pivot = r.pivot;
        sprite->pixelsPerUnit = r.pixelsPerUnit;
        m_sprites.emplace(r.name, std::move(sprite));
    }
}

// Gives null for an unknown name. The sprite shares ownership of its texture, so it stays usable
// after the atlas is gone.
std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : m_sprites) names.push_back(name);
    return names;
}

// On failure `done` receives null, and an empty `done` is allowed. The first callback keeps a
// reference to the loader to request the image, so the loader must still exist when the index
// arrives.
void LoadAtlasAsync(engine::AssetLoader& loader, const std::string& address,
                    std::function<void(std::shared_ptr<SpriteAtlas>)> done) {
    const std::string indexAddress = address + ".json";
    loader.Load<AtlasIndex>(
        indexAddress,
        [indexAddress](const engine::Bytes& bytes) -> std::shared_ptr<AtlasIndex> {
            auto index = ParseAtlasIndex(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                indexAddress);
            return index ? std::make_shared<AtlasIndex>(std::move(*index)) : nullptr;
        },
        [&loader, address, indexAddress, done](std::shared_ptr<AtlasIndex> index) {
            if (!index) {
                engine::Log::Error("Sprite atlas not found or unreadable: " + indexAddress);
                if (done) done(nullptr);
                return;
            }
            const std::filesystem::path folder = std::filesystem::path(address).parent_path();
            // Only the file name of the index's texture is used, which keeps the image in the
            // atlas's own folder. For the address "ui/cards", "sub/a.png" becomes "ui/a.png", and
            // no name at all gives "ui/cards.png".
            const std::string image =
                index->texture.empty()
                    ? address + ".png"
                    : (folder / std::filesystem::path(index->texture).filename()).string();
            // Capturing the shared index keeps its regions alive until the texture arrives.
            LoadTextureAsync(
                loader, image, [address, index, done](std::shared_ptr<Texture> texture) {
                    if (!texture) {
                        if (done) done(nullptr);
                        return;
                    }
                    const std::string name = std::filesystem::path(address).filename().string();
                    if (done) done(std::make_shared<SpriteAtlas>(name, std::move(texture), *index));
                });
        });
}

}  // namespace render
