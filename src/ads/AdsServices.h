#pragma once
// Start-up of the ads subsystem. The app registers its resources and screens, then makes its
// persistent objects before the first screen, as the start-up screen would find them.
namespace engine {
class Engine;
}

// The resources "AdsManager" and "AdmobManager", the loading overlay "Loading" and the
// developer screens "AdsGallery" and "AdsGalleryTour".
void RegisterAdsScenes(engine::Engine& engine);

// The remote-configuration helper and the placement table (unless they exist already), and the
// ads manager with its network helper, which starts the ad SDK; then the advert event reporter
// and the app-open advert on resume.
void StartAdsServices(engine::Engine& engine);
