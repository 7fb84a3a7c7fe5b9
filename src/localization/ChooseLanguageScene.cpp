#include "localization/ChooseLanguageScene.h"

#include "localization/ChooseLanguageDialog.h"
#include "localization/LocalizedText.h"
#include "pictures/CanvasScreenFit.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/RoundedPanel.h"
#include "view/Manager.h"
#include "view/SceneDefaultAnimation.h"

namespace {

using engine::Vec2;
using render::Color;

constexpr Color INK = Color::FromBytes(34, 64, 95);
constexpr Color PILL = Color::FromBytes(236, 243, 250);
constexpr Color NEXT_FACE = Color::FromBytes(255, 163, 72);
constexpr Color OK_FACE = Color::FromBytes(67, 190, 120);

RoundedPanel& Panel(ui::RectTransform& parent, const std::string& name, Vec2 size, Color color,
                    float radius, Vec2 position) {
    ui::RectTransform& rect = ui::CreateElement(parent, name, size);
    rect.SetAnchoredPosition(position);
    RoundedPanel& panel = rect.gameObject().AddComponent<RoundedPanel>();
    panel.color = color;
    panel.cornerRadius = radius;
    panel.raycastTarget = false;
    return panel;
}

ui::Text& Label(ui::RectTransform& parent, const std::string& name, Vec2 size, int fontSize,
                Color color) {
    ui::Text& label = ui::CreateText(parent, name, "", fontSize, size, color);
    label.bold = true;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.wrap = false;
    return label;
}

ui::Button& PillButton(ui::RectTransform& parent, const std::string& name,
                       const std::string& textId, Color face, Vec2 position) {
    RoundedPanel& panel = Panel(parent, name, {360, 96}, face, 48, position);
    panel.raycastTarget = true;
    ui::Button& button = panel.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &panel;
    button.colors.pressedColor = Color::FromBytes(215, 215, 215);
    ui::Text& label = Label(ui::RectOf(panel.gameObject()), "Text", {360, 96}, 40, Color::White());
    label.gameObject().AddComponent<LocalizedText>().id = textId;
    return button;
}

void Build(engine::World& world) {
    ui::Canvas& canvas =
        ui::CreateCanvas(world, ChooseLanguageController::CHOOSELANGUAGE_SCENE_NAME, 10, 1);
    canvas.GetComponent<ui::CanvasScaler>()->referenceResolution = {720, 1280};
    canvas.gameObject().AddComponent<CanvasScreenFit>();  // whole on every screen shape
    auto& controller = canvas.gameObject().AddComponent<ChooseLanguageController>();
    controller.m_Canvas = &canvas;

    ui::RectTransform& card =
        ui::CreateElement(ui::RectOf(canvas.gameObject()), "Card", {560, 520});
    auto& animation = card.gameObject().AddComponent<SceneDefaultAnimation>();
    animation.m_AnimationType = SceneDefaultAnimation::AnimationType::Scale;
    animation.m_ShowEaseType = Tweener::EaseType::easeOutBack;
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    Panel(card, "Panel", {560, 520}, Color::White(), 44, {0, 0});

    ui::Text& title = Label(card, "Title", {520, 70}, 44, INK);
    ui::RectOf(title.gameObject()).SetAnchoredPosition({0, 185});
    title.gameObject().AddComponent<LocalizedText>().id = "language";

    RoundedPanel& pill = Panel(card, "CurrentLanguage", {420, 84}, PILL, 42, {0, 85});
    ui::Text& current = Label(ui::RectOf(pill.gameObject()), "Text", {420, 84}, 38, INK);
    auto& dialog = card.gameObject().AddComponent<ChooseLanguageDialog>();
    dialog.textCurrentLanguage = &current;
    controller.dialog = &dialog;

    engine::Ref<ChooseLanguageDialog> chooser(dialog);
    ui::Button& next = PillButton(card, "NextLanguage", "next", NEXT_FACE, {0, -40});
    next.onClick.Add([chooser] {
        if (chooser) chooser->NextLanguage();
    });
    next.onClick.Add([chooser] {
        if (chooser) chooser->SetTextDisplayCurrentLanguage();
    });
    ui::Button& ok = PillButton(card, "Close", "ok", OK_FACE, {0, -160});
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
