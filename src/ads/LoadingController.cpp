/*
 * Builds the loading overlay in code and animates its label. BuildScene puts the controller and
 * its animation on one canvas, links them to each other and hands the label to the controller;
 * Update then rewrites that label from the clock.
 */
#include "ads/LoadingController.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "view/SceneAnimation.h"

namespace {
constexpr render::Color DIM = {0, 0, 0, 0.55f};
constexpr render::Color CARD = render::Color::FromBytes(252, 250, 246);
constexpr render::Color INK = render::Color::FromBytes(38, 40, 48);
constexpr render::Color ACCENT = render::Color::FromBytes(255, 138, 61);
constexpr double DOT_SECONDS = 0.35;  // one more dot this often
}  // namespace

// The remainder runs from 0 up to just under 4, giving 0 to 3 dots in a cycle of 1.4 seconds. At
// 1.0 seconds, 1.0 / 0.35 is about 2.86, so two dots show.
void LoadingController::Update() {
    // Real time: the overlay also shows while the game's time stands still.
    const int dots =
        static_cast<int>(std::fmod(engine::Time::RealtimeSinceStartup() / DOT_SECONDS, 4.0));
    if (label) label->text = "Loading" + std::string(static_cast<std::size_t>(dots), '.');
}

void LoadingController::BuildScene(engine::World& world) {
    ui::Canvas& canvas = ui::CreateCanvas(world, LOADING_SCENE_NAME);
    auto& controller = canvas.gameObject().AddComponent<LoadingController>();
    controller.m_Canvas = &canvas;
    auto& animation = canvas.gameObject().AddComponent<SceneAnimation>();
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    ui::RectTransform& root = *canvas.rectTransform();
    ui::RectOf(ui::CreateImage(root, "Dim", {0, 0}, DIM).gameObject()).Stretch();
    ui::RectTransform& card =
        ui::RectOf(ui::CreateImage(root, "Card", {360, 150}, CARD).gameObject());
    ui::RectTransform& bar =
        ui::RectOf(ui::CreateImage(card, "Accent", {360, 10}, ACCENT).gameObject());
    bar.Place({0.5f, 1}, {360, 10});
    ui::Text& text = ui::CreateText(card, "Label", "Loading", 40, {300, 80}, INK);
    // Left alignment keeps the word still while the dots come and go.
    text.alignment = ui::TextAnchor::MiddleLeft;
    text.bold = true;
    ui::RectOf(text.gameObject()).Place({0.5f, 0.5f}, {200, 80}, {0, -4});
    controller.label = &text;
}
