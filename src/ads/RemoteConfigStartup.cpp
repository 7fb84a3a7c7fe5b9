#include "ads/RemoteConfigStartup.h"

#include "ads/FirebaseRemoteConfigHelper.h"
#include "ads/RemoteConfigAdsPlacement.h"
#include "platform/engine/World.h"

void CreateRemoteConfigServices(engine::World& world) {
    // The placement table first: the helper's defaults name the table's key.
    world.CreateObject("RemoteConfigAdsPlacement").AddComponent<RemoteConfigAdsPlacement>();
    world.CreateObject("FirebaseRemoteConfigHelper").AddComponent<FirebaseRemoteConfigHelper>();
}
