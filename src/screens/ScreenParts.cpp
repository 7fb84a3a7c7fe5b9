/*
 * Builds the shared pieces of the screens by layering small helpers: Element places a rectangle,
 * Panel and Label put a shape or text on one, and the buttons, popup card and icons are composed
 * from those. Later children lie over earlier ones, so shadows and edges are created before the
 * faces they belong to. The helpers return references into the object tree, which callers use to
 * adjust the defaults afterwards.
 */
#include "screens/ScreenParts.h"

#include "localization/LocalizedText.h"
#include "pictures/CanvasScreenFit.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/GeneratedArt.h"
#include "screens/RoundedPanel.h"
#include "screens/SettingControls.h"
#include "screens/UiArt.h"
#include "view/Controller.h"
#include "view/SceneDefaultAnimation.h"

namespace ScreenParts {

using engine::Vec2;
using render::Color;

namespace {

constexpr Color PRESSED = Color::FromBytes(215, 215, 215);

}  // namespace

ui::Canvas& ScreenCanvas(engine::World& world, const std::string& name, int sortingOrder) {
    ui::Canvas& canvas = ui::CreateCanvas(world, name, sortingOrder, 1);
    auto* scaler = canvas.GetComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {CANVAS_WIDTH, CANVAS_HEIGHT};
    scaler->referencePixelsPerUnit = ART_PIXELS_PER_UNIT;
    // The whole layout on every screen shape, inside the safe area.
    canvas.gameObject().AddComponent<CanvasScreenFit>();
    return canvas;
}

ui::Image& Backdrop(ui::RectTransform& canvas) {
    ui::Image& image = ui::CreateImage(canvas, "Backdrop", {CANVAS_WIDTH, CANVAS_HEIGHT});
    image.sprite = GeneratedArt::VerticalGradient(BACKDROP_TOP, BACKDROP_BOTTOM, 1);
    // Stretching ties the image to the canvas instead of the fixed 720 x 1280 given above, so it
    // still covers a canvas that is wider.
    ui::RectOf(image.gameObject()).Stretch();
    return image;
}

ui::RectTransform& Element(ui::RectTransform& parent, const std::string& name, Vec2 size,
                           Vec2 position) {
    ui::RectTransform& rect = ui::CreateElement(parent, name, size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RoundedPanel& Panel(ui::RectTransform& parent, const std::string& name, Vec2 size, Color color,
                    float radius, Vec2 position) {
    RoundedPanel& panel =
        Element(parent, name, size, position).gameObject().AddComponent<RoundedPanel>();
    panel.color = color;
    panel.cornerRadius = radius;
    // Panels ignore touches by default, so shadows, edges and icon parts do not block what is
    // under them. A panel that must take touches has this switched on by its caller, as the button
    // face and the popup card do.
    panel.raycastTarget = false;
    return panel;
}

ui::Text& Label(ui::RectTransform& parent, const std::string& name, const std::string& text,
                Vec2 size, int fontSize, Color color, bool bold, Vec2 position) {
    ui::Text& label = ui::CreateText(parent, name, text, fontSize, size, color);
    label.bold = bold;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.wrap = false;
    ui::RectOf(label.gameObject()).SetAnchoredPosition(position);
    return label;
}

ui::Text& LocalizedLabel(ui::RectTransform& parent, const std::string& name, const std::string& id,
                         Vec2 size, int fontSize, Color color, bool bold, Vec2 position) {
    // The text starts empty; the LocalizedText component supplies it from the id.
    ui::Text& label = Label(parent, name, "", size, fontSize, color, bold, position);
    label.gameObject().AddComponent<LocalizedText>().id = id;
    return label;
}

ui::Image& ArtImage(ui::RectTransform& parent, const std::string& name, const std::string& art,
                    Vec2 size, Vec2 position) {
    ui::Image& image = ui::CreateImage(parent, name, size, Color::Clear());
    image.raycastTarget = false;
    image.preserveAspect = true;
    ui::RectOf(image.gameObject()).SetAnchoredPosition(position);
    // The sprite may arrive after the image has been destroyed, so the callback holds a reference
    // it can test, not a plain pointer. If no sprite comes, the image stays clear instead of
    // showing as a blank white box.
    engine::Ref<ui::Image> ref(image);
    UiArt::Load(art, ART_PIXELS_PER_UNIT, [ref](std::shared_ptr<const render::Sprite> sprite) {
        if (ui::Image* i = ref.get(); i && sprite) {
            i->sprite = std::move(sprite);
            i->color = Color::White();
        }
    });
    return image;
}

ui::Button& ChunkyButton(ui::RectTransform& parent, const std::string& name, Vec2 size,
                         Vec2 position, Color face, Color edge, float radius) {
    // The container holds two panels of equal size, the edge 9 units lower and the face on top, so
    // a strip of the edge shows below. That strip lies outside the container's own box; leave room
    // for it when placing things underneath.
    ui::RectTransform& container = Element(parent, name, size, position);
    Panel(container, "Edge", size, edge, radius, {0, -BUTTON_DEPTH});
    RoundedPanel& top = Panel(container, "Face", size, face, radius);
    top.raycastTarget = true;
    // On the container, so hiding the button hides all of it; touches on the face reach it.
    ui::Button& button = container.gameObject().AddComponent<ui::Button>();
    // Pressing tints the face alone; the edge keeps its colour.
    button.targetGraphic = &top;
    button.colors.pressedColor = PRESSED;
    button.gameObject().AddComponent<ButtonAudio>();
    return button;
}

// Finds the face by the child name that ChunkyButton gives it, so the two strings must stay equal.
// A button without such a child yields its own rectangle.
ui::RectTransform& ButtonFace(ui::Button& button) {
    for (engine::Transform* child : button.transform().children())
        if (child->gameObject().name() == "Face") return static_cast<ui::RectTransform&>(*child);
    return ui::RectOf(button.gameObject());
}

ui::Button& TextButton(ui::RectTransform& parent, const std::string& name, const std::string& id,
                       Vec2 size, Vec2 position, Color face, Color edge, int fontSize) {
    ui::Button& button = ChunkyButton(parent, name, size, position, face, edge, size.y / 2);
    // Picks a label colour that reads on the face. The channels run from 0 to 1: GREY_FACE adds up
    // to about 2.83 and gets ink, ORANGE_FACE to about 1.92 and gets white. Alpha is not counted.
    const bool light = face.r + face.g + face.b > 2.6f;
    LocalizedLabel(ButtonFace(button), "Text", id, size, fontSize, light ? INK : Color::White(),
                   true);
    return button;
}

// Also sets the controller's show animation, so a caller needs no further wiring for it. The
// card's content goes on the returned rectangle.
ui::RectTransform& PopupCard(ui::RectTransform& canvas, Controller& controller, Vec2 size) {
    // The card is what animates, so the dimmed backdrop behind it stays put.
    ui::RectTransform& card = Element(canvas, "Card", size);
    auto& animation = card.gameObject().AddComponent<SceneDefaultAnimation>();
    animation.m_AnimationType = SceneDefaultAnimation::AnimationType::Scale;
    animation.m_ShowEaseType = Tweener::EaseType::easeOutBack;
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    Panel(card, "Shadow", size, SHADOW, 48, {0, -10});
    // The card takes the touches that miss its buttons, so they do not reach the backdrop.
    Panel(card, "Panel", size, CARD, 48).raycastTarget = true;
    return card;
}

// The roof is a square turned by 45 degrees whose lower half runs into the walls. For size 100 its
// side is 42 and its half diagonal about 30, so it peaks near y = 40, while the walls span -32 to
// 2 and the door stands on their lower edge at -32.
void DrawHouse(ui::RectTransform& face, float size, Color faceColor) {
    const float roof = size * 0.42f;
    RoundedPanel& top =
        Panel(face, "Roof", {roof, roof}, Color::White(), size * 0.05f, {0, size * 0.1f});
    top.transform().SetLocalEulerAngles({0, 0, 45});
    Panel(face, "Walls", {size * 0.46f, size * 0.34f}, Color::White(), size * 0.05f,
          {0, -size * 0.15f});
    Panel(face, "Door", {size * 0.13f, size * 0.2f}, faceColor, size * 0.04f, {0, -size * 0.22f});
}

void DrawArrow(ui::RectTransform& face, float size, bool pointsRight) {
    const float length = size * 0.42f;
    const float width = size * 0.14f;
    // Flips both the sideways shift and the tilt, so the left arrow mirrors the right one. For
    // size 100 pointing right, the bars are centred at (2, 10) and (2, -10) and their middle lines
    // cross at (12, 0).
    const float side = pointsRight ? 1.0f : -1.0f;
    for (float tilt : {45.0f, -45.0f}) {
        // Two bars that meet at the tip make a chevron.
        RoundedPanel& bar = Panel(face, "Chevron", {length, width}, Color::White(), width / 2,
                                  {side * size * 0.02f, tilt > 0 ? size * 0.1f : -size * 0.1f});
        bar.transform().SetLocalEulerAngles({0, 0, -side * tilt});
    }
}

// Four bars through the centre, 45 degrees apart, make eight teeth. For size 100 they reach 31
// units out and the wheel 23, so the teeth stick out by 8. The hole is painted last in the face's
// colour, so it must match the face behind it.
void DrawGear(ui::RectTransform& face, float size, Color faceColor) {
    for (float angle : {0.0f, 45.0f, 90.0f, 135.0f}) {
        RoundedPanel& teeth =
            Panel(face, "Teeth", {size * 0.62f, size * 0.16f}, Color::White(), size * 0.04f);
        teeth.transform().SetLocalEulerAngles({0, 0, angle});
    }
    Panel(face, "Wheel", {size * 0.46f, size * 0.46f}, Color::White(), size * 0.23f);
    Panel(face, "Hole", {size * 0.18f, size * 0.18f}, faceColor, size * 0.09f);
}

}  // namespace ScreenParts
