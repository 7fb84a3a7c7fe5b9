/*
 * Builds the toast, the error dialog and the frame counter in code and registers each builder
 * under the path its component class names. Each builder puts the component on the root, hangs an
 * overlay canvas with a panel below it, and hands the component a pointer to the text it will
 * fill. Since everything sits under the root, destroying the root removes the whole instance.
 */
#include "diagnostics/DiagnosticsTemplates.h"

#include "diagnostics/ErrorDialog.h"
#include "diagnostics/FPSCounter.h"
#include "diagnostics/ToastMessage.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace {

// Above every screen and the manager's shield.
constexpr int DIAGNOSTICS_SORTING_ORDER = 30000;
// Backdrop of the toast and the error dialog, nearly opaque at 0.92, while the counter's lets more
// of the screen through.
constexpr render::Color PANEL = {0.12f, 0.12f, 0.14f, 0.92f};
constexpr render::Color TEXT = {1, 1, 1, 1};
// Readable on the light backdrops and the dark overlays alike.
constexpr render::Color FPS_PANEL = {0, 0, 0, 0.45f};

// The canvas is created in the root's world and then moved under the root, which ties its lifetime
// to the instance.
ui::RectTransform& OverlayCanvas(engine::GameObject& root, const char* name) {
    ui::Canvas& canvas = ui::CreateCanvas(root.world(), name, DIAGNOSTICS_SORTING_ORDER);
    canvas.transform().SetParent(&root.transform(), false);
    return *canvas.rectTransform();
}

// A button that destroys the whole template instance.
void AddCloseButton(ui::RectTransform& panel, engine::GameObject& root, const char* label,
                    engine::Vec2 position) {
    ui::Button& button = ui::CreateButton(panel, "Close", label, {160, 56});
    ui::RectOf(button.gameObject()).Place({0.5f, 0}, {160, 56}, position);
    // The click handler outlives this call, so it keeps its own Ref and tests it before use.
    engine::Ref<engine::GameObject> target(root);
    button.onClick.Add([target] {
        if (target) target->world().Destroy(*target);
    });
}

void BuildToast(engine::GameObject& root) {
    ToastMessage& toast = root.AddComponent<ToastMessage>();
    ui::RectTransform& canvas = OverlayCanvas(root, "ToastCanvas");
    ui::Image& panel = ui::CreateImage(canvas, "Panel", {560, 200}, PANEL);
    ui::RectTransform& panelRect = ui::RectOf(panel.gameObject());
    // Read as a centre, 180 puts the 200 high panel between 80 and 280 above the bottom edge.
    panelRect.Place({0.5f, 0}, {560, 200}, {0, 180});
    ui::Text& text = ui::CreateText(panelRect, "Text", "", 24, {520, 110}, TEXT);
    text.richText = false;  // messages are shown as they are
    text.alignment = ui::TextAnchor::MiddleCenter;
    // The text covers 10 to 120 below the panel's top. The OK button, 56 high around 40, covers 12
    // to 68 above its bottom, which leaves a gap of 12 in the 200 high panel.
    ui::RectOf(text.gameObject()).Place({0.5f, 1}, {520, 110}, {0, -65});
    toast.messageText = &text;
    AddCloseButton(panelRect, root, "OK", {0, 40});
}

void BuildErrorDialog(engine::GameObject& root) {
    ErrorDialog& dialog = root.AddComponent<ErrorDialog>();
    ui::RectTransform& canvas = OverlayCanvas(root, "ErrorDialogCanvas");
    ui::Image& panel = ui::CreateImage(canvas, "Panel", {600, 900}, PANEL);
    ui::RectTransform& panelRect = ui::RectOf(panel.gameObject());
    ui::Text& title = ui::CreateText(panelRect, "Title", "Errors", 30, {560, 44}, TEXT);
    title.bold = true;
    ui::RectOf(title.gameObject()).Place({0.5f, 1}, {560, 44}, {0, -34});
    // Unlike the toast's, this text keeps its default richText setting, because DebugManager can
    // pass values wrapped in colour tags.
    ui::Text& text = ui::CreateText(panelRect, "ErrorText", "", 18, {560, 720}, TEXT);
    // The title ends 56 below the top and this text runs from 64 to 784. The Close button reaches
    // up to 74 above the bottom, which is 826 below the top of the 900 high panel.
    ui::RectOf(text.gameObject()).Place({0.5f, 1}, {560, 720}, {0, -424});
    dialog.errorText = &text;
    AddCloseButton(panelRect, root, "Close", {0, 46});
}

// Bottom left, out of the way of the screens' titles and buttons.
void BuildFpsCounter(engine::GameObject& root) {
    FPSCounter& counter = root.AddComponent<FPSCounter>();
    ui::RectTransform& canvas = OverlayCanvas(root, "FPSCounterCanvas");
    ui::Image& panel = ui::CreateImage(canvas, "Panel", {150, 34}, FPS_PANEL);
    panel.raycastTarget = false;  // never in the way of a stroke
    ui::RectTransform& panelRect = ui::RectOf(panel.gameObject());
    // Half the size plus a margin of 8: 75 + 8 across and 17 + 8 up.
    panelRect.Place({0, 0}, {150, 34}, {83, 25});
    ui::Text& text = ui::CreateText(panelRect, "FPS", "", 20, {134, 30}, TEXT);
    text.richText = false;
    text.alignment = ui::TextAnchor::MiddleLeft;
    ui::RectOf(text.gameObject()).Place({0.5f, 0.5f}, {134, 30});
    counter.fps = &text;
}

}  // namespace

// Only the builders are stored here; an instance comes into being when a path is passed to
// Instantiate.
void RegisterDiagnosticsTemplates(engine::Engine& engine) {
    engine.resources().RegisterTemplate(ToastMessage::TEMPLATE_PATH, BuildToast);
    engine.resources().RegisterTemplate(ErrorDialog::TEMPLATE_PATH, BuildErrorDialog);
    engine.resources().RegisterTemplate(FPSCounter::TEMPLATE_PATH, BuildFpsCounter);
}
