/*
 * Turns the load and show calls of the advert classes into AdNetwork requests and the network's
 * answers into events. A full-screen advert moves through one atomic state, which the calling
 * thread and the network's worker change by compare-and-exchange, so a Destroy() between request
 * and answer wins and silences what follows. Banners keep separate atomic flags instead, because
 * they can be shown and hidden repeatedly. Requests refer to their advert weakly while loading and
 * strongly while showing.
 */
#include "platform/services/MobileAds.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/services/AdNetwork.h"

namespace services {
namespace {
constexpr int MIN_BANNER_DP = 50;
constexpr int MAX_BANNER_DP = 90;
constexpr double INITIALISE_SECONDS = 0.05;
}  // namespace

const char* ToString(AdValuePrecision precision) {
    switch (precision) {
        case AdValuePrecision::Unknown:
            return "Unknown";
        case AdValuePrecision::Estimated:
            return "Estimated";
        case AdValuePrecision::PublisherProvided:
            return "PublisherProvided";
        case AdValuePrecision::Precise:
            return "Precise";
    }
    // Reached only by a number cast to the enum that matches none of its enumerators.
    return "Unknown";
}

// The height follows the width and is then held between 50 dp and the cap. A width of 411 dp gives
// 64.2, so 64; on a screen 400 dp high the cap is 60 and the result is 60.
AdSize AdSize::AnchoredAdaptive(int widthDp) {
    // The lower bound of 1 keeps a screen that reports 0 dpi from causing a division by zero.
    const float dpPerPixel = 160.0f / std::max(1.0f, device::Screen::dpi());
    const int screenHeightDp =
        static_cast<int>(static_cast<float>(device::Screen::height()) * dpPerPixel);
    // The inner max keeps the cap at 50 or more even on a very low screen; std::clamp below is
    // undefined when its upper bound is less than its lower one.
    const int cap = std::min(MAX_BANNER_DP, std::max(MIN_BANNER_DP, screenHeightDp * 15 / 100));
    const int height =
        std::clamp(static_cast<int>(std::lround(widthDp * 50.0 / 320.0)), MIN_BANNER_DP, cap);
    return {widthDp, height};
}

AdSize AdSize::FullWidthAnchoredAdaptive() {
    const float dpPerPixel = 160.0f / std::max(1.0f, device::Screen::dpi());
    // Pixels become dp here: 1080 pixels at 420 dpi are 411 dp.
    return AnchoredAdaptive(
        static_cast<int>(std::lround(static_cast<float>(device::Screen::width()) * dpPerPixel)));
}

namespace MobileAds {

MobileAdsSettings& Settings() {
    static MobileAdsSettings settings;
    return settings;
}

void Initialize(std::function<void(const std::string& status)> done) {
    AdNetwork& network = AdNetwork::Instance();
    const std::string status =
        "Ready: quillora-local-ads (scenario " + network.scenario().name + ")";
    network.Deliver(
        [done = std::move(done), status] {
            if (done) done(status);
        },
        INITIALISE_SECONDS);
}

}  // namespace MobileAds

// Only an Idle advert starts a load; in any other state the call returns and the answer is dropped
// without being called.
void FullScreenAd::StartLoad(LoadAnswer answer) {
    State idle = State::Idle;
    if (!m_state.compare_exchange_strong(idle, State::Loading)) return;
    AdNetwork::Instance().Load(m_kind, [self = weak_from_this(),
                                        answer = std::move(answer)](std::optional<AdError> error) {
        auto ad = self.lock();
        if (!ad) return;
        State loading = State::Loading;
        // The state changes before the answer runs, so a handler already sees IsLoaded() as true.
        // An error goes back to Idle, which lets the same advert be loaded again.
        if (!ad->m_state.compare_exchange_strong(loading, error ? State::Idle : State::Loaded))
            return;  // destroyed meanwhile
        answer(error);
    });
}

void FullScreenAd::StartLoad() {
    StartLoad([self = weak_from_this()](std::optional<AdError> error) {
        auto ad = self.lock();
        if (!ad) return;
        if (error)
            ad->OnAdFailedToLoad.Raise(*error);
        else
            ad->OnAdLoaded.Raise();
    });
}

// Taking the state from Loaded to Shown lets one call win. Nothing leads back from Shown to Idle,
// even after a failed showing, so another showing needs a new advert.
void FullScreenAd::StartShow(std::function<void(const AdReward&)> onEarned) {
    AdNetwork& network = AdNetwork::Instance();
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    State loaded = State::Loaded;
    if (!m_state.compare_exchange_strong(loaded, State::Shown)) {
        // The refusal also goes through the network, so the caller gets it as an event and not
        // inside its own call.
        network.Deliver([self] {
            if (!self->isDestroyed())
                self->OnAdFailedToShow.Raise(
                    {AD_ERROR_NOT_READY, "The advert is not ready to be shown"});
        });
        return;
    }
    // Tested anew in each handler, since Destroy() may come between two events of one showing.
    auto live = [self] { return !self->isDestroyed(); };
    AdNetwork::ShowHandlers handlers;
    handlers.opened = [self, live] {
        if (live()) self->OnAdOpening.Raise();
    };
    handlers.impression = [self, live] {
        if (live()) self->OnAdDidRecordImpression.Raise();
    };
    handlers.paid = [self, live](const AdValue& value) {
        if (live()) self->OnPaidEvent.Raise(value);
    };
    handlers.earned = [self, live, onEarned](const AdReward& reward) {
        if (!live()) return;
        // The caller's own callback, empty by default, hears of the reward before the event's
        // subscribers do.
        if (onEarned) onEarned(reward);
        self->OnUserEarnedReward.Raise(reward);
    };
    handlers.closed = [self, live] {
        if (live()) self->OnAdClosed.Raise();
    };
    handlers.failed = [self, live](const AdError& error) {
        if (live()) self->OnAdFailedToShow.Raise(error);
    };
    network.Show(m_kind, m_unitId, std::move(handlers));
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    // The constructor is not public, so std::make_shared cannot reach it. The shared_ptr must own
    // the advert before a load or show, which rely on weak_from_this and shared_from_this.
    return std::shared_ptr<InterstitialAd>(
        new InterstitialAd(AdKind::Interstitial, std::move(unitId)));
}

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(AdKind::Rewarded, std::move(unitId)));
}

void RewardedInterstitialAd::Load(std::string unitId, LoadCallback callback) {
    std::shared_ptr<RewardedInterstitialAd> ad(
        new RewardedInterstitialAd(AdKind::RewardedInterstitial, std::move(unitId)));
    // The pending answer keeps the advert alive until it comes.
    ad->StartLoad([ad, callback = std::move(callback)](std::optional<AdError> error) {
        // The callback gets either the advert or the error, not both.
        if (callback) callback(error ? nullptr : ad, error);
    });
}

void AppOpenAd::Load(std::string unitId, ScreenOrientation /*orientation*/, LoadCallback callback) {
    std::shared_ptr<AppOpenAd> ad(new AppOpenAd(AdKind::AppOpen, std::move(unitId)));
    ad->StartLoad([ad, callback = std::move(callback)](std::optional<AdError> error) {
        if (callback) callback(error ? nullptr : ad, error);
    });
}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size,
                                               AdScreenPosition position) {
    std::shared_ptr<BannerView> banner(new BannerView(std::move(unitId), size, position));
    // The class has no enable_shared_from_this, so the banner keeps a weak reference to itself for
    // LoadAd to hand out; a strong one would keep it from ever being freed.
    banner->m_self = banner;
    AdNetwork::Instance().Track(banner);
    return banner;
}

void BannerView::LoadAd() {
    // The exchange comes last, so a destroyed or already loaded banner does not get marked as
    // loading.
    if (m_destroyed.load() || m_loaded.load() || m_loading.exchange(true)) return;
    AdNetwork::Instance().Load(AdKind::Banner, [weak = m_self](std::optional<AdError> error) {
        auto banner = weak.lock();
        if (!banner || banner->isDestroyed()) return;
        // Cleared on failure too, so LoadAd can be called again after an error.
        banner->m_loading.store(false);
        if (error) {
            banner->OnBannerAdLoadFailed.Raise(*error);
            return;
        }
        banner->m_loaded.store(true);
        banner->OnBannerAdLoaded.Raise();
    });
}

}  // namespace services
