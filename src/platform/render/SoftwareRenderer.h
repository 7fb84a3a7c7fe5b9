#pragma once
// A renderer that draws into RGBA pixels in memory with no device at all: the headless
// backend's screen and the screenshot path. Upright textured rectangles (sprites, images, text)
// are blitted row by row, flat convex fans (rounded panels) filled as one polygon, everything
// else triangle by triangle. Nearest-pixel sampling and straight-alpha blending, like the
// window's renderer. A picture with no opaque pixel (a soft shadow) is held back until the next
// drawing, so an opaque picture drawn over it hides it without its being blended there.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace render {

class BlitRows;

class SoftwareRenderer final : public Renderer {
public:
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;

    void BeginFrame(int width, int height) override;
    void Clear(Color color, const Rect& area) override;
    void SetClip(const Rect* area) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void EndFrame() override { FlushDeferred(); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    // RGBA rows, top row first, with everything drawn so far.
    std::vector<std::uint8_t> pixels();

private:
    struct PixelBox {
        int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    };
    void Resize(int width, int height);
    // Whole-screen clears are not painted at once: each row is painted with the colour when it
    // is first drawn on (or read), so a row that a picture covers is written once, in cache.
    void ClearLater(std::uint32_t pixel);
    PixelBox ToBox(const Rect& area) const;
    bool TryBlit(const Texture* texture, std::span<const Vertex> v, std::span<const int> indices);
    void FillTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c);
    // A flat-coloured convex polygon given as a fan around a point inside it (rounded panels,
    // discs), filled row by row at once instead of triangle by triangle. False when the
    // geometry is not such a fan.
    bool TryFillConvexFan(std::span<const Vertex> vertices, std::span<const int> indices);

    void DrawBlitRow(BlitRows& blit, int y, int coveredLeft, int coveredRight);
    // The rows of `under`, except where `over` (drawn next) is opaque.
    void DrawOver(BlitRows& under, BlitRows& over);
    void FlushDeferred();
    bool NoOpaqueTexel(const Texture& texture);

    int m_width = 0, m_height = 0;
    // Row y, for drawing on: a pending clear is painted on it first.
    std::uint32_t* Row(int y);
    // Row y, for columns left..right to be overwritten: a pending clear is only painted where
    // it will show.
    std::uint32_t* RowToOverwrite(int y, int left, int right);
    std::vector<std::uint32_t> m_pixels;  // RGBA bytes in memory order, four to a word
    PixelBox m_clip;
    std::vector<std::uint8_t> m_rowPending;  // one flag a row
    std::uint32_t m_pendingPixel = 0;
    std::unique_ptr<BlitRows> m_deferredBlit;  // drawn before anything else is
    std::unique_ptr<BlitRows> m_spareBlit;     // kept for its buffers
    struct Translucency {
        std::uint64_t id = 0;
        int revision = -1;
        bool translucent = false;
    };
    std::array<Translucency, 8> m_translucency{};  // the last textures looked at
    std::size_t m_nextTranslucency = 0;
};

}  // namespace render
