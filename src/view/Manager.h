#pragma once
// The screen stack. Every screen is a scene with one Controller on a root object; screens open
// and close only through this class:
//   Load(name, data)                     replaces every screen behind a full-screen fade
//   Add(name, data, onShown, onHidden)   stacks a screen (popup) over the current ones
//   Close()                              hides and unloads the top screen
// Each Load or Add makes one request that carries its argument and callbacks and, once the
// engine has built the scene, the scene itself: a screen always opens with its own argument,
// whatever arrives around it. An Add made while a Load runs waits until the new screen is
// shown and then opens over it. The persistent half (shield, fade, cameras, back key) is the
// ManagerObject, made from its template when the manager starts: at the first Load, Add or
// setting, never by asking. Main thread only.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/render/Color.h"

class Controller;
class ManagerObject;
class SceneAnimation;

class Manager {
public:
    using Callback = std::function<void()>;

    // One record per requested screen; the controller keeps it as its Data.
    struct Data {
        std::any data;  // empty: no argument
        Callback onShown;
        Callback onHidden;
        engine::Scene scene;  // filled in when the scene arrives
    };
    // What Load and Add return: their record, shared with the screen once it has arrived.
    // Null when the request was refused.
    using Request = std::shared_ptr<const Data>;

    static constexpr const char* MANAGER_OBJECT_PATH = "ManagerObject";
    static constexpr const char* FADING_WARNING =
        "Scene is fading in/out, this load will be ignored";
    // The loading screen's canvas order; the manager's own canvas lies above it.
    static constexpr int LOADING_SORTING_ORDER = 98;

    static Request Load(const std::string& sceneName, std::any data = {});
    static Request Add(const std::string& sceneName, std::any data = {}, Callback onShown = {},
                       Callback onHidden = {});
    static void Close();

    static const std::string& LoadingSceneName();
    // Stores the name and loads that scene additively, at once, as the loading screen.
    static void SetLoadingSceneName(const std::string& sceneName);
    // Nothing happens before the loading screen has arrived.
    static void LoadingAnimation(bool active);

    // The queries below never start the manager; before it has started they answer as an
    // empty stack with no shield and the default settings.
    static bool IsActiveShield();
    static Controller* TopController();
    static int stackCount();
    static Controller* MainController();
    static ManagerObject* Object();  // null before the manager has started

    static render::Color ShieldColor();
    static void SetShieldColor(render::Color color);
    static float SceneFadeDuration();
    static void SetSceneFadeDuration(float seconds);
    static float SceneAnimationDuration();
    static void SetSceneAnimationDuration(float seconds);

    // Starts the manager now if it has not started in this run: the frame rate, the
    // scene-loaded subscription and the manager object. Every request and setting does this.
    static void Start();
    static bool HasStarted();

    // The scene names of the stack, bottom first; empty before the manager has started.
    static std::vector<std::string> StackSceneNames();

private:
    // The framework's own reports and steps; screens never call them.
    friend class ManagerObject;
    friend class SceneAnimation;

    static void OnShown(Controller& controller);
    static void OnHidden(Controller& controller);
    static void OnFadedIn();
    static void OnFadedOut();
    static void ActivatePreviousController(bool active);
    static void ActivatePreviousController(Controller& controller, bool active);
    static void Unload();
    static void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    static Controller* GetController(const engine::Scene& scene);
    // Forgets the run: stack, requests, settings and the scene-loaded subscription. The
    // manager object does this when it goes away; the next request starts the manager afresh.
    static void EndRun();
};
