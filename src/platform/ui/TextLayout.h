#pragma once
// Lays a label's text out in lines: rich-text colours, line breaks, wrapping at spaces (and
// between the characters of Japanese, which has no spaces), a font per script, and Arabic
// paragraphs laid right to left. Measures in pixels through the text rasterizer; positions are
// relative to the top left of the box, y downwards.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/TextRasterizer.h"

namespace ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    std::string font;
    int pixelSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    float width = 0;  // of the box, pixels
    float height = 0;
};

struct LaidOutRun {
    std::string text;
    std::optional<render::Color> color;  // none: the label's colour
    render::FontRequest font;
    float x = 0;  // left edge
    float y = 0;  // top of the run's glyph box
    float width = 0;
};

struct TextLayout {
    std::vector<LaidOutRun> runs;
    int lineCount = 0;
    float width = 0;  // the widest line
    float height = 0;
    bool rightToLeft = false;
};

// The script a character needs, or none for neutral characters (spaces, digits, punctuation).
std::optional<render::Script> ScriptOf(char32_t c);

TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings,
                      render::TextRasterizer& rasterizer);

}  // namespace ui
