#include "view/Manager.h"

#include <algorithm>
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

using Record = std::shared_ptr<Manager::Data>;

// A stack entry remembers its scene as well, so an entry without a controller can still be
// unloaded.
struct StackEntry {
    engine::Ref<Controller> controller;
    engine::Scene scene;
};

// A request whose scene the engine has been asked for and not yet built.
struct PendingScene {
    Record request;
    std::shared_ptr<engine::AsyncOperation> operation;
};

// An Add made while a Load runs: it opens once the new main screen is shown.
struct WaitingAdd {
    std::string sceneName;
    Record request;
};

const render::Color DEFAULT_SHIELD_COLOR{0, 0, 0, 0.45f};
constexpr float DEFAULT_SCENE_FADE_DURATION = 0.15f;
constexpr float DEFAULT_SCENE_ANIMATION_DURATION = 0.283f;

struct ManagerState {
    bool started = false;
    std::vector<StackEntry> m_ControllerStack;  // back: the top
    std::vector<PendingScene> m_Pending;
    Record m_MainRequest;  // the Load under way, until its scene is asked for
    std::vector<WaitingAdd> m_WaitingAdds;
    bool m_LoadingActive = false;
    std::string m_MainSceneName;
    engine::Ref<Controller> m_MainController;
    std::optional<std::string> m_LoadingSceneName;
    engine::Ref<Controller> m_LoadingController;
    render::Color shieldColor = DEFAULT_SHIELD_COLOR;
    float sceneFadeDuration = DEFAULT_SCENE_FADE_DURATION;
    float sceneAnimationDuration = DEFAULT_SCENE_ANIMATION_DURATION;
    engine::Ref<ManagerObject> object;
    engine::HandlerId sceneLoadedHandler = 0;
};

ManagerState& S() {
    static ManagerState state;
    return state;
}

// Only for steps that come after a request, which has started the manager.
ManagerObject& Obj() {
    return *S().object;
}

// Between the start of a Load's fade-out and the end of its fade-in.
bool IsLoading() {
    const ManagerObject* object = S().object.get();
    if (!object) return false;
    const ManagerObject::State state = object->GetState();
    return state == ManagerObject::State::SHIELD_FADE_IN ||
           state == ManagerObject::State::SHIELD_FADE_OUT ||
           state == ManagerObject::State::SCENE_LOADING;
}

bool CheckRegistered(const std::string& sceneName) {
    if (engine::Engine::Current().scenes().IsRegistered(sceneName)) return true;
    // Refused before anything is queued or shielded, so the screens stay usable.
    engine::Log::Error("Scene '" + sceneName + "' is not registered, this load will be ignored");
    return false;
}

void RequestScene(const std::string& sceneName, engine::LoadSceneMode mode, Record request) {
    auto operation = engine::Engine::Current().scenes().LoadSceneAsync(sceneName, mode);
    if (operation) S().m_Pending.push_back({std::move(request), std::move(operation)});
}

// The request this scene was built for, taken out of the pending ones; null for a scene
// opened by other means.
Record TakeRequest(const engine::Scene& scene) {
    auto& pending = S().m_Pending;
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingScene& p) {
        return p.operation->scene() == scene;
    });
    if (it == pending.end()) return nullptr;
    Record request = std::move(it->request);
    pending.erase(it);
    return request;
}

}  // namespace

void Manager::Start() {
    ManagerState& s = S();
    if (s.started) return;
    s.started = true;
    engine::Engine& engine = engine::Engine::Current();
    engine.SetTargetFrameRate(60);
    s.sceneLoadedHandler = engine.scenes().sceneLoaded.Add(
        [](engine::Scene scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });

    // The app registers the template at start-up; a run that did not still gets a working one.
    if (!engine.resources().HasTemplate(MANAGER_OBJECT_PATH)) RegisterViewTemplates(engine);
    engine::GameObject* instance = engine.resources().Instantiate(MANAGER_OBJECT_PATH);
    ManagerObject* object = instance ? instance->GetComponent<ManagerObject>() : nullptr;
    if (!object) {
        engine::Log::Error("The ManagerObject template has no ManagerObject; using a bare one");
        if (!instance) instance = &engine.world().CreateObject(MANAGER_OBJECT_PATH);
        object = &instance->AddComponent<ManagerObject>();
    }
    instance->SetName(MANAGER_OBJECT_PATH);
    s.object = object;
}

bool Manager::HasStarted() {
    return S().started;
}

Manager::Request Manager::Load(const std::string& sceneName, std::any data) {
    Start();
    ManagerState& s = S();
    if (IsLoading()) {
        // Once the fade-out has ended a second Load would restart it over a scene already on
        // its way; it is refused then too.
        engine::Log::Warning(FADING_WARNING);
        return nullptr;
    }
    if (!CheckRegistered(sceneName)) return nullptr;
    auto request = std::make_shared<Data>(Data{std::move(data), {}, {}, {}});
    s.m_MainRequest = request;
    s.m_MainSceneName = sceneName;
    Obj().FadeOutScene();
    return request;
}

Manager::Request Manager::Add(const std::string& sceneName, std::any data, Callback onShown,
                              Callback onHidden) {
    Start();
    if (!CheckRegistered(sceneName)) return nullptr;
    auto request =
        std::make_shared<Data>(Data{std::move(data), std::move(onShown), std::move(onHidden), {}});
    // Opened now, the popup would land on the screen that is going, or open over a screen not
    // yet shown: it waits for the new main screen instead.
    if (IsLoading()) {
        S().m_WaitingAdds.push_back({sceneName, request});
        return request;
    }
    Obj().ShieldOn();
    RequestScene(sceneName, engine::LoadSceneMode::Additive, request);
    return request;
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
    Start();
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
    const ManagerState& s = S();
    const ManagerObject* object = s.object.get();
    return (object && object->Active()) || s.m_LoadingActive;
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

ManagerObject* Manager::Object() {
    return S().object.get();
}

render::Color Manager::ShieldColor() {
    return S().shieldColor;
}
void Manager::SetShieldColor(render::Color color) {
    Start();
    S().shieldColor = color;
}
float Manager::SceneFadeDuration() {
    return S().sceneFadeDuration;
}
void Manager::SetSceneFadeDuration(float seconds) {
    Start();
    S().sceneFadeDuration = seconds;
}
float Manager::SceneAnimationDuration() {
    return S().sceneAnimationDuration;
}
void Manager::SetSceneAnimationDuration(float seconds) {
    Start();
    S().sceneAnimationDuration = seconds;
}

void Manager::OnShown(Controller& controller) {
    ManagerState& s = S();
    if (controller.FullScreen && s.m_ControllerStack.size() > 1)
        ActivatePreviousController(controller, false);
    controller.OnShown();
    // A copy: the callback may open or close screens.
    if (Callback onShown = controller.Data ? controller.Data->onShown : nullptr) onShown();
    Obj().ShieldOff();
}

void Manager::OnHidden(Controller& controller) {
    ManagerState& s = S();
    controller.OnHidden();
    if (Callback onHidden = controller.Data ? controller.Data->onHidden : nullptr) onHidden();
    Unload();
    if (!s.m_ControllerStack.empty())
        if (Controller* top = s.m_ControllerStack.back().controller.get()) top->OnReFocus();
    Obj().ShieldOff();
}

void Manager::OnFadedIn() {
    ManagerState& s = S();
    if (Controller* main = s.m_MainController.get()) main->OnShown();
    // In request order; the new screen's OnShown may itself have started another Load.
    auto waiting = std::move(s.m_WaitingAdds);
    s.m_WaitingAdds.clear();
    for (WaitingAdd& add : waiting) {
        if (IsLoading()) {
            s.m_WaitingAdds.push_back(std::move(add));
            continue;
        }
        Obj().ShieldOn();
        RequestScene(add.sceneName, engine::LoadSceneMode::Additive, std::move(add.request));
    }
}

void Manager::OnFadedOut() {
    ManagerState& s = S();
    if (Controller* main = s.m_MainController.get()) main->OnHidden();
    RequestScene(s.m_MainSceneName, engine::LoadSceneMode::Single, std::move(s.m_MainRequest));
    s.m_MainRequest = nullptr;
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
    Record request = TakeRequest(scene);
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
    if (!request) request = std::make_shared<Data>();
    request->scene = scene;
    s.m_ControllerStack.push_back({controller, scene});
    controller->Data = request;
    controller->AttachAnimation();

    controller->SetupCanvas(stackCount() - 1);
    controller->CreateShield();
    controller->OnActive(request->data);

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

void Manager::EndRun() {
    ManagerState& s = S();
    if (s.started && engine::Engine::HasCurrent())
        engine::Engine::Current().scenes().sceneLoaded.Remove(s.sceneLoadedHandler);
    s = ManagerState{};
}

std::vector<std::string> Manager::StackSceneNames() {
    std::vector<std::string> names;
    for (const StackEntry& entry : S().m_ControllerStack) names.push_back(entry.scene.name);
    return names;
}
