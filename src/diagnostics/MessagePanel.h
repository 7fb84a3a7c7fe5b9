#pragma once
// The panel the development builds' messages are shown in (the error dialog, the toasts): an
// optional title, the text, and a button below the text, never on it. The panel is sized to the
// text as measured, up to the room there is; past it the newest lines show and the oldest are
// clipped. It keeps to the band between the screens' top and bottom rows of buttons, and only
// its button takes touches: a stroke or a press anywhere else on it reaches the screen below.
#include <string>

#include "platform/ui/RectTransform.h"

namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

namespace MessagePanel {

// The screens' canvas, and the band in canvas units from its centre: the game screen's top row
// of buttons starts 508 above the centre, its bottom row (skip, next stage, settings) ends 416
// below.
inline constexpr float CANVAS_WIDTH = 720;
inline constexpr float CANVAS_HEIGHT = 1280;
inline constexpr float BAND_TOP = 490;
inline constexpr float BAND_BOTTOM = -400;
inline constexpr float MARGIN = 15;
inline constexpr float BUTTON_HEIGHT = 56;
inline constexpr float TITLE_HEIGHT = 44;
inline constexpr float MIN_TEXT_HEIGHT = 30;

// Which edge of the band the panel keeps to, growing towards the other.
enum class Edge { Top, Bottom };

struct Parts {
    ui::Text* text = nullptr;
    ui::RectRef panel;
    ui::RectRef view;  // clips the text to what fits
    bool titled = false;
    Edge edge = Edge::Top;
};

// Builds the panel on `canvas`; its button destroys `root`. An empty title leaves the title
// out.
Parts Build(ui::RectTransform& canvas, engine::GameObject& root, float width,
            const std::string& title, int fontSize, const std::string& buttonLabel, Edge edge);

// Sizes the view and the panel to the text as it now reads.
void Layout(const Parts& parts);

// The tallest the text may be shown.
float MaxTextHeight(bool titled);

}  // namespace MessagePanel
