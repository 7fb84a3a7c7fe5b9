#pragma once
// Sprite atlases in the format of render::SpriteAtlas: one PNG of packed sprites and a JSON
// index naming each sprite's rectangle ("x", "y", "w", "h")
// (pixels, top-left corner), pivot and pixels per unit.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PictureArt.h"

namespace content {

inline constexpr int ATLAS_MAX_SIDE = 4096;
inline constexpr int ATLAS_PADDING = 1;  // transparent pixels around every sprite

struct AtlasSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    double pivotX = 0.5, pivotY = 0.5;
    double pixelsPerUnit = 75;
};

struct AtlasIndex {
    std::string texture;
    std::vector<AtlasSprite> sprites;
};

struct NamedSurface {
    std::string name;
    Surface surface;
};

// Columns and rows for `count` equal sprites: the fewest cells, as square as they come.
std::pair<int, int> AtlasGrid(int count);
// The surface as an 8-bit RGBA PNG: unfiltered rows at the strongest compression, the smallest
// file of this art and the quickest to decode; nothing in it changes from run to run.
bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file);
// Packs equal-sized sprites row by row; false (printed) when writing fails.
bool WriteAtlas(const std::filesystem::path& folder, const std::string& atlasName,
                const std::vector<NamedSurface>& sprites, double pixelsPerUnit);

// Nullopt with the reason in `error` when the index is missing or malformed.
std::optional<AtlasIndex> ReadAtlasIndex(const std::filesystem::path& jsonFile, std::string* error);
// The width and height recorded in a PNG file's header.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);

}  // namespace content
