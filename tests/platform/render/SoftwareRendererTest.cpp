#include "platform/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Quad.h"

namespace {

using render::Color;
using render::Vertex;

class SoftwareRendererTest : public ::testing::Test {
protected:
    // Pixel at (x, y) counted from the bottom left, as screen points are.
    std::array<int, 4> At(int x, int y) const {
        const auto px = renderer.pixels();
        const std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    static constexpr int W = 40, H = 30;
    render::SoftwareRenderer renderer{W, H};
};

TEST_F(SoftwareRendererTest, HalfTransparentQuadBlendsEachPixelOnceAcrossItsDiagonal) {
    const Color half{1, 1, 1, 0.5f};
    renderer.BeginFrame(W, H);
    // A quad turned a little, so it goes through the triangle filler: its diagonal is shared.
    const engine::Vec2 turned[4] = {{5, 3}, {30, 6}, {27, 26}, {2, 23}};
    render::DrawQuad(renderer, nullptr, turned, {}, half);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int r = At(x, y)[0];
            // Blended twice would be 192: a seam along the diagonal.
            EXPECT_TRUE(r == 0 || r == 128) << x << "," << y << " = " << r;
        }
    EXPECT_EQ(At(16, 14)[0], 128);  // on the turned quad's diagonal
    EXPECT_EQ(At(8, 8)[0], 128);
}

TEST_F(SoftwareRendererTest, ClipAndClearKeepToTheirRectangles) {
    renderer.BeginFrame(W, H);
    renderer.Clear({0, 0, 1, 1}, {10, 10, 5, 5});
    const render::Rect clip{0, 0, 20, 30};
    renderer.SetClip(&clip);
    const engine::Vec2 wide[4] = {{0, 0}, {40, 0}, {40, 5}, {0, 5}};
    render::DrawQuad(renderer, nullptr, wide, {}, {1, 0, 0, 1});
    EXPECT_EQ(At(19, 2)[0], 255);
    EXPECT_EQ(At(20, 2)[0], 0);     // clipped
    EXPECT_EQ(At(12, 12)[2], 255);  // cleared
    EXPECT_EQ(At(9, 12)[2], 0);
}

TEST_F(SoftwareRendererTest, BlitSamplesTheTextureTheRightWayUpAndFlipped) {
    // 2 x 2 texture: top row red, green; bottom row blue, white.
    render::Texture t;
    t.width = t.height = 2;
    t.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    renderer.BeginFrame(W, H);
    const engine::Vec2 box[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    render::DrawQuad(renderer, &t, box, {}, Color::White());
    EXPECT_EQ(At(2, 18), (std::array<int, 4>{255, 0, 0, 255}));  // top left: red
    EXPECT_EQ(At(18, 2), (std::array<int, 4>{255, 255, 255, 255}));
    renderer.BeginFrame(W, H);
    render::DrawQuad(renderer, &t, box, {1, 0, 0, 1}, Color{1, 1, 1, 1});  // mirrored
    EXPECT_EQ(At(2, 18), (std::array<int, 4>{0, 255, 0, 255}));
    // Broken vertex lists and textures draw nothing rather than reading out of bounds.
    render::Texture broken;
    broken.width = 4;
    broken.height = 4;
    renderer.DrawGeometry(&broken, std::vector<Vertex>(4), std::vector<int>{0, 1, 2});
    renderer.DrawGeometry(nullptr, std::vector<Vertex>(3), std::vector<int>{0, 1, 7});
}

// An enlarged texture: each texture row covers several screen rows. Opaque rows may be copied
// down; a half-transparent row blends on each screen row with what lies under it; blends are
// exact to the rounding of a + d * (255 - a) / 255.
TEST_F(SoftwareRendererTest, EnlargedBlitsBlendExactlyAndRepeatOnlyOpaqueRows) {
    render::Texture t;
    t.width = 1;
    t.height = 2;
    t.rgba = {200, 100, 50, 255,   // top row: opaque
              200, 100, 50, 128};  // bottom row: half transparent
    renderer.BeginFrame(W, H);
    renderer.Clear({0, 0, 1, 1}, {0, 0, W, H});  // blue, painted lazily
    // A gradient under the bottom half, so each screen row blends over a different colour.
    for (int y = 0; y < 10; ++y) {
        const engine::Vec2 band[4] = {
            {0, float(y)}, {W, float(y)}, {W, float(y + 1)}, {0, float(y + 1)}};
        render::DrawQuad(renderer, nullptr, band, {}, Color{y / 10.0f, 0, 0, 1});
    }
    const engine::Vec2 box[4] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    render::DrawQuad(renderer, &t, box, {}, Color::White());
    for (int y = 10; y < 20; ++y) EXPECT_EQ(At(5, y), (std::array<int, 4>{200, 100, 50, 255})) << y;
    for (int y = 0; y < 10; ++y) {
        const int under = static_cast<int>(std::lround(y / 10.0f * 255));
        const int r = (200 * 128 + under * 127 + 127) / 255;
        EXPECT_EQ(At(5, y),
                  (std::array<int, 4>{r, (100 * 128 + 127) / 255, (50 * 128 + 127) / 255, 255}))
            << y;
    }
    EXPECT_EQ(At(20, 25), (std::array<int, 4>{0, 0, 255, 255}));  // the clear, where nothing drew
}

}  // namespace
