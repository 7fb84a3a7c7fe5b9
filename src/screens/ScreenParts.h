#pragma once
// The pieces every screen of the game is built from, in one look: the warm backdrop, white
// rounded cards, dark-blue ink, chunky buttons with a darker edge under the face (with the tap
// sound), interface art from Resources/UI and labels in the player's language. Sizes and
// positions are canvas units of the 720 x 1280 portrait canvas, from the parent's centre.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace engine {
class World;
}
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
class Controller;
class RoundedPanel;

namespace ScreenParts {

// The pictures' ink, used for the screens' own texts so they sit with the art.
inline constexpr render::Color INK = render::Color::FromBytes(34, 64, 95);
inline constexpr render::Color SUBTLE_INK = render::Color::FromBytes(34, 64, 95, 170);
inline constexpr render::Color BACKDROP_TOP = render::Color::FromBytes(255, 241, 219);
inline constexpr render::Color BACKDROP_BOTTOM = render::Color::FromBytes(255, 205, 178);
inline constexpr render::Color CARD = render::Color::White();
inline constexpr render::Color PANEL = render::Color::FromBytes(255, 255, 255, 235);
inline constexpr render::Color SHADOW = render::Color::FromBytes(70, 40, 20, 70);
// Deep enough that the white labels on it read (4.5 : 1 and more).
inline constexpr render::Color GO_FACE = render::Color::FromBytes(26, 128, 72);
inline constexpr render::Color GO_EDGE = render::Color::FromBytes(14, 88, 48);
inline constexpr render::Color BLUE_FACE = render::Color::FromBytes(92, 140, 235);
inline constexpr render::Color BLUE_EDGE = render::Color::FromBytes(58, 98, 190);
inline constexpr render::Color CALM_FACE = render::Color::FromBytes(84, 158, 230);
inline constexpr render::Color CALM_EDGE = render::Color::FromBytes(52, 112, 180);
inline constexpr render::Color GREY_FACE = render::Color::FromBytes(236, 240, 245);
inline constexpr render::Color GREY_EDGE = render::Color::FromBytes(190, 198, 208);
inline constexpr render::Color ORANGE_FACE = render::Color::FromBytes(255, 163, 72);
inline constexpr render::Color ORANGE_EDGE = render::Color::FromBytes(214, 112, 38);
// A deep warm orange: bright orange on the peach backdrop would not read.
inline constexpr render::Color CHEER = render::Color::FromBytes(160, 56, 10);

inline constexpr float CANVAS_WIDTH = 720;
inline constexpr float CANVAS_HEIGHT = 1280;
// Interface art is drawn at this many pixels per canvas unit.
inline constexpr float ART_PIXELS_PER_UNIT = 100;
inline constexpr float BUTTON_DEPTH = 9;  // how far a button's edge shows below its face

// A screen's root canvas (720 x 1280, fitted to the display's shape and safe area);
// `sortingOrder` is the manager's to change for stacked screens.
ui::Canvas& ScreenCanvas(engine::World& world, const std::string& name, int sortingOrder = 0);
// The warm gradient over the whole canvas, behind everything else; it catches the touches meant
// for the screens below. Wider screens than 9:16 see more of it at the sides.
ui::Image& Backdrop(ui::RectTransform& canvas);

ui::RectTransform& Element(ui::RectTransform& parent, const std::string& name, engine::Vec2 size,
                           engine::Vec2 position = {});
RoundedPanel& Panel(ui::RectTransform& parent, const std::string& name, engine::Vec2 size,
                    render::Color color, float radius, engine::Vec2 position = {});
// A centred label that does not wrap.
ui::Text& Label(ui::RectTransform& parent, const std::string& name, const std::string& text,
                engine::Vec2 size, int fontSize, render::Color color, bool bold,
                engine::Vec2 position = {});
// A label showing text `id` of the localized store, in the player's language.
ui::Text& LocalizedLabel(ui::RectTransform& parent, const std::string& name, const std::string& id,
                         engine::Vec2 size, int fontSize, render::Color color, bool bold,
                         engine::Vec2 position = {});
// An image of the interface art (Resources/UI/ART.png); invisible until its picture arrives.
ui::Image& ArtImage(ui::RectTransform& parent, const std::string& name, const std::string& art,
                    engine::Vec2 size, engine::Vec2 position = {});

// A chunky button: a coloured face over a darker edge, pressed darker, with the tap sound. The
// button is the returned component's object (hiding it hides all of it); draw on its face.
ui::Button& ChunkyButton(ui::RectTransform& parent, const std::string& name, engine::Vec2 size,
                         engine::Vec2 position, render::Color face, render::Color edge,
                         float radius);
ui::RectTransform& ButtonFace(ui::Button& button);
// A chunky pill button with a label of text `id`.
ui::Button& TextButton(ui::RectTransform& parent, const std::string& name, const std::string& id,
                       engine::Vec2 size, engine::Vec2 position, render::Color face,
                       render::Color edge, int fontSize);

// A white card with a soft shadow, centred on the canvas, that pops in (scales up with a little
// overshoot) as the screen's show animation.
ui::RectTransform& PopupCard(ui::RectTransform& canvas, Controller& controller, engine::Vec2 size);

// A screen stacked over another: its own canvas with controller `C` on it, and its card, which
// `card` is set to.
template <class C>
C& CardScreen(engine::World& world, const char* name, ui::RectTransform*& card, engine::Vec2 size) {
    ui::Canvas& canvas = ScreenCanvas(world, name);
    auto& controller = canvas.gameObject().AddComponent<C>();
    controller.m_Canvas = &canvas;
    card = &PopupCard(ui::RectOf(canvas.gameObject()), controller, size);
    return controller;
}

// White drawings made of rounded shapes on a button's face of `size` canvas units; the holes in
// them take the face's colour.
void DrawHouse(ui::RectTransform& face, float size, render::Color faceColor);
void DrawArrow(ui::RectTransform& face, float size, bool pointsRight);
void DrawGear(ui::RectTransform& face, float size, render::Color faceColor);

}  // namespace ScreenParts
