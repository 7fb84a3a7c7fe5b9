/*
 * Draws a label from a cached layout and one glyph texture per run. Refresh gathers the current
 * inputs in a Key and rebuilds both caches only when the key differs from the last one; the size
 * getters, layout() and DrawGraphic call it before they read the caches. Layout works in screen
 * pixels, so results are divided by the canvas scale on the way back to canvas units.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

// Whatever the layout or the rasterizing depends on must be in the key, or a change to it would
// leave stale glyphs on screen. Without a root canvas the scale stays 1.
Text::Key Text::CurrentKey() const {
    Key key;
    key.text = text;
    key.font = font;
    key.fontSize = fontSize;
    key.bold = bold;
    key.wrap = wrap;
    key.richText = richText;
    key.alignment = alignment;
    key.lineSpacing = lineSpacing;
    if (const Canvas* canvas = Canvas::RootCanvasOf(gameObject()))
        key.scale = canvas->scaleFactor();
    if (const RectTransform* rt = rectTransform()) {
        const render::Rect r = rt->rect();
        key.width = r.width;
        key.height = r.height;
    }
    key.rasterizer = &render::Text();
    return key;
}

void Text::Refresh() {
    Key key = CurrentKey();
    if (m_valid && key == m_key) return;
    m_key = std::move(key);
    m_valid = true;
    TextLayoutSettings settings;
    settings.font = m_key.font;
    // Rounds to whole pixels: size 15 at scale 1.5 is 22.5 and becomes 23.
    settings.pixelSize =
        static_cast<int>(std::lround(static_cast<float>(m_key.fontSize) * m_key.scale));
    settings.bold = m_key.bold;
    settings.alignment = m_key.alignment;
    settings.wrap = m_key.wrap;
    settings.richText = m_key.richText;
    settings.lineSpacing = m_key.lineSpacing;
    settings.width = m_key.width * m_key.scale;
    settings.height = m_key.height * m_key.scale;
    m_layout = LayoutText(m_key.text, settings, render::Text());
    m_glyphs.clear();
    for (const LaidOutRun& run : m_layout.runs)
        m_glyphs.push_back(render::Text().Rasterize(run.font, run.text));
}

const TextLayout& Text::layout() {
    Refresh();
    return m_layout;
}

float Text::preferredWidth() {
    Refresh();
    return m_layout.width / m_key.scale;
}

float Text::preferredHeight() {
    Refresh();
    return m_layout.height / m_key.scale;
}

void Text::DrawGraphic(CanvasDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Refresh();
    const render::Rect box = rt->rect();
    const float scale = m_key.scale;
    const render::Color own = drawColor(context);
    for (std::size_t i = 0; i < m_layout.runs.size(); ++i) {
        const render::Texture* glyphs = m_glyphs[i].get();
        // Skipping by index keeps m_glyphs and the runs in step.
        if (!glyphs) continue;
        const LaidOutRun& run = m_layout.runs[i];
        render::Color c = own;
        // A markup colour replaces the label's own colour but still takes the tint, and its alpha
        // is multiplied by the label's, so coloured words fade with the rest.
        if (run.color)
            c = {run.color->r * tint.r, run.color->g * tint.g, run.color->b * tint.b,
                 run.color->a * own.a};
        const float w = static_cast<float>(glyphs->width) / scale;
        const float h = static_cast<float>(glyphs->height) / scale;
        const float left = box.x + run.x / scale;
        // Layout y runs down from the top of the box while the rect's y runs up: with box.y = -20,
        // height 40, run.y = 10 and scale 2, the top is 20 - 5 = 15.
        const float top = box.y + box.height - run.y / scale;
        context.DrawRect(*rt, {left, top - h, w, h}, glyphs, {}, c);
    }
}

}  // namespace ui
