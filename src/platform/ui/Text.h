#pragma once
// A text label. Sizes are in canvas units; the glyphs are drawn at the screen's pixel size (font
// size times the canvas scale), so text stays sharp at any window size. The layout and the glyph
// textures are kept until something that changes them changes; colour and alpha changes are
// free.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace ui {

class Text : public Graphic {
public:
    static constexpr const char* DEFAULT_FONT = "Noto Sans";

    std::string text;
    std::string font = DEFAULT_FONT;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // false: lines run past the right edge
    bool richText = true;
    float lineSpacing = 1;

    Text() { raycastTarget = false; }

    // The size the text needs, canvas units (height at the current width).
    float preferredWidth();
    float preferredHeight();
    // The current layout, in pixels of the screen.
    const TextLayout& layout();

    void DrawGraphic(CanvasDrawContext& context) override;

private:
    struct Key {
        std::string text, font;
        int fontSize = 0;
        bool bold = false, wrap = true, richText = true;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1, width = 0, height = 0, scale = 1;
        render::TextRasterizer* rasterizer = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void Refresh();

    Key m_key;
    bool m_valid = false;
    TextLayout m_layout;
    std::vector<std::shared_ptr<const render::Texture>> m_glyphs;  // one per run
};

}  // namespace ui
