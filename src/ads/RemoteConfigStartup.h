#pragma once
// Creates the remote-configuration helper and the placement table, each on its own object that
// survives scene loads. The helper fetches once analytics readiness is known; the placement
// table is built when that fetch completes.
namespace engine {
class World;
}

void CreateRemoteConfigServices(engine::World& world);
