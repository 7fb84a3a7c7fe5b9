/*
 * Runs one routine from Start that waits for analytics, loads the requested screen, stacks the
 * overlay if one is named and destroys its own object.
 */
#include "app/StartupLoader.h"

#include <chrono>
#include <thread>

#include "analytics/FirebaseManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "view/Manager.h"

namespace app {

engine::Routine WaitForAnalytics() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!FirebaseManager::firebaseReady && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        co_await engine::NextFrame();
    }
}

void StartupLoader::Start() {
    StartRoutine(Run());
}

engine::Routine StartupLoader::Run() {
    co_await WaitForAnalytics();
    Manager::Load(sceneName, data);
    // Waits for the load and opens over the new screen.
    if (!overlaySceneName.empty()) Manager::Add(overlaySceneName);
    // Comes last because the scene name, data and overlay name read above are members of a
    // component on this object.
    gameObject().world().Destroy(gameObject());
}

}  // namespace app
