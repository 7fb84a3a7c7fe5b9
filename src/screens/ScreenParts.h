#pragma once
// The pieces every screen of the game is built from, in one look: the warm palette, rounded
// panels, labels (plain or in the player's language), interface art and the chunky buttons with
// a darker edge below their face. Sizes and positions are canvas units of the 720 x 1280
// reference layout, from the parent's centre.
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/RoundedPanel.h"

namespace ScreenParts {

// The pictures' ink, used for the screens' own texts so they sit with the art.
inline constexpr render::Color INK = render::Color::FromBytes(34, 64, 95);
inline constexpr render::Color SUBTLE_INK = render::Color::FromBytes(34, 64, 95, 170);
inline constexpr render::Color BACKDROP_TOP = render::Color::FromBytes(255, 241, 219);
inline constexpr render::Color BACKDROP_BOTTOM = render::Color::FromBytes(255, 205, 178);
inline constexpr render::Color PANEL = render::Color::FromBytes(255, 255, 255, 235);
inline constexpr render::Color SHADOW = render::Color::FromBytes(70, 40, 20, 70);
inline constexpr render::Color GO_FACE = render::Color::FromBytes(67, 190, 120);
inline constexpr render::Color GO_SHADOW = render::Color::FromBytes(38, 138, 86);
inline constexpr render::Color HINT_FACE = render::Color::FromBytes(255, 163, 72);
inline constexpr render::Color HINT_SHADOW = render::Color::FromBytes(214, 112, 38);
inline constexpr render::Color CALM_FACE = render::Color::FromBytes(84, 158, 230);
inline constexpr render::Color CALM_SHADOW = render::Color::FromBytes(52, 112, 180);
inline constexpr render::Color CHEER = render::Color::FromBytes(240, 120, 40);
inline constexpr float BUTTON_DEPTH = 9;  // how far a button's edge shows below its face
// Interface art is drawn at this many pixels per canvas unit.
inline constexpr float CANVAS_PIXELS_PER_UNIT = 100;

ui::RectTransform& Element(ui::RectTransform& parent, const std::string& name, engine::Vec2 size,
                           engine::Vec2 position = {});
RoundedPanel& Panel(ui::RectTransform& parent, const std::string& name, engine::Vec2 size,
                    render::Color color, float radius, engine::Vec2 position = {});
ui::Text& Label(ui::RectTransform& parent, const std::string& name, const std::string& text,
                engine::Vec2 size, int fontSize, render::Color color, bool bold,
                engine::Vec2 position = {});
// A label showing the text of `id` in the player's language.
ui::Text& LocalizedLabel(ui::RectTransform& parent, const std::string& name, const std::string& id,
                         engine::Vec2 size, int fontSize, render::Color color, bool bold,
                         engine::Vec2 position = {});
// An image of the interface art; invisible until its sprite has arrived.
ui::Image& ArtImage(ui::RectTransform& parent, const std::string& name, const std::string& art,
                    engine::Vec2 size, engine::Vec2 position = {});
// A chunky button: a coloured face over a darker edge, pressed darker, with the tap sound. The
// returned button sits on the face; `root` is the object that shows or hides the whole button.
ui::Button& ChunkyButton(ui::RectTransform& parent, const std::string& name, engine::Vec2 size,
                         engine::Vec2 position, render::Color face, render::Color edge,
                         float radius, ui::RectTransform*& root);
// The warm backdrop of the screens, filling the whole canvas (and catching the touches meant for
// the screens below).
ui::Image& Backdrop(ui::RectTransform& canvas);

}  // namespace ScreenParts
