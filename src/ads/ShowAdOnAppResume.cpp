/*
 * Decides on each return to the game whether to show an app-open advert. The pause notes whether
 * an advert was on screen, and the following resume reads that note and then clears it. OnResume
 * takes the banner down before showing the advert, and OnOpenAdClose puts it back.
 */
#include "ads/ShowAdOnAppResume.h"

#include <algorithm>

#include "ads/AdMobManager.h"
#include "ads/AdsManager.h"
#include "ads/SingleInstance.h"

namespace {

bool AdvertOnScreen() {
    const AdMobManager* admob = AdMobManager::instance();
    return admob && admob->showingAds;
}

}  // namespace

void ShowAdOnAppResume::Awake() {
    ClaimSingleInstance(instance, *this);
}

void ShowAdOnAppResume::OnDestroy() {
    if (instance.get() != this) return;
    instance = nullptr;
    EndRun();
}

// Static values outlive the component, so without this a later run would inherit them.
void ShowAdOnAppResume::EndRun() {
    overrideShowAdOnResume = true;
    resumeCountWithoutAd = 0;
}

void ShowAdOnAppResume::OnApplicationPause(bool paused) {
    if (instance.get() != this) return;
    if (paused) {
        // Tapping an advert takes the player out of the game; coming back ends that advert's
        // visit, not a new one.
        m_pausedDuringAdvert = AdvertOnScreen();
        return;
    }
    OnResume();
    // Cleared only after OnResume, which still needs it.
    m_pausedDuringAdvert = false;
}

void ShowAdOnAppResume::OnResume() {
    if (!showAdOnResume || !overrideShowAdOnResume) return;
    // A count of 1 is used up here without an advert, so the next resume may show one.
    if (resumeCountWithoutAd > 0) {
        --resumeCountWithoutAd;
    } else if (!m_pausedDuringAdvert && !AdvertOnScreen()) {
        AdsManager& ads = AdsManager::Instance();
        // With no banner up now, one remembered from an earlier resume is kept for the close.
        if (auto banner = ads.CurrentShowingBanner()) {
            showingBanner = banner;
            showingBannerTransform =
                BannerTransform{ads.CurrentShowingBannerTransform().adPosition};
        }
        if (showingBanner) ads.HideBanner();
        engine::Ref<ShowAdOnAppResume> self(this);
        ads.ShowAppOpenAd(AdPlacement::App_Open_Ad, [self](bool isSuccess) {
            if (self) self->OnOpenAdClose(isSuccess);
        });
    }
    resumeCountWithoutAd = std::max<std::int32_t>(resumeCountWithoutAd, 0);
}

void ShowAdOnAppResume::OnOpenAdClose(bool /*isSuccess*/) {
    AdsManager& ads = AdsManager::Instance();
    ads.RequestAppOpenAd(AdPlacement::App_Open_Ad, nullptr, false);
    // Forgetting the banner after restoring it stops a later close from bringing it back again.
    if (showingBanner && showingBannerTransform) {
        ads.ShowBanner(*showingBanner, *showingBannerTransform, nullptr);
        showingBanner.reset();
        showingBannerTransform.reset();
    }
}
