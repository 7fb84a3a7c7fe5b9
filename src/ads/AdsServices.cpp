#include "ads/AdsServices.h"

#include "ads/AdMobManager.h"
#include "ads/AdsGallery.h"
#include "ads/AdsManager.h"
#include "ads/FirebaseRemoteConfigHelper.h"
#include "ads/HandleAdsManagerMessage.h"
#include "ads/LoadingController.h"
#include "ads/RemoteConfigAdsPlacement.h"
#include "ads/RemoteConfigStartup.h"
#include "ads/ShowAdOnAppResume.h"
#include "platform/engine/Engine.h"

void RegisterAdsScenes(engine::Engine& engine) {
    engine.resources().RegisterTemplate(AdsManager::RESOURCE_NAME, AdsManager::BuildTemplate);
    engine.resources().RegisterTemplate(AdsManager::ADMOB_RESOURCE, AdMobManager::BuildTemplate);
    engine.scenes().Register(LoadingController::LOADING_SCENE_NAME, LoadingController::BuildScene);
    RegisterAdsGallery(engine);
}

void StartAdsServices(engine::Engine& engine) {
    // The placement table plugs its lookups into the ads manager once the remote values are in.
    if (!FirebaseRemoteConfigHelper::instance) CreateRemoteConfigServices(engine.world());
    AdsManager::Instance();
    // Advert events into analytics, rewarded failures to the player, app-open adverts on resume.
    if (!HandleAdsManagerMessage::instance)
        engine.world()
            .CreateObject("HandleAdsManagerMessage")
            .AddComponent<HandleAdsManagerMessage>();
    if (!ShowAdOnAppResume::instance)
        engine.world().CreateObject("ShowAdOnAppResume").AddComponent<ShowAdOnAppResume>();
}
