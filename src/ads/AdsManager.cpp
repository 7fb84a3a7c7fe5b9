/*
 * Serves the game's requests for adverts by passing them on to the ad networks found in Resources.
 * Instance() finds or creates the one manager, whose Awake loads a helper for each configured
 * network. The request operations turn away what they can refuse at once, then hand a routine to
 * StartMediation, which takes the caller's delegate with it. Showing an interstitial or a rewarded
 * interstitial uses the helper held in currentAdsHelper or currentRewardInterAdsHelper, so one
 * must have been chosen before the show call. The hooks and event handlers are shared by the whole
 * run and dropped in EndRun.
 */
#include "ads/AdsManager.h"

#include "ads/SingleInstance.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "view/Manager.h"

namespace {

using Network = CustomMediation::AD_NETWORK;

}  // namespace

const char* ToString(RewardResult::Type type) {
    switch (type) {
        case RewardResult::Type::LoadFailed:
            return "LoadFailed";
        case RewardResult::Type::Finished:
            return "Finished";
        case RewardResult::Type::Canceled:
            return "Canceled";
        case RewardResult::Type::Loading:
            return "Loading";
    }
    // Reached only by a value outside the four cases, which then reads as a failure.
    return "LoadFailed";
}

void AdsManager::BuildTemplate(engine::GameObject& root) {
    root.AddComponent<AdsManager>();
}

// A reference may still point at an object already marked destroyed, so both are tested before the
// live manager is reused. The built-in template is registered only when the name is free, which
// leaves a template registered earlier in charge.
AdsManager& AdsManager::Instance() {
    if (AdsManager* live = instance.get(); live && !live->isDestroyed()) return *live;
    engine::Resources& resources = engine::Engine::Current().resources();
    if (!resources.HasTemplate(RESOURCE_NAME))
        resources.RegisterTemplate(RESOURCE_NAME, BuildTemplate);
    engine::GameObject* object = resources.Instantiate(RESOURCE_NAME);
    AdsManager* manager = object ? object->GetComponent<AdsManager>() : nullptr;
    // Two failures meet here: no object at all, or an object without the component. The second
    // keeps its object and gains a manager; only the first makes a new object. The caller can
    // therefore rely on getting a reference.
    if (!manager) {
        engine::Log::Error("The AdsManager resource has no AdsManager; using a bare one");
        if (!object) object = &engine::Engine::Current().world().CreateObject(RESOURCE_NAME);
        manager = &object->AddComponent<AdsManager>();
    }
    return *manager;
}

void AdsManager::Awake() {
    // A second manager stops here, so it neither replaces the loading hook nor instantiates the
    // networks again.
    if (!ClaimSingleInstance(instance, *this)) return;
    onToggleLoading = [](bool active) { Manager::LoadingAnimation(active); };
    LoadHelpers();
}

void AdsManager::OnDestroy() {
    // A duplicate being destroyed must not wipe the state of the manager that holds the instance.
    if (instance.get() == this) EndRun();
}

// Puts shared settings back to their starting values, so that handlers and hooks from one run are
// not called in the next.
void AdsManager::EndRun() {
    instance = nullptr;
    TIME_BETWEEN_ADS = 18;
    onAdLoadFailed.Clear();
    showErrorMessage.Clear();
    onToggleLoading = nullptr;
    configPlacementHideAds = nullptr;
    configPlacementAdsNetworkPriority = nullptr;
}

// Row order matters: it becomes the default priority. With templates for AdMob and Velmar only,
// the priority ends up as GoogleAdmob, Velmar. Each row names the member its helper is stored in,
// so the loop needs no case per network.
void AdsManager::LoadHelpers() {
    struct Source {
        const char* resource;
        Network network;
        HelperRef AdsManager::*field;
    };
    const Source sources[] = {{ADMOB_RESOURCE, Network::GoogleAdmob, &AdsManager::_adMobHelper},
                              {FAN_RESOURCE, Network::FAN, &AdsManager::_FANHelper},
                              {VELMAR_RESOURCE, Network::Velmar, &AdsManager::_velmarAdsHelper}};
    engine::Resources& resources = engine::Engine::Current().resources();
    for (const Source& source : sources) {
        // A network that is not configured is an ordinary set-up, not a fault: mediation goes on
        // with the others.
        if (!resources.HasTemplate(source.resource)) {
            engine::Log::Info(std::string(source.resource) +
                              " not found in Resources; mediation goes on without it");
            continue;
        }
        HelperRef helper;
        // Takes the first component that implements the network interface. The cast goes sideways
        // from the component to an unrelated base, hence dynamic_cast, and the reference is built
        // from both pointers.
        if (engine::GameObject* object = resources.Instantiate(source.resource))
            for (const auto& component : object->components())
                if (auto* network = dynamic_cast<IAdsNetworkHelper*>(component.get())) {
                    helper = HelperRef(component.get(), network);
                    break;
                }
        // Also covers a template that produced no object, since the helper stays empty then too.
        if (!helper) {
            engine::Log::Warning(std::string(source.resource) + " in Resources is no ad network");
            continue;
        }
        this->*source.field = helper;
        // Both default lists grow together, so an index means the same network in each.
        defaultAdsNetworkHelpers.push_back(helper);
        defaultAdsNetworkPriority.push_back(source.network);
    }
}

void AdsManager::Update() {
    // A sum of frame times, not a wall clock: it stands still while DeltaTime is zero.
    time += engine::Time::DeltaTime();
}

// --- Lookups ------------------------------------------------------------------------------

bool AdsManager::HasEnoughTimeBetweenInterstitial() const {
    // The limit itself counts as enough: with a gap of 18 and a last mark at 40, this turns true
    // at 58. The mark is set when an interstitial, rewarded interstitial or app-open advert is
    // requested, not when it appears.
    return TIME_BETWEEN_ADS <= time - timeLastShowInterstitial;
}

bool AdsManager::HasNoInternet() {
    return device::InternetReachability() == device::NetworkReachability::NotReachable;
}

bool AdsManager::IsAdsHiddenRemoteConfig(AdPlacement::Type placement) const {
    // With no hook installed, nothing counts as hidden.
    return configPlacementHideAds && configPlacementHideAds(placement);
}

bool AdsManager::DoNotShowAds(AdPlacement::Type placement) const {
    return HasNoInternet() || IsAdsHiddenRemoteConfig(placement);
}

std::vector<Network> AdsManager::GetAdsNetworkPriority(AdPlacement::Type placement) const {
    // The hook may have no order for this placement; the default priority applies then.
    if (configPlacementAdsNetworkPriority)
        if (auto order = configPlacementAdsNetworkPriority(placement)) return *order;
    return defaultAdsNetworkPriority;
}

// Can return an empty reference, after logging it, so callers must test the result. Network::None
// always ends that way.
AdsManager::HelperRef AdsManager::GetAdsNetworkHelper(Network network) const {
    HelperRef helper;
    switch (network) {
        case Network::GoogleAdmob:
            helper = _adMobHelper;
            break;
        case Network::FAN:
            helper = _FANHelper;
            break;
        case Network::Velmar:
            helper = _velmarAdsHelper;
            break;
        case Network::None:
            break;
    }
    if (!helper)
        engine::Log::Error("Reference to ads Helper of " + CustomMediation::NameOf(network) +
                           " is null");
    return helper;
}

void AdsManager::AddNetworkHelper(Network /*network*/, HelperRef helper) {
    // Duplicates are not filtered. This is the list HideBanner walks, separate from the defaults
    // LoadHelpers fills.
    adsNetworkHelpers.push_back(helper);
}

// --- Static facades -------------------------------------------------------------------------

void AdsManager::ToggleLoading(bool active) {
    if (onToggleLoading) {
        onToggleLoading(active);
        return;
    }
    engine::Log::Warning(std::string("Loading overlay should be toggled ") +
                         (active ? "True" : "False") +
                         ". Assign a function to this Action or use Tavro library");
}

void AdsManager::LogError(const std::string& msg, const std::string& placementType) {
    if (onAdLoadFailed.HasHandlers()) onAdLoadFailed.Raise(msg, placementType);
}

void AdsManager::ShowError(const RewardResult& msg, const std::string& placementType) {
    if (showErrorMessage.HasHandlers()) showErrorMessage.Raise(msg, placementType);
}

// --- Entry operations ----------------------------------------------------------------------

void AdsManager::ShowBanner(AdPlacement::Type placement, BoolDelegate onAdLoaded) {
    ShowBanner(placement, BannerTransform::defaultValue, std::move(onAdLoaded));
}

void AdsManager::ShowBanner(AdPlacement::Type placement,
                            std::optional<BannerTransform> bannerTransform,
                            BoolDelegate onAdLoaded) {
    if (currentShowingBanner) {
        engine::Log::Info("AdsManager: A banner is already being shown");
        return;
    }
    if (DoNotShowAds(placement)) {
        if (onAdLoaded) onAdLoaded(false);
        return;
    }
    // The request carries the number current at its start. If it starts with 4 and HideBanner
    // raises the count to 5, the two no longer match.
    StartMediation(CoShowBanner(placement, bannerTransform.value_or(BannerTransform::defaultValue),
                                std::move(onAdLoaded), m_bannerRequest));
}

void AdsManager::HideBanner() {
    for (const HelperRef& helper : adsNetworkHelpers)
        if (helper) helper->HideBanner();
    // Clearing this lets the next ShowBanner past its already-shown check.
    currentShowingBanner.reset();
    currentShowingBannerTransform = BannerTransform::defaultValue;
    // A banner request still waiting for its network must not record a banner afterwards.
    ++m_bannerRequest;
}

void AdsManager::RequestInterstitialNoShow(AdPlacement::Type placement,
                                           InterstitialDelegate onAdLoaded, bool showLoading) {
    // Both refusals come before the overlay is switched on, so a refused request never leaves it
    // showing.
    if (DoNotShowAds(placement)) {
        if (onAdLoaded) onAdLoaded(false);
        return;
    }
    if (isLoadingInterstitial) {
        engine::Log::Warning("Previous interstitial request is still loading");
        if (onAdLoaded) onAdLoaded(false);
        return;
    }
    if (showLoading) ToggleLoading(true);
    timeLastShowInterstitial = time;
    StartMediation(CoRequestInterstitialNoShow(placement, std::move(onAdLoaded), showLoading));
}

void AdsManager::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    if (!currentAdsHelper) {
        engine::Log::Error("currentAdsHelper is null due to all ads failed to load");
        if (onAdClosed) onAdClosed(false);
        return;
    }
    // A copy, so the call keeps its helper even if currentAdsHelper changes meanwhile.
    HelperRef helper = currentAdsHelper;
    // The delegate is not moved into the call because it is still needed here to report false when
    // CallNetwork fails.
    if (!CallNetwork([&] { helper->ShowInterstitial(placement, onAdClosed); }) && onAdClosed)
        onAdClosed(false);
}

void AdsManager::Reward(AdPlacement::Type placement, RewardDelegate onFinish) {
    // Fetched before the overlay is toggled, because a manager's Awake is what installs the
    // loading hook.
    AdsManager& manager = Instance();
    ToggleLoading(true);
    manager.StartMediation(manager.CoReward(placement, std::move(onFinish)));
}

void AdsManager::Reward(BoolDelegate onFinish, AdPlacement::Type placement) {
    Reward(placement, [onFinish = std::move(onFinish)](const RewardResult& result) {
        // Only Finished counts as success; Canceled, Loading and LoadFailed all become false.
        if (onFinish) onFinish(result.type == RewardResult::Type::Finished);
    });
}

void AdsManager::RequestInterstitialRewardedNoShow(AdPlacement::Type placement,
                                                   RewardDelegate onAdLoaded, bool showLoading) {
    // Only the remote setting is tested here, not the connection, so an offline request still goes
    // on to mediation.
    if (IsAdsHiddenRemoteConfig(placement)) {
        if (onAdLoaded) onAdLoaded({RewardResult::Type::LoadFailed, "This Ads has been disabled"});
        return;
    }
    if (showLoading) ToggleLoading(true);
    timeLastShowInterstitial = time;
    StartMediation(
        CoRequestInterstitialRewardedNoShow(placement, std::move(onAdLoaded), showLoading));
}

void AdsManager::ShowInterstitialRewarded(AdPlacement::Type placement, RewardDelegate onAdClosed) {
    if (!currentRewardInterAdsHelper) {
        engine::Log::Error("currentRewardInterAdsHelper is null due to all ads failed to load");
        if (onAdClosed) onAdClosed({RewardResult::Type::LoadFailed, ""});
        return;
    }
    HelperRef helper = currentRewardInterAdsHelper;
    // Filled by CallNetwork and passed on as the message of the failed result.
    std::string error;
    if (!CallNetwork([&] { helper->ShowInterstitialRewarded(placement, onAdClosed); }, &error) &&
        onAdClosed)
        onAdClosed({RewardResult::Type::LoadFailed, error});
}

void AdsManager::RequestAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                  bool showLoading) {
    if (DoNotShowAds(placement)) {
        if (onAdLoaded) onAdLoaded(false);
        return;
    }
    if (isLoadingAppOpenAd) {
        engine::Log::Warning("Previous app open ad request is still loading");
        if (onAdLoaded) onAdLoaded(false);
        return;
    }
    if (showLoading) ToggleLoading(true);
    // Shares the interstitials' mark, so an app-open request also restarts the gap that
    // HasEnoughTimeBetweenInterstitial measures.
    timeLastShowInterstitial = time;
    StartMediation(CoRequestAppOpenAd(placement, std::move(onAdLoaded), showLoading));
}

void AdsManager::ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    // Tested again at show time, as the connection or the remote setting may have changed since
    // the request.
    if (DoNotShowAds(placement)) {
        if (onAdClosed) onAdClosed(false);
        return;
    }
    // Always AdMob, whatever the priority lists say. A missing helper is logged by the lookup as
    // well as below.
    HelperRef helper = GetAdsNetworkHelper(Network::GoogleAdmob);
    if (!helper) {
        engine::Log::Error("Show Open Ad failed. No Admob Helper.");
        if (onAdClosed) onAdClosed(false);
        return;
    }
    if (!CallNetwork([&] { helper->ShowAppOpenAd(placement, onAdClosed); }) && onAdClosed)
        onAdClosed(false);
}
