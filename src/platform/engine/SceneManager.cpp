/*
 * Queues scene loads and unloads and carries them out in ProcessPending. A request checks its name
 * or handle at once, but the scene is built or torn down later, and the shared operation handed to
 * the caller completes then. Handles count up from 1, so 0 can mean no scene. World owns the
 * objects and keeps the active scene's handle, while the list of loaded scenes here is what
 * lookups search.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(const AsyncOperation&)> callback) {
    if (m_done)
        callback(*this);
    else
        m_callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete(Scene scene) {
    m_done = true;
    m_scene = std::move(scene);
    // The flag is set and the list moved out before any callback runs, so a callback that
    // registers another has it called at once instead of growing the list being walked.
    auto callbacks = std::move(m_callbacks);
    for (auto& cb : callbacks) cb(*this);
}

SceneManager::SceneManager(World& world) : m_world(world) {
    // The untitled scene the engine starts in, so objects made before any load have a home.
    Scene initial{m_nextHandle++, "", true};
    m_loaded.push_back(initial);
    m_world.SetActiveScene(initial.handle);
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    m_builders[name] = std::move(builder);
}

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : m_builders) names.push_back(name);
    return names;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    if (!m_builders.contains(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_requests.push_back({Request::Kind::Load, name, mode, 0, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(SceneHandle handle) {
    if (!GetScene(handle)) {
        Log::Error("Scene " + std::to_string(handle) + " couldn't be unloaded: it is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_requests.push_back({Request::Kind::Unload, {}, LoadSceneMode::Single, handle, op});
    return op;
}

void SceneManager::ProcessPending() {
    // Requests made while these run (say, from an Awake) wait for the next frame.
    auto requests = std::move(m_requests);
    m_requests.clear();
    for (const Request& r : requests) {
        if (r.kind == Request::Kind::Load)
            DoLoad(r);
        else
            DoUnload(r);
    }
}

void SceneManager::DoLoad(const Request& request) {
    if (request.mode == LoadSceneMode::Single) {
        // Walks a copy because UnloadNow erases from m_loaded. The untitled starting scene (handle
        // 1) is in it too, so a first load in single mode removes that scene and takes handle 2.
        auto loaded = m_loaded;
        for (const Scene& s : loaded) UnloadNow(s.handle);
    }
    Scene scene{m_nextHandle++, request.name, true};
    m_loaded.push_back(scene);
    // The new scene is already counted, so an additive load becomes active only when nothing else
    // was loaded.
    if (request.mode == LoadSceneMode::Single || m_loaded.size() == 1)
        m_world.SetActiveScene(scene.handle);

    m_world.SetCreationScene(scene.handle);
    m_world.BeginBuild();
    try {
        m_builders.at(request.name)(m_world);
    } catch (const std::exception& e) {
        // A builder that throws part way leaves a loaded scene with whatever it had made, and the
        // operation still completes.
        Log::Exception(e);
    }
    // Cleared before EndBuild, so objects created by an Awake go to the active scene, which after
    // an additive load may be a different one.
    m_world.SetCreationScene(0);
    m_world.EndBuild();  // Awake and OnEnable of the new objects

    request.operation->m_scene = scene;
    sceneLoaded.Raise(scene, request.mode);
    request.operation->Complete(scene);
}

void SceneManager::DoUnload(const Request& request) {
    // The scene can be gone by now, for instance when its unload was requested twice; the second
    // operation then completes with an empty scene, handle 0.
    auto scene = GetScene(request.handle);
    if (!scene) {
        request.operation->Complete({});
        return;
    }
    UnloadNow(request.handle);
    if (m_world.activeScene() == request.handle && !m_loaded.empty())
        m_world.SetActiveScene(m_loaded.front().handle);
    request.operation->Complete(*scene);
}

void SceneManager::UnloadNow(SceneHandle handle) {
    auto it = std::find_if(m_loaded.begin(), m_loaded.end(),
                           [&](const Scene& s) { return s.handle == handle; });
    if (it == m_loaded.end()) return;
    Scene scene = *it;
    // Only roots are passed on, since World::Destroy marks the whole subtree below them.
    for (GameObject* object : m_world.ObjectsInScene(handle))
        if (!object->transform().parent()) m_world.Destroy(*object);
    m_world.SweepDestroyed();
    std::erase_if(m_loaded, [&](const Scene& s) { return s.handle == handle; });
    scene.isLoaded = false;
    sceneUnloaded.Raise(scene);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Transform* root = object.transform().root();
    // The whole hierarchy moves, from its root down. The target handle is never in m_loaded, so a
    // single load does not visit it.
    m_world.MoveToScene(root->gameObject(), DONT_DESTROY_ON_LOAD_SCENE);
}

Scene SceneManager::GetActiveScene() const {
    return GetScene(m_world.activeScene()).value_or(Scene{});
}

bool SceneManager::SetActiveScene(SceneHandle handle) {
    if (!GetScene(handle)) return false;
    m_world.SetActiveScene(handle);
    return true;
}

std::optional<Scene> SceneManager::GetSceneByName(const std::string& name) const {
    for (const Scene& s : m_loaded)
        if (s.name == name) return s;
    return std::nullopt;
}

std::optional<Scene> SceneManager::GetScene(SceneHandle handle) const {
    for (const Scene& s : m_loaded)
        if (s.handle == handle) return s;
    return std::nullopt;
}

}  // namespace engine
