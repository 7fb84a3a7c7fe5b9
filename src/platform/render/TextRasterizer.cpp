/*
 * Keeps the current text rasterizer behind a pointer that starts at, and falls back to, a fontless
 * estimate.
 */
#include "platform/render/TextRasterizer.h"

namespace render {
namespace {

// Half an em per character, a full em for the wide East Asian scripts.
class EstimatingRasterizer final : public TextRasterizer {
public:
    FontMetrics Metrics(const FontRequest& font) override {
        const float size = static_cast<float>(font.pixelSize);
        return {size * 1.2f, size * 0.9f};
    }
    float Measure(const FontRequest& font, std::string_view utf8) override {
        float codepoints = 0;
        // UTF-8 continuation bytes look like 10xxxxxx, so skipping them counts code points. At 14
        // pixels, three Latin characters measure 21 and three Japanese ones 42.
        for (unsigned char c : utf8)
            if ((c & 0xC0) != 0x80) ++codepoints;
        const bool wide = font.script == Script::Japanese || font.script == Script::Korean;
        return codepoints * static_cast<float>(font.pixelSize) * (wide ? 1.0f : 0.5f);
    }
    std::shared_ptr<const Texture> Rasterize(const FontRequest&, std::string_view) override {
        return nullptr;
    }
};

EstimatingRasterizer g_estimate;
TextRasterizer* g_current = &g_estimate;

}  // namespace

TextRasterizer& Text() {
    return *g_current;
}

// The pointer is not owned: replace it or pass null before destroying the rasterizer, or Text()
// returns a dangling reference.
void SetTextRasterizer(TextRasterizer* rasterizer) {
    g_current = rasterizer ? rasterizer : &g_estimate;
}

}  // namespace render
