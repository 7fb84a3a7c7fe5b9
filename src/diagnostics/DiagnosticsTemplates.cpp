/*
 * Builds the objects behind three diagnostics templates: a toast, an error dialog and a frame
 * counter. Each builder gets a root object, adds the component to it, hangs an overlay canvas
 * below it and stores pointers to the created labels in the component. Registration only hands
 * over the builders by path, so it has to come before the first request for one of those paths.
 */
#include "diagnostics/DiagnosticsTemplates.h"

#include "diagnostics/ErrorDialog.h"
#include "diagnostics/FPSCounter.h"
#include "diagnostics/ToastMessage.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace {

// Above every screen and the manager's shield.
constexpr int DIAGNOSTICS_SORTING_ORDER = 30000;
constexpr render::Color TEXT = {1, 1, 1, 1};  // the frame counter's
// Readable on the light backdrops and the dark overlays alike.
constexpr render::Color FPS_PANEL = {0, 0, 0, 0.45f};

// The canvas is created as an object of its own and then parented to the root, so it goes wherever
// the root goes and is destroyed with it.
ui::RectTransform& OverlayCanvas(engine::GameObject& root, const char* name) {
    ui::Canvas& canvas = ui::CreateCanvas(root.world(), name, DIAGNOSTICS_SORTING_ORDER);
    canvas.transform().SetParent(&root.transform(), false);
    return *canvas.rectTransform();
}

void BuildToast(engine::GameObject& root) {
    ToastMessage& toast = root.AddComponent<ToastMessage>();
    // The empty title leaves out the heading and its band. Passing the root makes the OK button
    // destroy the whole toast, not just its canvas.
    toast.parts = MessagePanel::Build(OverlayCanvas(root, "ToastCanvas"), root, 560, "", 24, "OK",
                                      MessagePanel::Edge::Bottom);
    toast.messageText = toast.parts.text;
    toast.messageText->richText = false;  // messages are shown as they are
    toast.messageText->alignment = ui::TextAnchor::MiddleCenter;
}

void BuildErrorDialog(engine::GameObject& root) {
    ErrorDialog& dialog = root.AddComponent<ErrorDialog>();
    dialog.parts = MessagePanel::Build(OverlayCanvas(root, "ErrorDialogCanvas"), root, 600,
                                       "Errors", 18, "Close", MessagePanel::Edge::Top);
    dialog.errorText = dialog.parts.text;
}

// Bottom left, out of the way of the screens' titles and buttons.
void BuildFpsCounter(engine::GameObject& root) {
    FPSCounter& counter = root.AddComponent<FPSCounter>();
    ui::RectTransform& canvas = OverlayCanvas(root, "FPSCounterCanvas");
    ui::Image& panel = ui::CreateImage(canvas, "Panel", {150, 34}, FPS_PANEL);
    panel.raycastTarget = false;  // never in the way of a stroke
    ui::RectTransform& panelRect = ui::RectOf(panel.gameObject());
    panelRect.Place({0, 0}, {150, 34}, {83, 25});
    ui::Text& text = ui::CreateText(panelRect, "FPS", "", 20, {134, 30}, TEXT);
    text.richText = false;
    text.alignment = ui::TextAnchor::MiddleLeft;
    // Centred, the 134 by 30 label leaves 8 units free left and right and 2 above and below in the
    // 150 by 34 panel.
    ui::RectOf(text.gameObject()).Place({0.5f, 0.5f}, {134, 30});
    counter.fps = &text;
}

}  // namespace

void RegisterDiagnosticsTemplates(engine::Engine& engine) {
    engine.resources().RegisterTemplate(ToastMessage::TEMPLATE_PATH, BuildToast);
    engine.resources().RegisterTemplate(ErrorDialog::TEMPLATE_PATH, BuildErrorDialog);
    engine.resources().RegisterTemplate(FPSCounter::TEMPLATE_PATH, BuildFpsCounter);
}
