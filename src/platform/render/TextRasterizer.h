#pragma once
// Fonts as the interface toolkit sees them: measure a run of text and turn it into a texture.
// The backend installs the real one (SDL_ttf shaping with HarfBuzz, fonts found through
// fontconfig); until then an estimate measures text and draws nothing, which keeps layout
// working in tests without fonts.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace render {

// Scripts that need their own font or shaping. Neutral characters (spaces, digits, punctuation)
// take the script of the text around them.
enum class Script { Latin, Arabic, Japanese, Korean };

struct FontRequest {
    std::string family;  // for Latin text; other scripts use the system's font for the script
    int pixelSize = 14;
    bool bold = false;
    Script script = Script::Latin;
    bool operator==(const FontRequest&) const = default;
};

struct FontMetrics {
    float lineHeight = 0;  // baseline to baseline
    float ascent = 0;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual FontMetrics Metrics(const FontRequest& font) = 0;
    // Width in pixels of the run as it would be drawn.
    virtual float Measure(const FontRequest& font, std::string_view utf8) = 0;
    // White glyphs on transparent pixels, one line, shaped (right to left for Arabic); the
    // texture is Metrics().lineHeight tall. Null when there is nothing to draw or no font.
    virtual std::shared_ptr<const Texture> Rasterize(const FontRequest& font,
                                                     std::string_view utf8) = 0;
};

// Never null. Main thread only.
TextRasterizer& Text();
// Null restores the estimate.
void SetTextRasterizer(TextRasterizer* rasterizer);

}  // namespace render
