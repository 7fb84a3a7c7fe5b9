#pragma once
// The AdMob network helper: serves the ads manager's requests through the mobile ads SDK. It
// owns at most one banner view, one interstitial, one rewarded interstitial and one app-open
// advert; rewarded adverts come from the preload queue (CacheAdmobAd). Every SDK callback is
// handed to the main thread before it touches the helper's state or calls back into the ads
// manager. Its own time-outs (12 s of game time, or of real time when the game's clock runs
// slower) end every load that the network leaves unanswered: banner, interstitial, the
// rewarded wait, rewarded interstitial and app-open. Each request and outcome is journalled
// (AdsJournal.h). The per-placement notifications feed analytics.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdMobConst.h"
#include "ads/CustomMediation.h"
#include "ads/IAdsNetworkHelper.h"
#include "ads/SelfTimeout.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/services/MobileAds.h"

class AdMobManager : public engine::Component, public IAdsNetworkHelper {
public:
    struct AdObject {
        AdPlacement::Type placementType;
    };

    using PlacementEvent = engine::Event<AdPlacement::Type>;
    using PlacementErrorEvent = engine::Event<AdPlacement::Type, const services::AdError&>;
    using PlacementPaidEvent = engine::Event<AdPlacement::Type, const services::AdValue&>;
    using PlacementRewardEvent = engine::Event<AdPlacement::Type, const services::AdReward&>;

    static constexpr float REWARD_LOOKUP_SECONDS = 0.1f;

    static inline float TIMEOUT_LOADAD = 12;
    static inline float TIMEOUT_LOADREWARDAD = 12;
    // Copied from the object's settings when the helper is made.
    static inline std::string bannerId, interstitialId, videoId, appId;

    static AdMobManager* instance() { return s_instance.get(); }

    // Settings of the helper's object: its unit ids (also the mapping GetAdmobID answers with
    // from its creation on) and the application id.
    CustomMediation::AdmobUnitIds unitIds = CustomMediation::UnitIds();
    std::string applicationId = AdMobConst::ADMOB_APP_ID;

    // Puts the action on the main-thread queue; callable from any thread.
    static void QueueMainThreadExecution(std::function<void()> action);

    void ShowBanner(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded) override;
    void ShowBanner(AdPlacement::Type placementType, const BannerTransform& bannerTransform,
                    InterstitialDelegate onAdLoaded) override;
    void HideBanner() override;
    void ShowInterstitial(AdPlacement::Type placementType,
                          InterstitialDelegate onAdClosed) override;
    void RequestInterstitialNoShow(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded,
                                   bool showLoading) override;
    void RequestInterstitialRewardedNoShow(AdPlacement::Type placementType,
                                           RewardDelegate onAdLoaded) override;
    void ShowInterstitialRewarded(AdPlacement::Type placementType,
                                  RewardDelegate onAdClosed) override;
    void Reward(AdPlacement::Type placementType, RewardDelegate onFinish) override;
    void RequestAppOpenAd(AdPlacement::Type placementType,
                          InterstitialDelegate onAdLoaded) override;
    void ShowAppOpenAd(AdPlacement::Type placementType, InterstitialDelegate onAdClosed) override;

    // State, read by tests and the developer screens.
    std::shared_ptr<services::BannerView> bannerView;
    services::AdSize currentBannerSize = services::AdSize::Banner();
    bool isShowBanner = false;
    std::shared_ptr<services::InterstitialAd> interstitial;
    bool lastInterstitialRequestIsFailed = false;
    AdObject loadingInterstitialAdObj{}, currentInterstitialAdObj{};
    bool showingAds = false;
    std::shared_ptr<services::RewardedInterstitialAd> rewardedInterstitialAd;
    std::shared_ptr<services::AppOpenAd> appOpenAd;

    // Notifications, each with the placement concerned.
    PlacementEvent onInterstitialLoaded;
    PlacementErrorEvent onInterstitialFailedToLoad;  // the show fallback's load failed
    PlacementEvent onInterstitialOpening;
    PlacementEvent onInterstitialClosed;
    PlacementErrorEvent onInterstitialFailedToShow;
    PlacementEvent onInterstitialImpression;
    PlacementPaidEvent onInterstitialPaidEvent;
    PlacementEvent onRewardAdLoaded;
    PlacementErrorEvent onRewardAdFailedToLoad;
    PlacementErrorEvent onRewardAdFailedToShow;
    PlacementEvent onRewardAdDidRecordImpression;
    PlacementEvent onRewardAdOpening;
    PlacementPaidEvent onRewardAdPaidEvent;
    PlacementEvent onRewardAdClosed;
    PlacementRewardEvent onRewardAdUserEarnReward;

    // What the "AdmobManager" resource holds.
    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AdMobManager> s_instance;

    // The unit id, or (journalled as a failed request) the argument error.
    static std::string UnitId(services::AdKind kind, AdPlacement::Type placement);

    void AnswerBanner(bool loaded);
    void OnBannerLoaded(const std::shared_ptr<services::BannerView>& view);
    void OnBannerFailed(const std::shared_ptr<services::BannerView>& view,
                        const services::AdError& error);

    void LoadInterstitial(const std::string& unitId, bool fallback);
    void OnInterstitialLoaded(const std::shared_ptr<services::InterstitialAd>& ad);
    void OnInterstitialFailed(const std::shared_ptr<services::InterstitialAd>& ad,
                              const services::AdError& error);
    void OnFallbackLoaded(const std::shared_ptr<services::InterstitialAd>& ad);
    void OnFallbackFailed(const std::shared_ptr<services::InterstitialAd>& ad,
                          const services::AdError& error);
    void OnInterstitialTimedOut();
    void SubscribeInterstitial(const std::shared_ptr<services::InterstitialAd>& ad);
    void ShowLoadedInterstitial();
    void CloseInterstitial(bool shown, const services::AdError* error);

    engine::Routine CoWaitCachedRewardedAdLoad(AdPlacement::Type placement,
                                               RewardDelegate onFinish);
    void ShowRewardedAd(AdPlacement::Type placement, std::shared_ptr<services::RewardedAd> ad,
                        RewardDelegate onFinish);

    void OnRewardedInterstitialLoaded(AdPlacement::Type placement,
                                      const std::shared_ptr<services::RewardedInterstitialAd>& ad);
    void FinishRewardedInterstitial(const RewardResult& result);

    void OnAppOpenLoaded(AdPlacement::Type placement,
                         const std::shared_ptr<services::AppOpenAd>& ad);
    void CloseAppOpenAd(bool shown);

    // Runs `onExpired` on the main thread once `seconds` have run out (SelfTimeout).
    engine::RoutineHandle StartTimeout(float seconds, std::function<void()> onExpired);

    std::string m_bannerUnitId;
    AdPlacement::Type m_bannerPlacement;
    services::AdScreenPosition m_bannerPosition = services::AdScreenPosition::Bottom;
    InterstitialDelegate bannerLoadedDelegate;
    // Requests answered by the banner's first load (or failure): a request for a view that is
    // still loading waits for it rather than being told it has loaded.
    std::vector<InterstitialDelegate> m_bannerWaiting;
    engine::RoutineHandle m_bannerTimeout;

    InterstitialDelegate interstitialLoadedDelegate;
    InterstitialDelegate interstitialFinishDelegate;
    engine::RoutineHandle coTimeoutLoad;
    engine::RoutineHandle m_fallbackTimeout;
    bool m_interstitialIsFallback = false;
    bool m_interstitialFailureHandled = false;

    RewardDelegate adsInterstitialRewardedCallback;
    AdPlacement::Type m_rewardedInterstitialPlacement;
    InterstitialDelegate onAppOpenAdClosed;
    AdPlacement::Type m_appOpenPlacement = AdPlacement::App_Open_Ad;
};
