// The headless screenshot path end to end: SDL's software renderer, SDL_image and SDL_ttf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backends/FrameDrawing.h"
#include "platform/backends/sdl/OffscreenRenderer.h"
#include "platform/backends/sdl/SdlServices.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

// Draws the world that UiFixture sets up into an offscreen target of WIDTH by HEIGHT and reads it
// back as RGBA bytes, so tests can judge single pixels without a window.
class OffscreenFrameTest : public testing_support::UiFixture {
protected:
    Pixel At(const std::vector<std::uint8_t>& rgba, int x, int yFromTop) const {
        // Rows are packed from the top with no padding, four bytes a pixel, so (5, 5) starts at (5
        // * WIDTH + 5) * 4. Nothing checks the range: x and y must lie inside the picture.
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * WIDTH + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    std::vector<std::uint8_t> Draw() {
        backends::DrawFrame(world(), offscreen.renderer(), WIDTH, HEIGHT);
        return offscreen.ReadPixels();
    }
    // Pixels in a box (top-left origin) that differ from the background colour.
    int InkIn(const std::vector<std::uint8_t>& rgba, int x0, int y0, int x1, int y1, Pixel bg) {
        int ink = 0;
        // The right and bottom edges are excluded, so the box holds (x1 - x0) * (y1 - y0) pixels.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Pixel p = At(rgba, x, y);
                // The comparison adds 1 or 0. Differences of 20 in each of red, green and blue sum
                // to 60 and do not count; 21 in each do. Alpha is ignored.
                ink += std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 60;
            }
        return ink;
    }

    // Declared before the renderer, so the services are constructed first and destroyed last.
    backends::SdlServices services;
    backends::OffscreenRenderer offscreen{WIDTH, HEIGHT};
};

TEST_F(OffscreenFrameTest, CameraClearsThenSpritesThenCanvasOnTop) {
    ASSERT_TRUE(offscreen.ok());
    auto& cam = world().CreateObject("Camera").AddComponent<render::Camera>();
    cam.transform().SetPosition({0, 0, -10});
    cam.backgroundColor = render::Color::FromBytes(0, 0, 255);
    auto texture = std::make_shared<render::Texture>();
    texture->width = texture->height = 2;
    texture->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    auto& sr = world().CreateObject("Red").AddComponent<render::SpriteRenderer>();
    // The last value is texels per unit: 2 texels / (2/3) = 3 units.
    sr.sprite = std::make_shared<render::Sprite>(
        render::Sprite{"red", texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 2.0f / 3});  // 3 x 3 units
    ui::Canvas& canvas = UnscaledCanvas();
    ui::Image& green = ui::CreateImage(*canvas.rectTransform(), "Green", {40, 40},
                                       render::Color::FromBytes(0, 255, 0));
    // The image is 40 wide, so at an offset of 100 it spans 80 to 120 pixels right of the centre.
    // That leaves the centre pixel to the sprite and puts the overlay sample in the image's
    // middle.
    ui::RectOf(green.gameObject()).SetAnchoredPosition({100, 0});
    Frames();

    const auto rgba = Draw();
    // Near the corner neither the sprite nor the image reaches, so the camera's clear colour
    // shows.
    const Pixel bg = At(rgba, 5, 5);
    EXPECT_EQ(bg.b, 255);
    EXPECT_EQ(bg.r, 0);
    const Pixel centre = At(rgba, WIDTH / 2, HEIGHT / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 0);
    // Sprite and image both cover this point; green without red shows that the canvas was drawn
    // later.
    const Pixel overlay = At(rgba, WIDTH / 2 + 100, HEIGHT / 2);  // over the red sprite
    EXPECT_EQ(overlay.g, 255);
    EXPECT_EQ(overlay.r, 0);

    const auto file = std::filesystem::temp_directory_path() / "quillora-offscreen-test.png";
    ASSERT_TRUE(offscreen.SavePng(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto back = render::DecodeImage(bytes, "back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, WIDTH);
    // Element 0 is red. The centre lies well inside the sprite, so this holds whichever end the
    // rows are counted from.
    EXPECT_EQ(back->Texel(WIDTH / 2, HEIGHT / 2)[0], 255);
    std::filesystem::remove(file);
}

TEST_F(OffscreenFrameTest, EveryScriptOfTheGameGetsGlyphsAndAMissingFamilyFallsBack) {
    std::vector<std::string> warnings;
    const auto id = engine::Log::MessageReceived().Add([&](const engine::LogMessage& m) {
        if (m.type == engine::LogType::Warning) warnings.push_back(m.message);
    });
    const char* samples[] = {"Tiếng Việt", "日本語です", "한국어", "العربية", "Français"};
    for (const char* s : samples) {
        ui::TextLayoutSettings settings;
        settings.pixelSize = 24;
        // Without wrapping a sample stays on one line, so its first run is enough to rasterize.
        settings.wrap = false;
        auto layout = ui::LayoutText(s, settings, render::Text());
        ASSERT_FALSE(layout.runs.empty()) << s;
        auto glyphs = render::Text().Rasterize(layout.runs[0].font, layout.runs[0].text);
        ASSERT_TRUE(glyphs) << s;
        // Several glyphs at 24 pixels must be wider than one em, so an empty or single narrow
        // glyph fails.
        EXPECT_GT(glyphs->width, 24) << s;
    }
    ui::Canvas& canvas = UnscaledCanvas();
    ui::Text& label =
        ui::CreateText(*canvas.rectTransform(), "Label", "Still drawn", 30, {400, 60});
    label.font = "No Such Font Family";
    label.color = render::Color::White();
    Frames();
    const auto rgba = Draw();
    // The box is 400 by 60, the label's own size. The background is sampled from the same picture
    // because this test adds no camera to set a known colour.
    EXPECT_GT(InkIn(rgba, 70, 450, 470, 510, At(rgba, 2, 2)), 50);
    // The handler writes to the local `warnings`, so it has to go before that vector does.
    engine::Log::MessageReceived().Remove(id);
    // Other warnings may arrive as well; one that names the family is enough.
    bool warned = false;
    for (const auto& w : warnings)
        warned = warned || w.find("No Such Font Family") != std::string::npos;
    EXPECT_TRUE(warned);
}

}  // namespace
