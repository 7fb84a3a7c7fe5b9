#include "platform/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "platform/render/Quad.h"

namespace {

using render::Color;
using render::Vertex;

class SoftwareRendererTest : public ::testing::Test {
protected:
    // Pixel at (x, y) counted from the bottom left, as screen points are.
    std::array<int, 4> At(int x, int y) {
        const auto px = renderer.pixels();
        const std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    static constexpr int W = 40, H = 30;
    render::SoftwareRenderer renderer{W, H};
};

std::uint32_t Channel(std::uint32_t pixel, int i) {
    return pixel >> (8 * i) & 0xffu;
}

// Straight alpha "over" one channel at a time, rounded to nearest.
std::uint32_t ReferenceOver(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = Channel(src, 3), inv = 255 - a;
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
        out |= ((Channel(src, i) * a + Channel(dst, i) * inv + 127) / 255) << (8 * i);
    return out | (a + (Channel(dst, 3) * inv + 127) / 255) << 24;
}

std::vector<std::uint32_t> Pixels(render::SoftwareRenderer& r) {
    const auto bytes = r.pixels();
    std::vector<std::uint32_t> out(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i)
        for (int c = 0; c < 4; ++c) out[i] |= std::uint32_t{bytes[i * 4 + c]} << (8 * c);
    return out;
}

// Horizontal bands of different colours, so each screen row blends over something else.
void DrawBands(render::SoftwareRenderer& r, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const engine::Vec2 band[4] = {{0, float(y)},
                                      {float(width), float(y)},
                                      {float(width), float(y + 1)},
                                      {0, float(y + 1)}};
        render::DrawQuad(r, nullptr, band, {},
                         Color{y / float(height), 0.5f, 1 - y / float(height), 1});
    }
}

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

// A 4 x 3 texture enlarged three times at whole pixels, so each screen pixel's texel is known
// exactly: rows wholly opaque, wholly transparent and mixed, in RGBA and palette form, plain
// and tinted, each blended over bands and compared pixel by pixel with "over" done by hand.
TEST_F(SoftwareRendererTest, BlitsEqualPixelByPixelBlendingOfTheSampledTexel) {
    const std::uint32_t texels[3][4] = {
        {0xff2040c0u, 0xff000000u, 0xffffffffu, 0xff808080u},   // opaque
        {0x00ffffffu, 0x00000000u, 0x00123456u, 0x00ff00ffu},   // transparent
        {0x80ff8000u, 0xff00ff00u, 0x00000000u, 0x3c465028u}};  // mixed
    render::Texture rgba, indexed;
    rgba.width = indexed.width = 4;
    rgba.height = indexed.height = 3;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            for (int c = 0; c < 4; ++c)
                rgba.rgba.push_back(static_cast<std::uint8_t>(Channel(texels[y][x], c)));
            indexed.palette.push_back(texels[y][x]);
            indexed.indices.push_back(static_cast<std::uint16_t>(y * 4 + x));
        }
    struct Case {
        const char* name;
        const render::Texture* texture;
        Color tint;
    };
    const Case cases[] = {{"rgba", &rgba, Color::White()},
                          {"palette", &indexed, Color::White()},
                          {"rgba tinted", &rgba, Color{0.5f, 1, 0.25f, 0.8f}},
                          {"palette tinted", &indexed, Color{1, 0.2f, 1, 1}}};
    for (const Case& c : cases) {
        const std::uint32_t tint[4] = {static_cast<std::uint32_t>(std::lround(c.tint.r * 255)),
                                       static_cast<std::uint32_t>(std::lround(c.tint.g * 255)),
                                       static_cast<std::uint32_t>(std::lround(c.tint.b * 255)),
                                       static_cast<std::uint32_t>(std::lround(c.tint.a * 255))};
        renderer.BeginFrame(W, H);
        DrawBands(renderer, W, H);
        const auto under = Pixels(renderer);
        // Screen columns 5..16, memory rows 3..11 (screen y 18..27).
        const engine::Vec2 box[4] = {{5, 18}, {17, 18}, {17, 27}, {5, 27}};
        render::DrawQuad(renderer, c.texture, box, {}, c.tint);
        const auto drawn = Pixels(renderer);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * W + x;
                std::uint32_t expected = under[i];
                if (x >= 5 && x < 17 && y >= 3 && y < 12) {
                    const std::uint32_t texel = texels[(y - 3) / 3][(x - 5) / 3];
                    std::uint32_t tinted = 0;
                    for (int ch = 0; ch < 4; ++ch)
                        tinted |= Channel(texel, ch) * tint[ch] / 255 << (8 * ch);
                    expected = ReferenceOver(tinted, under[i]);
                }
                ASSERT_EQ(drawn[i], expected) << c.name << " at " << x << "," << y;
            }
    }
}

// An opaque picture across the whole screen hides a pending clear; a narrower one must not.
TEST_F(SoftwareRendererTest, PendingClearShowsBesideOpaquePicturesNarrowerThanTheScreen) {
    render::Texture t;
    t.width = t.height = 1;
    t.rgba = {10, 20, 30, 255};
    renderer.BeginFrame(W, H);
    renderer.Clear({0, 0, 1, 1}, {0, 0, W, H});
    const engine::Vec2 wide[4] = {{0, 0}, {W, 0}, {W, 10}, {0, 10}};
    const engine::Vec2 narrow[4] = {{0, 10}, {W - 1, 10}, {W - 1, 20}, {0, 20}};
    render::DrawQuad(renderer, &t, wide, {}, Color::White());
    render::DrawQuad(renderer, &t, narrow, {}, Color::White());
    EXPECT_EQ(At(W - 1, 5), (std::array<int, 4>{10, 20, 30, 255}));
    EXPECT_EQ(At(W - 2, 15), (std::array<int, 4>{10, 20, 30, 255}));
    EXPECT_EQ(At(W - 1, 15), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(At(W - 1, 25), (std::array<int, 4>{0, 0, 255, 255}));
}

// A fan around its centre as a rounded panel builds it: rim points counter-clockwise.
std::vector<Vertex> Fan(engine::Vec2 centre, const std::vector<engine::Vec2>& rim, Color c) {
    std::vector<Vertex> v{{centre, c, {}}};
    for (const auto& p : rim) v.push_back({p, c, {}});
    return v;
}
std::vector<int> FanIndices(int rim) {
    std::vector<int> indices;
    for (int i = 1; i <= rim; ++i) indices.insert(indices.end(), {0, i, i == rim ? 1 : i + 1});
    return indices;
}
// The same triangles listed in another order, which the triangle filler draws one by one.
std::vector<int> TriangleIndices(int rim) {
    std::vector<int> indices;
    for (int i = 1; i <= rim; ++i) indices.insert(indices.end(), {i, i == rim ? 1 : i + 1, 0});
    return indices;
}
std::vector<engine::Vec2> RoundedRim(float left, float bottom, float right, float top, float r) {
    const engine::Vec2 centres[4] = {
        {right - r, bottom + r}, {right - r, top - r}, {left + r, top - r}, {left + r, bottom + r}};
    std::vector<engine::Vec2> rim;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 8; ++i) {
            const float a = -engine::PI / 2 + corner * engine::PI / 2 + engine::PI / 2 * i / 8;
            rim.push_back(centres[corner] + engine::Vec2{std::cos(a), std::sin(a)} * r);
        }
    return rim;
}

// Drawn as one polygon, a rounded panel keeps the triangles' outline row for row, leaves no
// holes along the spokes, and blends a translucent colour exactly once everywhere.
TEST_F(SoftwareRendererTest, ConvexFansFillTheTrianglesOutlineWithoutHolesOrSeams) {
    const auto rim = RoundedRim(3.3f, 2.7f, 36.6f, 26.2f, 7.5f);
    const int n = static_cast<int>(rim.size());
    const Color opaque{1, 0, 0, 1};
    renderer.BeginFrame(W, H);
    renderer.DrawGeometry(nullptr, Fan({19.9f, 14.4f}, rim, opaque), TriangleIndices(n));
    const auto triangles = Pixels(renderer);
    renderer.BeginFrame(W, H);
    renderer.DrawGeometry(nullptr, Fan({19.9f, 14.4f}, rim, opaque), FanIndices(n));
    const auto polygon = Pixels(renderer);
    const std::uint32_t red = 0xff0000ffu;
    for (int y = 0; y < H; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < W; ++x)
            if (triangles[y * W + x] == red) first = first < 0 ? x : first, last = x;
        for (int x = 0; x < W; ++x) {
            const bool inside = first >= 0 && x >= first && x <= last;
            EXPECT_EQ(polygon[y * W + x] == red, inside) << x << "," << y;
        }
    }
    renderer.BeginFrame(W, H);
    renderer.DrawGeometry(nullptr, Fan({19.9f, 14.4f}, rim, {1, 1, 1, 0.5f}), FanIndices(n));
    for (const std::uint32_t p : Pixels(renderer))
        EXPECT_TRUE(Channel(p, 0) == 0 || Channel(p, 0) == 128) << std::hex << p;
}

// Fans the polygon filler must leave to the triangles: drawn either way they are the same.
TEST_F(SoftwareRendererTest, FansThatAreNoConvexPolygonAreDrawnTriangleByTriangle) {
    std::vector<engine::Vec2> star, twice, offCentre;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::PI * 2 * i / 10;
        const float r = i % 2 ? 5.0f : 12.0f;
        star.push_back(engine::Vec2{20, 15} + engine::Vec2{std::cos(a), std::sin(a)} * r);
        const float b = engine::PI * 4 * i / 10;  // round a pentagon twice
        twice.push_back(engine::Vec2{20, 15} + engine::Vec2{std::cos(b), std::sin(b)} * 12.0f);
    }
    offCentre = {{10, 5}, {30, 5}, {30, 25}, {10, 25}};
    struct Case {
        const char* name;
        engine::Vec2 centre;
        std::vector<engine::Vec2> rim;
    };
    const Case cases[] = {{"concave star", {20, 15}, star},
                          {"wound twice", {20, 15}, twice},
                          {"centre outside", {35, 15}, offCentre}};
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.rim.size());
        const Color half{1, 1, 1, 0.5f};
        renderer.BeginFrame(W, H);
        renderer.DrawGeometry(nullptr, Fan(c.centre, c.rim, half), TriangleIndices(n));
        const auto triangles = Pixels(renderer);
        renderer.BeginFrame(W, H);
        renderer.DrawGeometry(nullptr, Fan(c.centre, c.rim, half), FanIndices(n));
        EXPECT_EQ(Pixels(renderer), triangles) << c.name;
    }
}

// A wholly translucent picture (a soft shadow) is held back until the next drawing, and not
// blended where an opaque picture then covers it. Each sequence must come out as when every
// step is finished before the next (reading the pixels finishes drawing).
TEST_F(SoftwareRendererTest, HeldBackShadowsComeOutAsIfDrawnAtOnce) {
    render::Texture shadow;
    shadow.width = shadow.height = 4;
    for (int i = 0; i < 16; ++i)
        shadow.rgba.insert(shadow.rgba.end(), {40, 50, 70, static_cast<std::uint8_t>(10 * i)});
    render::Texture picture;  // opaque but for one transparent corner and one half row
    picture.width = picture.height = 3;
    for (int i = 0; i < 9; ++i)
        picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(20 * i), 200, 90,
                                                 static_cast<std::uint8_t>(i == 0   ? 0
                                                                           : i >= 6 ? 128
                                                                                    : 255)});
    render::Texture solid;
    solid.width = solid.height = 1;
    solid.rgba = {250, 10, 10, 255};
    const engine::Vec2 shadowBox[4] = {{2, 2}, {30, 2}, {30, 26}, {2, 26}};
    const engine::Vec2 pictureBox[4] = {{6, 5}, {24, 5}, {24, 23}, {6, 23}};
    const engine::Vec2 offsetBox[4] = {{20, 0}, {40, 0}, {40, 12}, {20, 12}};
    const engine::Vec2 turned[4] = {{5, 3}, {30, 6}, {27, 26}, {2, 23}};
    const render::Rect clip{0, 0, 15, 30};
    using Step = std::function<void(render::SoftwareRenderer&)>;
    const Step drawShadow = [&](auto& r) {
        render::DrawQuad(r, &shadow, shadowBox, {}, Color::White());
    };
    const Step drawPicture = [&](auto& r) {
        render::DrawQuad(r, &picture, pictureBox, {}, Color::White());
    };
    const Step drawSolid = [&](auto& r) {
        render::DrawQuad(r, &solid, offsetBox, {}, Color::White());
    };
    const Step drawFlat = [&](auto& r) {
        render::DrawQuad(r, nullptr, turned, {}, {0, 1, 0, 0.5f});
    };
    const Step clear = [&](auto& r) { r.Clear({0, 0, 1, 1}, {10, 10, 8, 8}); };
    const Step setClip = [&](auto& r) { r.SetClip(&clip); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"shadow, picture", {drawShadow, drawPicture}},
        {"shadow, picture beside", {drawShadow, drawSolid}},
        {"shadow, flat quad", {drawShadow, drawFlat}},
        {"shadow, clear", {drawShadow, clear, drawPicture}},
        {"shadow twice, picture", {drawShadow, drawShadow, drawPicture}},
        {"shadow, clip, picture", {drawShadow, setClip, drawPicture}},
        {"shadow last", {drawPicture, drawShadow}},
    };
    for (const Case& c : cases) {
        render::SoftwareRenderer stepwise{W, H};
        stepwise.BeginFrame(W, H);
        DrawBands(stepwise, W, H);
        for (const Step& step : c.steps) {
            step(stepwise);
            (void)stepwise.pixels();
        }
        renderer.BeginFrame(W, H);
        DrawBands(renderer, W, H);
        for (const Step& step : c.steps) step(renderer);
        renderer.EndFrame();
        EXPECT_EQ(Pixels(renderer), Pixels(stepwise)) << c.name;
    }
}

}  // namespace
