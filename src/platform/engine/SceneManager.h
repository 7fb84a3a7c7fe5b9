#pragma once
// Scenes by name. A scene is built by a registered builder function that creates its objects and
// wires their fields. Loads complete on a later frame, in the frame's scene step:
//   single:   every object outside the survivors' scene is destroyed, then the scene is built
//   additive: the scene is built beside the loaded ones
// After the build its components are awake and enabled, then `sceneLoaded` is raised, and only
// then (in the start step of the same frame) do they start.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

inline constexpr SceneHandle DONT_DESTROY_ON_LOAD_SCENE = -1;

struct Scene {
    SceneHandle handle = 0;
    std::string name;
    bool isLoaded = false;
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

// Progress of a scene load or unload; done once the scene step has carried it out.
class AsyncOperation {
public:
    bool isDone() const { return m_done; }
    // The scene, from the moment it is built: a scene-loaded handler can already tell which
    // request the scene answers.
    Scene scene() const { return m_scene; }
    // Called on completion (at once if already complete).
    void OnCompleted(std::function<void(const AsyncOperation&)> callback);

private:
    friend class SceneManager;
    void Complete(Scene scene);
    bool m_done = false;
    Scene m_scene;
    std::vector<std::function<void(const AsyncOperation&)>> m_callbacks;
};

using SceneBuilder = std::function<void(World&)>;

class SceneManager {
public:
    explicit SceneManager(World& world);

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return m_builders.contains(name); }
    // Every registered name, sorted.
    std::vector<std::string> RegisteredNames() const;

    // Null (with an error log) when no scene of that name is registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(SceneHandle handle);

    // Keeps a root object (and its children) alive across single loads.
    void DontDestroyOnLoad(GameObject& object);

    Scene GetActiveScene() const;
    bool SetActiveScene(SceneHandle handle);
    std::optional<Scene> GetSceneByName(const std::string& name) const;
    std::optional<Scene> GetScene(SceneHandle handle) const;
    std::vector<Scene> LoadedScenes() const { return m_loaded; }

    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;

    // The frame's scene step: carries out what was requested before it began.
    void ProcessPending();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        SceneHandle handle = 0;
        std::shared_ptr<AsyncOperation> operation;
    };
    void DoLoad(const Request& request);
    void DoUnload(const Request& request);
    void UnloadNow(SceneHandle handle);

    World& m_world;
    std::map<std::string, SceneBuilder> m_builders;
    std::vector<Scene> m_loaded;
    std::vector<Request> m_requests;
    SceneHandle m_nextHandle = 1;
};

}  // namespace engine
