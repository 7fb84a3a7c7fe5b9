/*
 * Assembles interface controls out of plain rect-transform objects and returns references to
 * components that the object tree holds. CreateElement is the base of the pieces below a canvas:
 * CreateImage and CreateText add one graphic to such an element, and the control builders stack
 * these, lay the parts out and add the control component last. That order lets the control's
 * references point at parts that already exist. Sizes of inner parts are derived from the
 * requested size, so a control scales with it.
 */
#include "platform/ui/UiFactory.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ui {
namespace {
constexpr render::Color CONTROL_COLOR = render::Color::FromBytes(66, 133, 244);
constexpr render::Color TRACK_COLOR = render::Color::FromBytes(210, 214, 220);
}  // namespace

// The cast is unchecked, so the object must have been created with a RectTransform, as
// CreateObject<RectTransform> does here. For an object with a plain transform the result would be
// undefined behaviour.
RectTransform& RectOf(engine::GameObject& object) {
    return static_cast<RectTransform&>(object.transform());
}

Canvas& CreateCanvas(engine::World& world, const std::string& name, int sortingOrder,
                     float matchWidthOrHeight) {
    engine::GameObject& object = world.CreateObject<RectTransform>(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<CanvasScaler>().matchWidthOrHeight = matchWidthOrHeight;
    return canvas;
}

// The new object goes into the parent's own world, so callers need only the parent.
RectTransform& CreateElement(RectTransform& parent, const std::string& name, engine::Vec2 size) {
    engine::GameObject& object =
        parent.gameObject().world().CreateObject<RectTransform>(name, &parent);
    RectTransform& rt = RectOf(object);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition({});
    return rt;
}

Image& CreateImage(RectTransform& parent, const std::string& name, engine::Vec2 size,
                   render::Color color) {
    Image& image = CreateElement(parent, name, size).gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Text& CreateText(RectTransform& parent, const std::string& name, const std::string& text,
                 int fontSize, engine::Vec2 size, render::Color color) {
    Text& label = CreateElement(parent, name, size).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

// Image and Button share one object, and the label is its child. A touch that lands on the label
// still reaches the button, because the dispatcher searches up the parents for a handler. The font
// is 45% of the height, cut to a whole number: a height of 50 gives 22.
Button& CreateButton(RectTransform& parent, const std::string& name, const std::string& label,
                     engine::Vec2 size) {
    Image& background = CreateImage(parent, name, size, CONTROL_COLOR);
    Button& button = background.gameObject().AddComponent<Button>();
    button.targetGraphic = &background;
    Text& text = CreateText(RectOf(background.gameObject()), "Text", label,
                            static_cast<int>(size.y * 0.45f), size, render::Color::White());
    text.alignment = TextAnchor::MiddleCenter;
    RectOf(text.gameObject()).Stretch();
    return button;
}

Toggle& CreateToggle(RectTransform& parent, const std::string& name, const std::string& label,
                     engine::Vec2 size) {
    RectTransform& root = CreateElement(parent, name, size);
    // The box is a square as high as the control. For a size of 300 by 50 the box is 50, the check
    // mark 30, the font 27 and the label 300 - 65 = 235 wide, which leaves 15 between box and
    // label. A width below 1.3 heights would make the label's width negative.
    const float box = size.y;
    Image& background = CreateImage(root, "Background", {box, box}, TRACK_COLOR);
    RectOf(background.gameObject()).Place({0, 0.5f}, {box, box});
    Image& check = CreateImage(RectOf(background.gameObject()), "Checkmark",
                               {box * 0.6f, box * 0.6f}, CONTROL_COLOR);
    check.raycastTarget = false;
    Text& text =
        CreateText(root, "Label", label, static_cast<int>(box * 0.55f), {size.x - box * 1.3f, box});
    text.alignment = TextAnchor::MiddleLeft;
    RectOf(text.gameObject()).Place({1, 0.5f}, {size.x - box * 1.3f, box});
    Toggle& toggle = root.gameObject().AddComponent<Toggle>();
    toggle.targetGraphic = &background;
    toggle.graphic = &check;
    return toggle;
}

Slider& CreateSlider(RectTransform& parent, const std::string& name, engine::Vec2 size) {
    RectTransform& root = CreateElement(parent, name, size);
    // The whole slider catches touches, not only the thin track.
    Image& hitArea = root.gameObject().AddComponent<Image>();
    hitArea.color = render::Color::Clear();
    Image& track = CreateImage(root, "Background", size, TRACK_COLOR);
    // Insets of 35% at top and bottom leave the middle 30% for the track: a height of 40 loses 14
    // on each side and shows 12. The fill area below uses the same insets, so the fill lies
    // exactly over the track.
    RectOf(track.gameObject()).Stretch({0, size.y * 0.35f}, {0, size.y * 0.35f});
    track.raycastTarget = false;

    RectTransform& fillArea = CreateElement(root, "Fill Area", size);
    fillArea.Stretch({0, size.y * 0.35f}, {0, size.y * 0.35f});
    Image& fill = CreateImage(fillArea, "Fill", size, CONTROL_COLOR);
    fill.raycastTarget = false;
    RectOf(fill.gameObject()).Stretch();

    RectTransform& handleArea = CreateElement(root, "Handle Slide Area", size);
    handleArea.Stretch();
    Image& handle = CreateImage(handleArea, "Handle", {size.y, 0}, CONTROL_COLOR);
    handle.raycastTarget = false;
    RectTransform& handleRect = RectOf(handle.gameObject());
    // Both anchors sit on the left edge and span the full height, so the zero height in sizeDelta
    // adds nothing to the area's height, while the width stays equal to the slider's height.
    handleRect.anchorMin = {0, 0};
    handleRect.anchorMax = {0, 1};
    handleRect.sizeDelta = {size.y, 0};
    handleRect.SetAnchoredPosition({});

    Slider& slider = root.gameObject().AddComponent<Slider>();
    slider.targetGraphic = &handle;
    slider.fillRect = &RectOf(fill.gameObject());
    slider.handleRect = &handleRect;
    return slider;
}

InputField& CreateInputField(RectTransform& parent, const std::string& name,
                             const std::string& placeholder, engine::Vec2 size) {
    Image& background = CreateImage(parent, name, size, render::Color::White());
    RectTransform& root = RectOf(background.gameObject());
    const int fontSize = static_cast<int>(size.y * 0.5f);
    Text& hint = CreateText(root, "Placeholder", placeholder, fontSize, size,
                            render::Color::FromBytes(150, 150, 150));
    hint.alignment = TextAnchor::MiddleLeft;
    // Hint and typed text use the same font size, alignment and insets of 12, so the text starts
    // where the hint stood.
    RectOf(hint.gameObject()).Stretch({12, 0}, {12, 0});
    Text& text = CreateText(root, "Text", "", fontSize, size);
    text.alignment = TextAnchor::MiddleLeft;
    text.wrap = false;
    RectOf(text.gameObject()).Stretch({12, 0}, {12, 0});
    InputField& field = root.gameObject().AddComponent<InputField>();
    field.targetGraphic = &background;
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

PagedScrollView& CreatePagedScrollView(RectTransform& parent, const std::string& name,
                                       engine::Vec2 size) {
    // The viewport's own image catches drags between the pages' controls.
    Image& viewport = CreateImage(parent, name, size, render::Color::Clear());
    // The mask sits on the viewport and the content is its child, so pages added under the content
    // are inside the masked area.
    viewport.gameObject().AddComponent<Mask>();
    RectTransform& content = CreateElement(RectOf(viewport.gameObject()), "Content", size);
    PagedScrollView& view = viewport.gameObject().AddComponent<PagedScrollView>();
    view.content = &content;
    return view;
}

}  // namespace ui
