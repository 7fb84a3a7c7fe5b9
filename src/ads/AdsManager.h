#pragma once
// The one way into adverts. A caller names a placement; the manager decides whether it may be
// served (network reachable, not hidden by the remote configuration), tries the ad networks in
// the placement's order (the remote configuration's, else the networks found at creation),
// waits for each one's answer and reports one outcome through the callback. It keeps the
// interstitial pacing clock, remembers the banner on screen, shows the loading overlay around
// blocking requests and raises two events on rewarded failures.
//
// Main thread only: the routines poll the networks' answers in real time, so a request ends
// whatever the game's time scale, and the networks answer on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/BannerTransform.h"
#include "ads/CustomMediation.h"
#include "ads/IAdsNetworkHelper.h"
#include "ads/RewardResult.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class AdsManager : public engine::Component {
public:
    using InterstitialDelegate = IAdsNetworkHelper::InterstitialDelegate;
    using BoolDelegate = std::function<void(bool reward)>;
    using ConfigPlacementHideAds = std::function<bool(AdPlacement::Type)>;
    // Null (no list) leaves the manager's default order in force.
    using ConfigPlacementAdsNetworkPriority =
        std::function<std::optional<std::vector<CustomMediation::AD_NETWORK>>(AdPlacement::Type)>;
    using HandleOnAdLoadFailed = engine::Event<const std::string&, const std::string&>;
    using HandleOnShowErrorMessage = engine::Event<const RewardResult&, const std::string&>;

    static constexpr const char* RESOURCE_NAME = "AdsManager";
    static constexpr const char* ADMOB_RESOURCE = "AdmobManager";
    static constexpr const char* FAN_RESOURCE = "FacebookAudienceNetworkHelper";
    static constexpr const char* VELMAR_RESOURCE = "VelmarAdsHelper";
    static constexpr float INTERSTITIAL_POLL_SECONDS = 0.05f;
    static constexpr float BANNER_POLL_SECONDS = 0.3f;
    static constexpr float REWARD_POLL_SECONDS = 0.3f;
    static constexpr float NEVER_SHOWN = -9999;

    static inline engine::Ref<AdsManager> instance;
    // Minimum seconds of game time between interstitial requests; the start-up screen sets it
    // from the remote key "time_between_inter_ads".
    static inline float TIME_BETWEEN_ADS = 18;
    static inline HandleOnAdLoadFailed onAdLoadFailed;
    static inline HandleOnShowErrorMessage showErrorMessage;
    static inline std::function<void(bool)> onToggleLoading;
    // Empty until the remote configuration is set up; the last one set is the one used.
    static inline ConfigPlacementHideAds configPlacementHideAds;
    static inline ConfigPlacementAdsNetworkPriority configPlacementAdsNetworkPriority;

    // A network's helper; null while the network has none.
    class HelperRef {
    public:
        HelperRef() = default;
        // A component that is the helper.
        template <class T>
        HelperRef(T* helper) : m_owner(helper), m_helper(helper) {}
        HelperRef(engine::Component* owner, IAdsNetworkHelper* helper)
            : m_owner(owner), m_helper(helper) {}
        IAdsNetworkHelper* get() const { return m_owner ? m_helper : nullptr; }
        IAdsNetworkHelper* operator->() const { return get(); }
        explicit operator bool() const { return get() != nullptr; }

    private:
        engine::Ref<engine::Component> m_owner;
        IAdsNetworkHelper* m_helper = nullptr;
    };

    HelperRef _adMobHelper, _FANHelper, _velmarAdsHelper;
    // In the order AdMob, Meta Audience Network, the third network; absent ones left out.
    std::vector<HelperRef> defaultAdsNetworkHelpers;
    std::vector<HelperRef>& adsNetworkHelpers = defaultAdsNetworkHelpers;
    std::vector<CustomMediation::AD_NETWORK> defaultAdsNetworkPriority;
    HelperRef currentAdsHelper;
    HelperRef currentRewardInterAdsHelper;
    bool isLoadingInterstitial = false;
    bool isLoadingAppOpenAd = false;
    float time = 0;  // game seconds since creation
    float timeLastShowInterstitial = NEVER_SHOWN;
    std::optional<AdPlacement::Type> currentShowingBanner;
    BannerTransform currentShowingBannerTransform;

    // The live manager, made from the resource "AdsManager" when there is none.
    static AdsManager& Instance();

    void ShowBanner(AdPlacement::Type placement, BoolDelegate onAdLoaded);
    // A missing transform means the default.
    void ShowBanner(AdPlacement::Type placement, std::optional<BannerTransform> bannerTransform,
                    BoolDelegate onAdLoaded);
    void HideBanner();
    bool IsShowingBanner() const { return currentShowingBanner.has_value(); }
    std::optional<AdPlacement::Type> CurrentShowingBanner() const { return currentShowingBanner; }
    const BannerTransform& CurrentShowingBannerTransform() const {
        return currentShowingBannerTransform;
    }

    void RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                   bool showLoading);
    void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed);

    static void Reward(AdPlacement::Type placement, RewardDelegate onFinish);
    static void Reward(BoolDelegate onFinish, AdPlacement::Type placement);

    void RequestInterstitialRewardedNoShow(AdPlacement::Type placement, RewardDelegate onAdLoaded,
                                           bool showLoading);
    void ShowInterstitialRewarded(AdPlacement::Type placement, RewardDelegate onAdClosed);

    void RequestAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                          bool showLoading);
    void ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed);

    bool HasEnoughTimeBetweenInterstitial() const;
    bool DoNotShowAds(AdPlacement::Type placement) const;
    bool IsAdsHiddenRemoteConfig(AdPlacement::Type placement) const;
    std::vector<CustomMediation::AD_NETWORK> GetAdsNetworkPriority(
        AdPlacement::Type placement) const;
    HelperRef GetAdsNetworkHelper(CustomMediation::AD_NETWORK network) const;
    void AddNetworkHelper(CustomMediation::AD_NETWORK network, HelperRef helper);

    static void ToggleLoading(bool active);
    static void LogError(const std::string& msg, const std::string& placementType);
    static void ShowError(const RewardResult& msg, const std::string& placementType);
    static bool HasNoInternet();

    // Forgets the run's static state (pacing setting, events, lookups, overlay switch); the
    // live manager does this when it goes.
    static void EndRun();
    // What the "AdsManager" resource holds.
    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadHelpers();
    void StartMediation(engine::Routine routine);
    // Calls a network. An exception from it (a placement without a unit id, say) is logged and
    // counts as that network failing, so the request still ends; `error` gets its text.
    static bool CallNetwork(const std::function<void()>& call, std::string* error = nullptr);
    engine::Routine CoShowBanner(AdPlacement::Type placement, BannerTransform transform,
                                 BoolDelegate onAdLoaded, int bannerRequest);
    engine::Routine CoRequestInterstitialNoShow(AdPlacement::Type placement,
                                                InterstitialDelegate onAdLoaded, bool showLoading);
    engine::Routine CoReward(AdPlacement::Type placement, RewardDelegate onFinish);
    engine::Routine CoRequestInterstitialRewardedNoShow(AdPlacement::Type placement,
                                                        RewardDelegate onAdLoaded,
                                                        bool showLoading);
    engine::Routine CoRequestAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                       bool showLoading);

    int m_bannerRequest = 0;  // counts HideBanner calls
};
