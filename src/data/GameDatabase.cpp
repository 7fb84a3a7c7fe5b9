/*
 * Holds the one shared data service and the component instance that guards its lifetime, both in
 * file-level variables. Service() first makes sure an instance exists, then creates the service;
 * later calls return the same one. The instance's quit and destroy handlers release it, and a
 * Service() call after that creates a new one.
 */
#include "data/GameDatabase.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentInstance.h"

namespace {

engine::Ref<GameDatabase> g_instance;
std::unique_ptr<DataService> g_service;

void CloseService() {
    if (!g_service) return;
    g_service->CloseConnection();
    g_service.reset();
}

}  // namespace

GameDatabase* GameDatabase::Instance() {
    // An instance already marked destroyed counts as absent, so a replacement is built.
    if (GameDatabase* live = g_instance.get(); live && !live->isDestroyed()) return live;
    engine::Resources& resources = engine::Engine::Current().resources();
    // Registered only when absent: a template already known under this path is used as it is.
    if (!resources.HasTemplate(TEMPLATE_PATH))
        resources.RegisterTemplate(
            TEMPLATE_PATH, [](engine::GameObject& root) { root.AddComponent<GameDatabase>(); });
    // Awake runs when the template's build ends and makes the new one the instance.
    if (engine::GameObject* made = resources.Instantiate(TEMPLATE_PATH); made && !g_instance)
        engine::Log::Error(std::string("The template ") + TEMPLATE_PATH + " has no GameDatabase");
    return g_instance.get();
}

DataService& GameDatabase::Service() {
    if (!g_service) {
        // The instance closes the connection at quit, so it must exist while the service does.
        Instance();
        g_service = std::make_unique<DataService>(databaseName);
    }
    return *g_service;
}

std::unique_ptr<DataService> GameDatabase::GetDataServiceInEditMode() {
    if (!engine::Application::IsDevelopmentBuild()) {
        engine::Log::Error("GetDataServiceInEditMode is only available in development builds");
        return nullptr;
    }
    if (!engine::Engine::HasCurrent()) {
        engine::Log::Error("GetDataServiceInEditMode needs an engine for its preferences");
        return nullptr;
    }
    // Frames running means the game is being played, not edited.
    if (engine::Engine::Current().time().frameCount > 0)
        engine::Log::Error("Do not call this in play mode");
    // The caller owns this service; it is separate from g_service, so CloseService() never closes
    // it.
    return std::make_unique<DataService>(databaseName);
}

void GameDatabase::Awake() {
    engine::ClaimPersistentInstance(g_instance, *this);
}

void GameDatabase::OnApplicationQuit() {
    if (g_instance.get() == this) CloseService();
}

void GameDatabase::OnDestroy() {
    // A duplicate that lost the claim in Awake also ends up here; without this test its removal
    // would close the connection the keeper still serves.
    if (g_instance.get() != this) return;
    // Does nothing after a normal quit, when the service is already gone.
    CloseService();
    g_instance = nullptr;
}
