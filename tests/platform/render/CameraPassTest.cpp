/*
 * Checks what render::DrawCameras makes of a small scene: which draw calls it issues, in what
 * order and with what vertices. The fixture sets a 400 x 800 screen, AddCamera and AddSprite fill
 * the engine's world, and the pass then draws into a RecordingRenderer whose calls and clears the
 * tests read back. BeginFrame has to come before each pass, because it empties those records;
 * without it a second pass would add to the first.
 */
#include "platform/render/CameraPass.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using testing_support::RecordingRenderer;

class CameraPassTest : public ::testing::Test {
protected:
    // The sprite is already built around this texture when the body runs; it sees the size and
    // pixels set here because both hold the same shared pointer.
    CameraPassTest() {
        device::Screen::SetSize(400, 800);
        texture->width = 200;
        texture->height = 100;
        texture->rgba.assign(200 * 100 * 4, 255);
    }
    render::Camera& AddCamera(float depth, render::Color background) {
        auto& object = engine.world().CreateObject("Camera");
        object.transform().SetPosition({0, 0, -10});
        auto& camera = object.AddComponent<render::Camera>();
        camera.depth = depth;
        camera.backgroundColor = background;
        return camera;
    }
    render::SpriteRenderer& AddSprite(engine::Vec3 at, int order, render::Color color = {}) {
        auto& object = engine.world().CreateObject("Sprite");
        object.transform().SetPosition(at);
        auto& sr = object.AddComponent<render::SpriteRenderer>();
        sr.sprite = sprite;
        sr.sortingOrder = order;
        sr.color = color;
        return sr;
    }

    engine::Engine engine;
    // Must stay declared before sprite, whose initializer copies this pointer: members are built
    // in declaration order.
    std::shared_ptr<render::Texture> texture = std::make_shared<render::Texture>();
    // The rectangle starts at x = 100 of 200, so it spans u from 0.5 to 1, and its 100 pixels at
    // 100 per unit make one unit.
    std::shared_ptr<render::Sprite> sprite = std::make_shared<render::Sprite>(
        render::Sprite{"s", texture, {100, 0, 100, 100}, {0.5f, 0.5f}, 100});
    RecordingRenderer renderer;
};

TEST_F(CameraPassTest, SpriteLandsWhereTheCameraSeesItWithItsPartOfTheTexture) {
    AddCamera(0, render::Color::Black());  // orthographic, half height 5: 80 px per unit
    // The camera sits over the screen's middle, (200, 400), so the centre lands at 200 + 1 * 80 =
    // 280 and 400 + 2 * 80 = 560.
    auto& sr = AddSprite({1, 2, 0}, 0);
    renderer.BeginFrame(400, 800);
    render::DrawCameras(engine.world(), renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& v = renderer.calls[0].vertices;
    // A 1 x 1 unit sprite centred at (1, 2): 80 px square centred at (280, 560).
    EXPECT_FLOAT_EQ(v[0].position.x, 240);
    EXPECT_FLOAT_EQ(v[0].position.y, 520);
    EXPECT_FLOAT_EQ(v[2].position.x, 320);
    EXPECT_FLOAT_EQ(v[2].position.y, 600);
    // The right half of the texture; top-left origin for texture coordinates.
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.0f);
    EXPECT_TRUE(renderer.calls[0].clipped);

    sr.flipX = true;
    renderer.BeginFrame(400, 800);
    render::DrawCameras(engine.world(), renderer);
    // Looked up afresh, since BeginFrame cleared the list that v refers into.
    EXPECT_FLOAT_EQ(renderer.calls[0].vertices[0].uv.x, 1.0f);
}

TEST_F(CameraPassTest, CamerasByDepthThenDrawablesBySortingOrderThenCreation) {
    const render::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // The camera with the greater depth is created first, so drawing in creation order would fail
    // the test.
    auto& late = AddCamera(5, blue);
    AddCamera(-1, red);
    late.clearsBackground = false;
    AddSprite({0, 0, 0}, 3, red);
    AddSprite({0, 0, 0}, -2, green);
    AddSprite({0, 0, 0}, 3, blue);
    // Were this inactive sprite drawn, its order of 0 would put an extra green between the first
    // green and red.
    auto& hidden = AddSprite({0, 0, 0}, 0, green);
    hidden.gameObject().SetActive(false);
    auto& onLayer = AddSprite({0, 0, 0}, 9, green);
    onLayer.layer = 4;
    late.cullingMask = ~(1u << 4);

    renderer.BeginFrame(400, 800);
    render::DrawCameras(engine.world(), renderer);
    ASSERT_EQ(renderer.clears.size(), 1u);  // the late camera does not clear
    EXPECT_EQ(renderer.clears[0].first, red);
    std::vector<render::Color> order;
    for (const auto& call : renderer.calls) order.push_back(call.vertices[0].color);
    // First camera: green(-2), red(3), blue(3), green(layer 4, order 9); second without layer 4.
    EXPECT_EQ(order, (std::vector<render::Color>{green, red, blue, green, green, red, blue}));
}

TEST_F(CameraPassTest, LineIsDrawnAsOneMeshAndCullsNothingWhenEmpty) {
    AddCamera(0, render::Color::Black());
    auto& line = engine.world().CreateObject("Line").AddComponent<render::LineRenderer>();
    renderer.BeginFrame(400, 800);
    render::DrawCameras(engine.world(), renderer);
    // A line without positions must issue no call at all, not an empty one.
    EXPECT_TRUE(renderer.calls.empty());
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line.SetWidth(0.5f);  // 40 px
    renderer.BeginFrame(400, 800);
    render::DrawCameras(engine.world(), renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].texture, nullptr);
    float lowest = 1e9f;
    for (const auto& v : renderer.calls[0].vertices) lowest = std::min(lowest, v.position.y);
    // At 80 px per unit y = 0 is screen row 400 and half of the 40 px width is 20, so the lowest
    // vertex is at 380.
    EXPECT_NEAR(lowest, 400 - 20, 1e-3);  // half the width below the line at y = 0
}

}  // namespace
