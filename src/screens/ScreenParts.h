#pragma once
// The pieces the game's menu screens are built from, in the game screen's look: the warm
// backdrop, white rounded cards, dark-blue ink, chunky buttons with a darker edge under the
// face, interface art from Resources/UI and labels in the player's language. Sizes are canvas
// units of the 720 x 1280 portrait canvas.
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "screens/GameDrawScene.h"

namespace engine {
class World;
}
namespace ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace ui
class Controller;
class RoundedPanel;
class SceneDefaultAnimation;

namespace ScreenParts {

using GameDrawScene::INK;
inline constexpr render::Color SUBTLE_INK = render::Color::FromBytes(34, 64, 95, 170);
inline constexpr render::Color CARD = render::Color::White();
inline constexpr render::Color SHADOW = render::Color::FromBytes(70, 40, 20, 70);
inline constexpr render::Color GO_FACE = render::Color::FromBytes(67, 190, 120);
inline constexpr render::Color GO_EDGE = render::Color::FromBytes(38, 138, 86);
inline constexpr render::Color BLUE_FACE = render::Color::FromBytes(92, 140, 235);
inline constexpr render::Color BLUE_EDGE = render::Color::FromBytes(58, 98, 190);
inline constexpr render::Color GREY_FACE = render::Color::FromBytes(236, 240, 245);
inline constexpr render::Color GREY_EDGE = render::Color::FromBytes(190, 198, 208);
inline constexpr render::Color ORANGE_FACE = render::Color::FromBytes(255, 163, 72);
inline constexpr render::Color ORANGE_EDGE = render::Color::FromBytes(214, 112, 38);

inline constexpr float CANVAS_WIDTH = 720;
inline constexpr float CANVAS_HEIGHT = 1280;
inline constexpr float ART_PIXELS_PER_UNIT = 100;
inline constexpr float BUTTON_DEPTH = 9;  // how far a button's edge shows below its face

// A screen's root canvas (720 x 1280, scaled to the display's height) with the controller on
// it; `sortingOrder` is the manager's to change for stacked screens.
ui::Canvas& ScreenCanvas(engine::World& world, const std::string& name, int sortingOrder = 0);
// The warm gradient over the whole screen, behind everything else.
void Backdrop(ui::RectTransform& canvas);

ui::RectTransform& Element(ui::RectTransform& parent, const std::string& name, engine::Vec2 size,
                           engine::Vec2 position = {});
RoundedPanel& Panel(ui::RectTransform& parent, const std::string& name, engine::Vec2 size,
                    render::Color color, float radius, engine::Vec2 position = {});
// A centred label that does not wrap.
ui::Text& Label(ui::RectTransform& parent, const std::string& name, const std::string& text,
                engine::Vec2 size, int fontSize, render::Color color, bool bold,
                engine::Vec2 position = {});
// A label showing the text of `id` in the player's language.
ui::Text& LocalizedLabel(ui::RectTransform& parent, const std::string& name, const std::string& id,
                         engine::Vec2 size, int fontSize, render::Color color, bool bold,
                         engine::Vec2 position = {});
// An image of the interface art (Resources/UI/ART.png); invisible until its picture arrives.
ui::Image& ArtImage(ui::RectTransform& parent, const std::string& name, const std::string& art,
                    engine::Vec2 size, engine::Vec2 position = {});

// A chunky button: a coloured face over a darker edge, pressed darker. The button is the
// returned component's object; draw on its face (ButtonFace).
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

// White drawings made of rounded shapes on a button's face of `size` canvas units; the holes in
// them take the face's colour.
void DrawHouse(ui::RectTransform& face, float size, render::Color faceColor);
void DrawArrow(ui::RectTransform& face, float size, bool pointsRight);
void DrawGear(ui::RectTransform& face, float size, render::Color faceColor);

}  // namespace ScreenParts
