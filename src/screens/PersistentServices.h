#pragma once
// The single objects every screen relies on, kept across scene loads: the analytics facade, the
// notification-focus watcher, the remote configuration with the advert placement table, and the
// ads manager with its network helper (which starts the ad SDK). The first screen's scene holds
// them; a run that opens another scene first (a developer screen, a driver) makes them itself.
// The ones already there are left as they are.
namespace engine {
class Engine;
}

void CreatePersistentServices(engine::Engine& engine);
