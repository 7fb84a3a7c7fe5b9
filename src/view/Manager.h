#pragma once
// The screen stack. Every screen is a scene with one Controller on a root object; screens open
// and close only through this class:
//   Load(name, data)                     replaces every screen behind a full-screen fade
//   Add(name, data, onShown, onHidden)   stacks a screen (popup) over the current ones
//   Close()                              hides and unloads the top screen
// Arguments wait in a first-in first-out queue until their scene arrives, so requests made in
// one frame pair up with the scenes in request order. The persistent half (shield, fade,
// cameras, back key) is the ManagerObject, made from its template on first use. Main thread
// only.
#include <any>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/render/Color.h"

class Controller;
class ManagerObject;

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

    static constexpr const char* MANAGER_OBJECT_PATH = "ManagerObject";
    static constexpr const char* FADING_WARNING =
        "Scene is fading in/out, this load will be ignored";
    // The loading screen's canvas order; the manager's own canvas lies above it.
    static constexpr int LOADING_SORTING_ORDER = 98;

    static void Load(const std::string& sceneName, std::any data = {});
    static void Add(const std::string& sceneName, std::any data = {}, Callback onShown = {},
                    Callback onHidden = {});
    static void Close();

    static const std::string& LoadingSceneName();
    // Stores the name and loads that scene additively, at once, as the loading screen.
    static void SetLoadingSceneName(const std::string& sceneName);
    // Nothing happens before the loading screen has arrived.
    static void LoadingAnimation(bool active);

    static bool IsActiveShield();
    static Controller* TopController();
    static int stackCount();
    static Controller* MainController();

    static render::Color ShieldColor();
    static void SetShieldColor(render::Color color);
    static float SceneFadeDuration();
    static void SetSceneFadeDuration(float seconds);
    static float SceneAnimationDuration();
    static void SetSceneAnimationDuration(float seconds);
    static ManagerObject* Object();

    // Reports from the animations and the fade.
    static void OnShown(Controller& controller);
    static void OnHidden(Controller& controller);
    static void OnFadedIn();
    static void OnFadedOut();

    static void ActivatePreviousController(bool active);
    static void ActivatePreviousController(Controller& controller, bool active);
    static void Unload();
    static void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    static Controller* GetController(const engine::Scene& scene);

    // The scene names of the stack, bottom first; empty before the manager has started (which
    // asking does not do).
    static std::vector<std::string> StackSceneNames();

    // Whether the manager has started in this run (it starts on first use of anything above).
    static bool HasStarted();
    // Forgets the run: stack, queue, settings and the scene-loaded subscription. The manager
    // object does this when it goes away; the next use starts the manager afresh.
    static void EndRun();
};
