#pragma once
// The developer screen "AdsGallery": a button for each kind of advert, asked for through the
// ads manager as the game's screens ask for it (the banner at the bottom and at the top, an
// interstitial, a rewarded advert, a rewarded interstitial, an app-open advert), and the
// outcome of each request. "AdsGalleryTour" opens the same screen and asks for one advert of
// each kind in turn by itself, printing one line per request
//   ads: KIND PLACEMENT: OUTCOME
// then "ads tour: N requests, M ended", and quits once every request has ended.
namespace engine {
class Engine;
}

inline constexpr const char* ADSGALLERY_SCENE_NAME = "AdsGallery";
inline constexpr const char* ADSGALLERY_TOUR_SCENE_NAME = "AdsGalleryTour";

void RegisterAdsGallery(engine::Engine& engine);
