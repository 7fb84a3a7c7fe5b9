#include "screens/ScreenParts.h"

#include "localization/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiFactory.h"
#include "screens/GeneratedArt.h"
#include "screens/SettingControls.h"
#include "screens/UiArt.h"

namespace ScreenParts {

using engine::Vec2;
using render::Color;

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
    engine::Ref<ui::Image> ref(image);
    UiArt::Load(art, CANVAS_PIXELS_PER_UNIT, [ref](std::shared_ptr<const render::Sprite> sprite) {
        if (ui::Image* i = ref.get(); i && sprite) {
            i->sprite = std::move(sprite);
            i->color = Color::White();
        }
    });
    return image;
}

ui::Button& ChunkyButton(ui::RectTransform& parent, const std::string& name, Vec2 size,
                         Vec2 position, Color face, Color edge, float radius,
                         ui::RectTransform*& root) {
    ui::RectTransform& container = Element(parent, name, size, position);
    Panel(container, "Edge", size, edge, radius, {0, -BUTTON_DEPTH});
    RoundedPanel& top = Panel(container, "Face", size, face, radius);
    top.raycastTarget = true;
    ui::Button& button = top.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &top;
    button.colors.pressedColor = Color::FromBytes(215, 215, 215);
    button.gameObject().AddComponent<ButtonAudio>();
    root = &container;
    return button;
}

ui::Image& Backdrop(ui::RectTransform& canvas) {
    ui::Image& image = ui::CreateImage(canvas, "Backdrop", {100, 100});
    ui::RectOf(image.gameObject()).Stretch();
    image.sprite = GeneratedArt::VerticalGradient(BACKDROP_TOP, BACKDROP_BOTTOM, 1);
    return image;
}

}  // namespace ScreenParts
