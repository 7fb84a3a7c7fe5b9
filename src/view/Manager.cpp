#include "view/Manager.h"

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "view/CameraDestroyer.h"
#include "view/Controller.h"
#include "view/ManagerObject.h"
#include "view/SceneAnimation.h"
#include "view/ViewTemplates.h"

namespace {

// A stack entry remembers its scene as well, so an entry without a controller can still be
// unloaded.
struct StackEntry {
    engine::Ref<Controller> controller;
    engine::Scene scene;
};

struct ManagerState {
    bool started = false;
    std::vector<StackEntry> m_ControllerStack;  // back: the top
    std::deque<Manager::Data> m_DataQueue;
    bool m_LoadingActive = false;
    std::string m_MainSceneName;
    engine::Ref<Controller> m_MainController;
    std::optional<std::string> m_LoadingSceneName;
    engine::Ref<Controller> m_LoadingController;
    render::Color shieldColor{0, 0, 0, 0.45f};
    float sceneFadeDuration = 0.15f;
    float sceneAnimationDuration = 0.283f;
    engine::Ref<ManagerObject> object;
    engine::HandlerId sceneLoadedHandler = 0;
};

ManagerState& Raw() {
    static ManagerState state;
    return state;
}

void StartManager(ManagerState& s) {
    s.started = true;
    engine::Engine& engine = engine::Engine::Current();
    s.m_ControllerStack.clear();
    s.m_DataQueue.clear();
    engine.SetTargetFrameRate(60);
    s.sceneLoadedHandler =
        engine.scenes().sceneLoaded.Add([](engine::Scene scene, engine::LoadSceneMode mode) {
            Manager::OnSceneLoaded(scene, mode);
        });
    s.shieldColor = {0, 0, 0, 0.45f};
    s.sceneFadeDuration = 0.15f;
    s.sceneAnimationDuration = 0.283f;

    // The app registers the template at start-up; a run that did not still gets a working one.
    if (!engine.resources().HasTemplate(Manager::MANAGER_OBJECT_PATH))
        RegisterViewTemplates(engine);
    engine::GameObject* instance = engine.resources().Instantiate(Manager::MANAGER_OBJECT_PATH);
    ManagerObject* object = instance ? instance->GetComponent<ManagerObject>() : nullptr;
    if (!object) {
        engine::Log::Error("The ManagerObject template has no ManagerObject; using a bare one");
        if (!instance) instance = &engine.world().CreateObject(Manager::MANAGER_OBJECT_PATH);
        object = &instance->AddComponent<ManagerObject>();
    }
    instance->SetName(Manager::MANAGER_OBJECT_PATH);
    s.object = object;
}

ManagerState& S() {
    ManagerState& s = Raw();
    if (!s.started) StartManager(s);
    return s;
}

ManagerObject& Obj() {
    return *S().object;
}

bool IsFading(ManagerObject::State state) {
    return state == ManagerObject::State::SHIELD_FADE_IN ||
           state == ManagerObject::State::SHIELD_FADE_OUT ||
           // The fade-out has ended and the new scene is on its way: a second load now would
           // restart the fade and pair the queued arguments with the wrong scenes.
           state == ManagerObject::State::SCENE_LOADING;
}

bool CheckRegistered(const std::string& sceneName) {
    if (engine::Engine::Current().scenes().IsRegistered(sceneName)) return true;
    // Refused before anything is queued or shielded, so the screens stay usable.
    engine::Log::Error("Scene '" + sceneName + "' is not registered, this load will be ignored");
    return false;
}

}  // namespace

void Manager::Load(const std::string& sceneName, std::any data) {
    ManagerState& s = S();
    if (IsFading(Obj().GetState())) {
        engine::Log::Warning(FADING_WARNING);
        return;
    }
    if (!CheckRegistered(sceneName)) return;
    s.m_DataQueue.push_back({std::move(data), {}, {}, {}});
    s.m_MainSceneName = sceneName;
    Obj().FadeOutScene();
}

void Manager::Add(const std::string& sceneName, std::any data, Callback onShown,
                  Callback onHidden) {
    ManagerState& s = S();
    if (!CheckRegistered(sceneName)) return;
    s.m_DataQueue.push_back({std::move(data), std::move(onShown), std::move(onHidden), {}});
    Obj().ShieldOn();
    engine::Engine::Current().scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
}

void Manager::Close() {
    ManagerState& s = S();
    if (s.m_ControllerStack.size() > 1) ActivatePreviousController(true);
    if (s.m_ControllerStack.empty()) return;
    Controller* top = s.m_ControllerStack.back().controller.get();
    if (!top) {
        // A screen without a controller has no animation to wait for: it goes at once.
        engine::Log::Warning("Closing a screen that has no controller");
        Unload();
        return;
    }
    Obj().ShieldOn();
    top->Hide();
}

const std::string& Manager::LoadingSceneName() {
    static const std::string NONE;
    const ManagerState& s = S();
    return s.m_LoadingSceneName ? *s.m_LoadingSceneName : NONE;
}

void Manager::SetLoadingSceneName(const std::string& sceneName) {
    S().m_LoadingSceneName = sceneName;
    engine::Engine::Current().scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
}

void Manager::LoadingAnimation(bool active) {
    ManagerState& s = S();
    Controller* loading = s.m_LoadingController.get();
    if (!loading) return;
    s.m_LoadingActive = active;
    loading->gameObject().SetActive(active);
}

bool Manager::IsActiveShield() {
    return Obj().Active() || S().m_LoadingActive;
}

Controller* Manager::TopController() {
    const ManagerState& s = S();
    return s.m_ControllerStack.empty() ? nullptr : s.m_ControllerStack.back().controller.get();
}

int Manager::stackCount() {
    return static_cast<int>(S().m_ControllerStack.size());
}

Controller* Manager::MainController() {
    return S().m_MainController.get();
}

render::Color Manager::ShieldColor() {
    return S().shieldColor;
}
void Manager::SetShieldColor(render::Color color) {
    S().shieldColor = color;
}
float Manager::SceneFadeDuration() {
    return S().sceneFadeDuration;
}
void Manager::SetSceneFadeDuration(float seconds) {
    S().sceneFadeDuration = seconds;
}
float Manager::SceneAnimationDuration() {
    return S().sceneAnimationDuration;
}
void Manager::SetSceneAnimationDuration(float seconds) {
    S().sceneAnimationDuration = seconds;
}
ManagerObject* Manager::Object() {
    return &Obj();
}

void Manager::OnShown(Controller& controller) {
    ManagerState& s = S();
    if (controller.FullScreen && s.m_ControllerStack.size() > 1)
        ActivatePreviousController(controller, false);
    controller.OnShown();
    // A copy: the callback may open or close screens, which can replace the record.
    if (Callback onShown = controller.Data.onShown) onShown();
    Obj().ShieldOff();
}

void Manager::OnHidden(Controller& controller) {
    ManagerState& s = S();
    controller.OnHidden();
    if (Callback onHidden = controller.Data.onHidden) onHidden();
    Unload();
    if (!s.m_ControllerStack.empty())
        if (Controller* top = s.m_ControllerStack.back().controller.get()) top->OnReFocus();
    Obj().ShieldOff();
}

void Manager::OnFadedIn() {
    if (Controller* main = S().m_MainController.get()) main->OnShown();
}

void Manager::OnFadedOut() {
    ManagerState& s = S();
    if (Controller* main = s.m_MainController.get()) main->OnHidden();
    engine::Engine::Current().scenes().LoadSceneAsync(s.m_MainSceneName,
                                                      engine::LoadSceneMode::Single);
}

void Manager::ActivatePreviousController(bool active) {
    const ManagerState& s = S();
    if (s.m_ControllerStack.size() < 2) return;
    if (Controller* below = s.m_ControllerStack[s.m_ControllerStack.size() - 2].controller.get())
        below->gameObject().SetActive(active);
}

void Manager::ActivatePreviousController(Controller& controller, bool active) {
    const auto& stack = S().m_ControllerStack;
    for (std::size_t i = stack.size(); i-- > 0;) {
        if (stack[i].controller.get() != &controller) continue;
        if (i > 0)
            if (Controller* below = stack[i - 1].controller.get())
                below->gameObject().SetActive(active);
        return;
    }
}

void Manager::Unload() {
    ManagerState& s = S();
    if (s.m_ControllerStack.empty()) return;
    const engine::Scene scene = s.m_ControllerStack.back().scene;
    s.m_ControllerStack.pop_back();
    auto& scenes = engine::Engine::Current().scenes();
    // A single load may already have taken the scene away.
    if (scene.IsValid() && scenes.GetScene(scene.handle)) scenes.UnloadSceneAsync(scene.handle);
}

void Manager::OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode) {
    ManagerState& s = S();
    Controller* controller = GetController(scene);
    if (!controller) {
        engine::Log::Error("Scene '" + scene.name + "' has no Controller on a root object");
        s.m_ControllerStack.push_back({nullptr, scene});
        return;
    }
    if (s.m_LoadingSceneName && controller->SceneName() == *s.m_LoadingSceneName) {
        controller->SetupCanvas(LOADING_SORTING_ORDER);
        s.m_LoadingController = controller;
        engine::Engine::Current().scenes().DontDestroyOnLoad(controller->gameObject());
        LoadingAnimation(false);
        return;
    }
    if (mode == engine::LoadSceneMode::Single) s.m_ControllerStack.clear();
    if (s.m_DataQueue.empty()) s.m_DataQueue.push_back({});
    Data record = std::move(s.m_DataQueue.front());
    s.m_DataQueue.pop_front();
    record.scene = scene;
    s.m_ControllerStack.push_back({controller, scene});
    controller->Data = std::move(record);

    controller->SetupCanvas(stackCount() - 1);
    controller->CreateShield();
    controller->OnActive(controller->Data.data);

    if (s.m_ControllerStack.size() > 1) {
        controller->Show();
        return;
    }
    if (render::Camera* camera = controller->Camera()) {
        Obj().ActivateBackgroundCamera(false);
        if (!camera->GetComponent<CameraDestroyer>())
            camera->gameObject().AddComponent<CameraDestroyer>();
    }
    s.m_MainController = controller;
    Obj().FadeInScene();
}

Controller* Manager::GetController(const engine::Scene& scene) {
    for (engine::GameObject* object :
         engine::Engine::Current().world().ObjectsInScene(scene.handle)) {
        if (object->transform().parent() || object->isDestroyed()) continue;
        if (Controller* controller = object->GetComponent<Controller>()) return controller;
    }
    return nullptr;
}

bool Manager::HasStarted() {
    return Raw().started;
}

void Manager::EndRun() {
    ManagerState& s = Raw();
    if (s.started && engine::Engine::HasCurrent())
        engine::Engine::Current().scenes().sceneLoaded.Remove(s.sceneLoadedHandler);
    s = ManagerState{};
}

std::vector<std::string> Manager::StackSceneNames() {
    std::vector<std::string> names;
    for (const StackEntry& entry : Raw().m_ControllerStack) names.push_back(entry.scene.name);
    return names;
}
