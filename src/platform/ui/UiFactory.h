#pragma once
// Builders for the usual interface pieces, wired the way the controls expect, so scene builders
// stay short. Every element is created centred on its parent at its size; move it with
// RectTransform::Place / SetAnchoredPosition / Stretch.
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ui {

class Button;
class Canvas;
class Image;
class InputField;
class PagedScrollView;
class RectTransform;
class Slider;
class Text;
class Toggle;

RectTransform& RectOf(engine::GameObject& object);

// A root canvas with a CanvasScaler at the reference resolution.
Canvas& CreateCanvas(engine::World& world, const std::string& name, int sortingOrder = 0,
                     float matchWidthOrHeight = 0.5f);
// An empty element.
RectTransform& CreateElement(RectTransform& parent, const std::string& name, engine::Vec2 size);
Image& CreateImage(RectTransform& parent, const std::string& name, engine::Vec2 size,
                   render::Color color = render::Color::White());
Text& CreateText(RectTransform& parent, const std::string& name, const std::string& text,
                 int fontSize, engine::Vec2 size, render::Color color = render::Color::Black());
// A coloured button with a centred label child named "Text".
Button& CreateButton(RectTransform& parent, const std::string& name, const std::string& label,
                     engine::Vec2 size);
// A box with a check mark ("Checkmark") and a label ("Label") to its right.
Toggle& CreateToggle(RectTransform& parent, const std::string& name, const std::string& label,
                     engine::Vec2 size);
// A track ("Background"), a fill ("Fill Area/Fill") and a handle ("Handle Slide Area/Handle").
Slider& CreateSlider(RectTransform& parent, const std::string& name, engine::Vec2 size);
// A box with a text ("Text") and a placeholder ("Placeholder").
InputField& CreateInputField(RectTransform& parent, const std::string& name,
                             const std::string& placeholder, engine::Vec2 size);
// A masked viewport and its content ("Content"); add pages with CreateElement under content.
PagedScrollView& CreatePagedScrollView(RectTransform& parent, const std::string& name,
                                       engine::Vec2 size);

}  // namespace ui
