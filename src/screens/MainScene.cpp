/*
 * Builds the start-up screen's object tree in code and hands its moving parts to MainController,
 * which runs the start-up itself. Register ties the scene name to Build. Build creates the shared
 * services and the database update first, then the canvas with its controller, and last the
 * visible parts. The only link between the drawn bar and the start-up logic is the slider
 * reference that BuildLoadingBar stores in the controller.
 */
#include "screens/MainScene.h"

#include "data/DownloadDatabase.h"
#include "judging/SolutionCheck.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/MainController.h"
#include "screens/PersistentServices.h"
#include "screens/PopInEffect.h"
#include "screens/RoundedPanel.h"
#include "screens/ScreenParts.h"
#include "view/SceneAnimation.h"

namespace MainScene {
namespace {

using namespace ScreenParts;
using engine::Vec2;
using render::Color;

constexpr const char* APP_ICON = "AppIcon";
constexpr Vec2 BAR_SIZE{480, 40};
constexpr float BAR_Y = -400;
constexpr Color TRACK = Color::FromBytes(255, 250, 244);

void BuildTitle(ui::RectTransform& canvas) {
    ui::RectTransform& title = Element(canvas, "Title", {CANVAS_WIDTH, 700}, {0, 120});
    ui::Image& icon = ArtImage(title, "Icon", APP_ICON, {340, 340}, {0, 120});
    ui::Text& name =
        LocalizedLabel(title, "Name", "game_title", {CANVAS_WIDTH, 120}, 96, INK, true, {0, -150});
    ui::Text& tagline = LocalizedLabel(title, "Tagline", "draw_missing_part", {CANVAS_WIDTH, 60},
                                       36, SUBTLE_INK, false, {0, -235});
    // With the effect's default delay and stagger, the icon starts at 0.1 s, the name at 0.22 s
    // and the tagline at 0.34 s; the order of this list sets that sequence.
    PopInEffect& pop = title.gameObject().AddComponent<PopInEffect>();
    pop.elements = {&ui::RectOf(icon.gameObject()), &ui::RectOf(name.gameObject()),
                    &ui::RectOf(tagline.gameObject())};
    // Once shown, the scale swings between 0.98 and 1.02, calmer than the default 0.035.
    pop.breathe = 0.02f;
}

void BuildLoadingBar(ui::RectTransform& canvas, MainController& controller) {
    ui::RectTransform& root = Element(canvas, "LoadProgress", BAR_SIZE, {0, BAR_Y});
    Panel(root, "Shadow", BAR_SIZE, SHADOW, BAR_SIZE.y / 2, {0, -4});
    Panel(root, "Track", BAR_SIZE, TRACK, BAR_SIZE.y / 2);
    ui::RectTransform& area = Element(root, "Fill Area", BAR_SIZE);
    area.Stretch({6, 6}, {6, 6});
    // The radius is half the height left inside the 6-unit margins: (40 - 12) / 2 = 14, which
    // gives the fill round ends like the track's 20.
    RoundedPanel& fill = Panel(area, "Fill", BAR_SIZE, ORANGE_FACE, (BAR_SIZE.y - 12) / 2);
    ui::RectOf(fill.gameObject()).Stretch();
    ui::Slider& slider = root.gameObject().AddComponent<ui::Slider>();
    // The bar only displays progress; MainController moves it through SetValue.
    slider.interactable = false;
    slider.fillRect = &ui::RectOf(fill.gameObject());
    // Without this reference the controller's bar routine ends at once and bar() reads 0, though
    // the start-up still runs.
    controller.loadProgress = &slider;
    LocalizedLabel(canvas, "Loading", "loading", {CANVAS_WIDTH, 50}, 30, SUBTLE_INK, false,
                   {0, BAR_Y - 60});
}

}  // namespace

void Build(engine::World& world) {
    // The services every screen relies on belong to the first scene, and so does this start's
    // update of the stage database, which waits for the remote configuration.
    CreatePersistentServices(engine::Engine::Current());
    // A downloaded database is played only if the game's own judges accept every stage's
    // solution; data/ sits below the judges, so they are handed down from here.
    DownloadDatabase::AddTo(
        world, [resources = engine::Application::DataPath() / "Resources"](
                   const PictureData& picture) { return SolutionWinProblem(picture, resources); });

    ui::Canvas& canvas = ScreenCanvas(world, MainController::MAIN_SCENE_NAME);
    engine::GameObject& root = canvas.gameObject();
    auto& controller = root.AddComponent<MainController>();
    controller.m_Canvas = &canvas;
    auto& animation = root.AddComponent<SceneAnimation>();
    // Controller and animation each hold the other, so both links are set here.
    animation.m_Controller = &controller;
    controller.Animation = &animation;

    ui::RectTransform& rect = ui::RectOf(root);
    Backdrop(rect);
    BuildTitle(rect);
    BuildLoadingBar(rect, controller);
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(MainController::MAIN_SCENE_NAME, Build);
}

}  // namespace MainScene
