/*
 * Builds the language popup and registers it under its scene name. Build puts the controller on
 * the canvas and the dialog component on the card, then links the controller to the dialog and the
 * dialog to its label. From there OnActive fills the label, and the buttons act through the dialog
 * and the Manager.
 */
#include "localization/ChooseLanguageScene.h"

#include "localization/ChooseLanguageDialog.h"
#include "localization/LocalizedText.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/RoundedPanel.h"
#include "screens/ScreenParts.h"
#include "view/Manager.h"

namespace {

using engine::Vec2;
using render::Color;
using namespace ScreenParts;

constexpr Color PILL = Color::FromBytes(236, 243, 250);

void Build(engine::World& world) {
    // Over the screen that opened it, so its own canvas sorts above the others.
    ui::Canvas& canvas =
        ScreenCanvas(world, ChooseLanguageController::CHOOSELANGUAGE_SCENE_NAME, 10);
    auto& controller = canvas.gameObject().AddComponent<ChooseLanguageController>();
    controller.m_Canvas = &canvas;

    ui::RectTransform& card = PopupCard(ui::RectOf(canvas.gameObject()), controller, {560, 520});
    LocalizedLabel(card, "Title", "language", {520, 70}, 44, INK, true, {0, 185});

    RoundedPanel& pill = Panel(card, "CurrentLanguage", {420, 84}, PILL, 42, {0, 85});
    // Left empty, because the language can change between building and showing; OnActive writes
    // the name.
    ui::Text& current = Label(ui::RectOf(pill.gameObject()), "Text", "", {420, 84}, 38, INK, true);
    auto& dialog = card.gameObject().AddComponent<ChooseLanguageDialog>();
    dialog.textCurrentLanguage = &current;
    controller.dialog = &dialog;

    // The handlers hold a Ref and test it, so a press after the dialog is destroyed does nothing
    // instead of reaching a freed object.
    engine::Ref<ChooseLanguageDialog> chooser(dialog);
    ui::Button& next =
        TextButton(card, "NextLanguage", "next", {360, 96}, {0, -40}, GREY_FACE, GREY_EDGE, 40);
    next.onClick.Add([chooser] {
        if (chooser) chooser->NextLanguage();
    });
    // Added after the handler that moves the language, because the label must be read from the new
    // value. In the other order, a press on English would store Vietnamese and still show English.
    next.onClick.Add([chooser] {
        if (chooser) chooser->SetTextDisplayCurrentLanguage();
    });
    ui::Button& ok = TextButton(card, "Close", "ok", {360, 96}, {0, -160}, GO_FACE, GO_EDGE, 40);
    // There is nothing to confirm on closing: each press of the next button has already stored its
    // choice.
    ok.onClick.Add([] { Manager::Close(); });
}

}  // namespace

void ChooseLanguageController::OnActive(const std::any&) {
    if (ChooseLanguageDialog* d = dialog.get()) d->SetTextDisplayCurrentLanguage();
}

namespace ChooseLanguageScene {

void Register(engine::Engine& engine) {
    engine.scenes().Register(ChooseLanguageController::CHOOSELANGUAGE_SCENE_NAME, Build);
}

}  // namespace ChooseLanguageScene
