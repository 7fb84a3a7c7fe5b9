/*
 * Builds the framework's manager object in code and registers that builder with the engine's
 * resource store under the manager's path. The builder puts a ManagerObject on the root it is
 * given, adds two cameras and a canvas with a shield below it, and hands each to the component as
 * a pointer, so the component's references are filled in by the time the builder returns.
 */
#include "view/ViewTemplates.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "view/Manager.h"
#include "view/ManagerObject.h"

namespace {

// Above every screen and the loading screen.
constexpr int MANAGER_CANVAS_SORTING_ORDER = Manager::LOADING_SORTING_ORDER + 2;
constexpr float BACKGROUND_CAMERA_DEPTH = -100;
constexpr float UI_CAMERA_DEPTH = 100;

void BuildManagerObject(engine::GameObject& root) {
    engine::World& world = root.world();
    ManagerObject& manager = root.AddComponent<ManagerObject>();

    // Clears the display while no screen brings a camera of its own.
    engine::GameObject& bg = world.CreateObject("BgCamera", &root.transform());
    render::Camera& bgCamera = bg.AddComponent<render::Camera>();
    bgCamera.backgroundColor = render::Color::Black();
    bgCamera.depth = BACKGROUND_CAMERA_DEPTH;
    bgCamera.cullingMask = 0;
    manager.m_BgCamera = &bgCamera;

    // The screens' canvases are laid over its viewport; it draws no world objects itself.
    engine::GameObject& ui = world.CreateObject("UICamera", &root.transform());
    render::Camera& uiCamera = ui.AddComponent<render::Camera>();
    // Clearing here would wipe the picture drawn before it, since this camera sits at depth 100,
    // behind the background camera's -100 in order.
    uiCamera.clearsBackground = false;
    uiCamera.cullingMask = 0;
    uiCamera.depth = UI_CAMERA_DEPTH;
    manager.m_UiCamera = &uiCamera;

    engine::GameObject& canvasObject =
        world.CreateObject<ui::RectTransform>("Canvas", &root.transform());
    ui::Canvas& canvas = canvasObject.AddComponent<ui::Canvas>();
    canvas.sortingOrder = MANAGER_CANVAS_SORTING_ORDER;
    manager.m_Canvas = &canvas;

    ui::Image& shield =
        ui::CreateImage(ui::RectOf(canvasObject), "Shield", {0, 0}, render::Color::Black());
    ui::RectOf(shield.gameObject()).Stretch();
    // Stretched over the whole canvas and black, the shield would hide everything beneath it, so
    // it starts switched off.
    shield.gameObject().SetActive(false);
    manager.m_Shield = &shield;
}

}  // namespace

void RegisterViewTemplates(engine::Engine& engine) {
    engine.resources().RegisterTemplate(Manager::MANAGER_OBJECT_PATH, BuildManagerObject);
}
