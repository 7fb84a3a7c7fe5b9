/*
 * Checks MakeThumbnail on tiny hand-built atlases whose shrunken pixels can be worked out on
 * paper. TextureOf lays out the pixels, SpriteOf marks a region of them and Pixel reads the result
 * back. Texture rows run from the top, while sprite rectangles count from the bottom.
 */
#include "screens/StageThumbnails.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A texture from rows of pixels, top row first (as textures store them).
std::shared_ptr<render::Texture> TextureOf(const std::vector<std::vector<Rgba>>& rows) {
    auto texture = std::make_shared<render::Texture>();
    texture->height = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row and all must be equally
    // long.
    texture->width = static_cast<int>(rows[0].size());
    for (const auto& row : rows)
        for (const Rgba& p : row) texture->rgba.insert(texture->rgba.end(), p.begin(), p.end());
    return texture;
}

render::Sprite SpriteOf(std::shared_ptr<render::Texture> texture, render::Rect rect) {
    render::Sprite sprite;
    sprite.name = "GROUP_01";
    sprite.texture = std::move(texture);
    sprite.rect = rect;
    return sprite;
}

Rgba Pixel(const render::Sprite& thumbnail, int x, int y) {
    const std::uint8_t* p = thumbnail.texture->Texel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba NOTHING{0, 0, 0, 0};

TEST(MakeThumbnail, TakesItsOwnRegionCountedFromTheBottomLeft) {
    // Top half green, bottom half white; the left column of each is the sprite's neighbour.
    auto atlas = TextureOf(
        {{BLUE, GREEN, GREEN}, {BLUE, GREEN, GREEN}, {BLUE, WHITE, WHITE}, {BLUE, WHITE, WHITE}});
    // Columns 1 and 2 of the two lowest rows, all white. A flipped y would give green, and a leak
    // from column 0 would mix in blue.
    auto bottom = MakeThumbnail(SpriteOf(atlas, {1, 0, 2, 2}), 1);
    auto top = MakeThumbnail(SpriteOf(atlas, {1, 2, 2, 2}), 1);
    ASSERT_TRUE(bottom && top);
    EXPECT_EQ(Pixel(*bottom, 0, 0), WHITE);
    EXPECT_EQ(Pixel(*top, 0, 0), GREEN);
    EXPECT_EQ(bottom->name, "GROUP_01");
    EXPECT_NE(bottom->texture, atlas) << "a thumbnail keeps no atlas";
}

TEST(MakeThumbnail, ClearPixelsDoNotDarkenTheColours) {
    auto atlas = TextureOf({{RED, NOTHING}, {NOTHING, RED}});
    auto thumbnail = MakeThumbnail(SpriteOf(atlas, {0, 0, 2, 2}), 1);
    ASSERT_TRUE(thumbnail);
    // Alpha is the mean, (255 + 255) / 4 = 127.5, rounded to 128. Red stays at 255 because clear
    // pixels carry no weight; a plain mean would halve it.
    EXPECT_EQ(Pixel(*thumbnail, 0, 0), (Rgba{255, 0, 0, 128}));
}

TEST(MakeThumbnail, FitsTheSizeKeepingTheShapeAndNeverGrows) {
    auto atlas = TextureOf({{RED, RED, BLUE, BLUE}, {RED, RED, BLUE, BLUE}});
    // The longer side, 4, shrinks to 2 and the height follows from 2 to 1, so each result pixel
    // covers a 2x2 block of one colour.
    auto halved = MakeThumbnail(SpriteOf(atlas, {0, 0, 4, 2}), 2);
    ASSERT_TRUE(halved);
    EXPECT_EQ(halved->texture->width, 2);
    EXPECT_EQ(halved->texture->height, 1);
    EXPECT_EQ(Pixel(*halved, 0, 0), RED);
    EXPECT_EQ(Pixel(*halved, 1, 0), BLUE);
    auto same = MakeThumbnail(SpriteOf(atlas, {0, 0, 4, 2}), 160);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->texture->width, 4);
    EXPECT_EQ(same->texture->height, 2);
}

TEST(MakeThumbnail, ARegionOutsideItsTextureGivesNone) {
    auto atlas = TextureOf({{RED, RED}, {RED, RED}});
    // x runs to 1 + 2 = 3 in a texture 2 wide; the next case does the same in height, and the last
    // has no texture.
    EXPECT_EQ(MakeThumbnail(SpriteOf(atlas, {1, 0, 2, 2}), 1), nullptr);
    EXPECT_EQ(MakeThumbnail(SpriteOf(atlas, {0, 1, 2, 2}), 1), nullptr);
    EXPECT_EQ(MakeThumbnail(SpriteOf(nullptr, {0, 0, 2, 2}), 1), nullptr);
}

}  // namespace
