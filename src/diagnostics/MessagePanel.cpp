#include "diagnostics/MessagePanel.h"

#include <algorithm>

#include "pictures/CanvasScreenFit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace MessagePanel {
namespace {

constexpr render::Color PANEL = {0.12f, 0.12f, 0.14f, 0.92f};
constexpr render::Color TEXT = {1, 1, 1, 1};
constexpr float BUTTON_WIDTH = 160;

float TopBand(bool titled) {
    return titled ? MARGIN + TITLE_HEIGHT + MARGIN : MARGIN;
}
constexpr float BOTTOM_BAND = MARGIN + BUTTON_HEIGHT + MARGIN;

}  // namespace

float MaxTextHeight(bool titled) {
    return BAND_TOP - BAND_BOTTOM - TopBand(titled) - BOTTOM_BAND;
}

Parts Build(ui::RectTransform& canvas, engine::GameObject& root, float width,
            const std::string& title, int fontSize, const std::string& buttonLabel, Edge edge) {
    // Fitted as the screens fit theirs, so the band lines up with their rows on every shape.
    CanvasScreenFit& fit = canvas.gameObject().AddComponent<CanvasScreenFit>();
    fit.referenceResolution = {CANVAS_WIDTH, CANVAS_HEIGHT};
    fit.Apply();
    ui::Image& panel = ui::CreateImage(canvas, "Panel", {width, 0}, PANEL);
    // Only the button takes touches: a stroke or a press on the panel reaches the screen below.
    panel.raycastTarget = false;
    ui::RectTransform& panelRect = ui::RectOf(panel.gameObject());
    const float textWidth = width - 2 * MARGIN;
    if (!title.empty()) {
        ui::Text& heading = ui::CreateText(panelRect, "Title", title, 30, {textWidth, 0}, TEXT);
        heading.bold = true;
        ui::RectOf(heading.gameObject()).Place({0.5f, 1}, {textWidth, TITLE_HEIGHT}, {0, -MARGIN});
    }
    ui::RectTransform& view = ui::CreateElement(panelRect, "TextView", {textWidth, 0});
    view.gameObject().AddComponent<ui::Mask>().showMaskGraphic = false;
    ui::Text& text = ui::CreateText(view, "Text", "", fontSize, {textWidth, 0}, TEXT);
    constexpr engine::Vec2 BUTTON{BUTTON_WIDTH, BUTTON_HEIGHT};
    ui::Button& button = ui::CreateButton(panelRect, "Close", buttonLabel, BUTTON);
    ui::RectOf(button.gameObject()).Place({0.5f, 0}, BUTTON, {0, MARGIN});
    engine::Ref<engine::GameObject> target(root);
    button.onClick.Add([target] {
        if (target) target->world().Destroy(*target);
    });
    Parts parts{&text, panelRect, view, !title.empty(), edge};
    Layout(parts);
    return parts;
}

void Layout(const Parts& parts) {
    if (!parts.text || !parts.panel || !parts.view) return;
    const float width = parts.view->sizeDelta.x;  // the text is measured at this width
    const float needed = parts.text->preferredHeight();
    const float shown = std::clamp(needed, MIN_TEXT_HEIGHT, MaxTextHeight(parts.titled));
    // The text stands on the view's bottom edge, so the newest lines are the ones in view.
    ui::RectOf(parts.text->gameObject()).Place({0.5f, 0}, {width, std::max(needed, shown)});
    parts.view->Place({0.5f, 1}, {width, shown}, {0, -TopBand(parts.titled)});
    // Measured from the canvas centre, as the screens place their rows.
    const float height = TopBand(parts.titled) + shown + BOTTOM_BAND;
    const bool top = parts.edge == Edge::Top;
    parts.panel->Place({0.5f, 0.5f}, {parts.panel->sizeDelta.x, height});
    parts.panel->pivot = {0.5f, top ? 1.0f : 0.0f};
    parts.panel->SetAnchoredPosition({0, top ? BAND_TOP : BAND_BOTTOM});
}

}  // namespace MessagePanel
