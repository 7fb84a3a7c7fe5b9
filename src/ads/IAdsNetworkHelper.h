#pragma once
// What the ads manager asks of an ad network. Every request calls its callback once, on the
// main thread; a banner's callback may come again each time the banner reloads.
#include <functional>

#include "ads/AdPlacement.h"
#include "ads/BannerTransform.h"
#include "ads/RewardResult.h"

class IAdsNetworkHelper {
public:
    // Load or close outcome.
    using InterstitialDelegate = std::function<void(bool isSuccess)>;

    virtual ~IAdsNetworkHelper() = default;

    virtual void ShowBanner(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded) = 0;
    // True once the banner loaded (or had loaded), false when it failed.
    virtual void ShowBanner(AdPlacement::Type placementType, const BannerTransform& bannerTransform,
                            InterstitialDelegate onAdLoaded) = 0;
    virtual void HideBanner() = 0;
    // True when the shown interstitial closed, false when none could be shown.
    virtual void ShowInterstitial(AdPlacement::Type placementType,
                                  InterstitialDelegate onAdClosed) = 0;
    virtual void RequestInterstitialNoShow(AdPlacement::Type placementType,
                                           InterstitialDelegate onAdLoaded, bool showLoading) = 0;
    // Finished when loaded (or already loaded), LoadFailed with the error text otherwise.
    virtual void RequestInterstitialRewardedNoShow(AdPlacement::Type placementType,
                                                   RewardDelegate onAdLoaded) = 0;
    // Finished, Canceled or LoadFailed.
    virtual void ShowInterstitialRewarded(AdPlacement::Type placementType,
                                          RewardDelegate onAdClosed) = 0;
    // Shows a rewarded advert: Finished, Canceled, LoadFailed or Loading.
    virtual void Reward(AdPlacement::Type placementType, RewardDelegate onFinish) = 0;
    virtual void RequestAppOpenAd(AdPlacement::Type placementType,
                                  InterstitialDelegate onAdLoaded) = 0;
    // True when closed after showing, false otherwise.
    virtual void ShowAppOpenAd(AdPlacement::Type placementType,
                               InterstitialDelegate onAdClosed) = 0;
};
