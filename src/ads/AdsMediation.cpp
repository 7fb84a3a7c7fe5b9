// The ads manager's mediation routines: each tries the placement's networks in order, waits in
// real time for each network's answer and stops by its kind's rule.
#include <memory>

#include "ads/AdsManager.h"
#include "platform/engine/Log.h"

namespace {

using Network = CustomMediation::AD_NETWORK;
using Type = RewardResult::Type;

// One network's answer, shared by the routine and the callback handed to the helper. Each attempt
// makes a fresh one on the heap, so a callback that comes late writes into its own Answer and not
// into a finished routine or the next network's result.
template <class Outcome>
struct Answer {
    bool done = false;
    Outcome outcome{};
};

// Frames until the network has answered or has gone (then its answer will never come),
// checking at once and then once per poll interval of real time.
engine::Routine AwaitAnswer(std::function<bool()> answered, float pollSeconds) {
    while (!answered()) co_await engine::WaitForSecondsRealtime(pollSeconds);
}

}  // namespace

// Runs the call before returning, which is why the lambdas passed in may capture by reference.
// True means only that the call returned; the advert's result comes through the callback. A
// std::exception is logged and becomes false, with its text in `error` if given, so one network's
// failure does not end the loop. Other thrown types pass through.
bool AdsManager::CallNetwork(const std::function<void()>& call, std::string* error) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        if (error) *error = e.what();
        return false;
    }
}

void AdsManager::StartMediation(engine::Routine routine) {
    StartRoutine(std::move(routine));
}

engine::Routine AdsManager::CoRequestInterstitialNoShow(AdPlacement::Type placement,
                                                        InterstitialDelegate onAdLoaded,
                                                        bool showLoading) {
    // Stays set across every network tried and is cleared only after onAdLoaded has run, so the
    // handler still sees it true.
    isLoadingInterstitial = true;
    bool outcome = false;
    for (Network network : GetAdsNetworkPriority(placement)) {
        HelperRef helper = GetAdsNetworkHelper(network);
        if (!helper) continue;
        auto answer = std::make_shared<Answer<bool>>();
        auto callback = [answer](bool isSuccess) {
            answer->done = true;
            answer->outcome = isSuccess;
        };
        // A call that threw may never answer, so the attempt is marked done with its outcome still
        // false. The first check in AwaitAnswer then passes without a wait and the loop moves on.
        if (!CallNetwork(
                [&] { helper->RequestInterstitialNoShow(placement, callback, showLoading); }))
            answer->done = true;
        auto answered = [answer, helper] { return answer->done || !helper; };
        co_await AwaitAnswer(answered, INTERSTITIAL_POLL_SECONDS);
        // Still false when the helper went away unanswered, so that counts as a failure and the
        // next network is tried.
        outcome = answer->outcome;
        if (outcome) {
            currentAdsHelper = helper;
            break;
        }
    }
    if (onAdLoaded) onAdLoaded(outcome);
    isLoadingInterstitial = false;
    if (showLoading) ToggleLoading(false);
}

// Unlike the interstitial routine, this one reports per network: if the first fails and the second
// loads, onAdLoaded gets false and then true. A false is therefore not final while networks
// remain.
engine::Routine AdsManager::CoShowBanner(AdPlacement::Type placement, BannerTransform transform,
                                         BoolDelegate onAdLoaded, int bannerRequest) {
    bool asked = false;
    for (Network network : GetAdsNetworkPriority(placement)) {
        HelperRef helper = GetAdsNetworkHelper(network);
        if (!helper) continue;
        asked = true;
        auto answer = std::make_shared<Answer<bool>>();
        // Every answer reaches the caller at once, the later ones of a reloading banner too.
        auto callback = [answer, onAdLoaded](bool isSuccess) {
            answer->done = true;
            answer->outcome = isSuccess;
            if (onAdLoaded) onAdLoaded(isSuccess);
        };
        if (!CallNetwork([&] { helper->ShowBanner(placement, transform, callback); }))
            callback(false);
        auto answered = [answer, helper] { return answer->done || !helper; };
        co_await AwaitAnswer(answered, BANNER_POLL_SECONDS);
        if (answer->outcome) {
            // Only the request whose number is still current may record what is showing. Request 3
            // loading when m_bannerRequest is already 4 leaves both fields alone, but still ends
            // the loop.
            if (bannerRequest == m_bannerRequest) {
                currentShowingBanner = placement;
                currentShowingBannerTransform = transform;
            }
            break;
        }
    }
    // No network to ask would leave the caller without any answer.
    if (!asked && onAdLoaded) onAdLoaded(false);
}

engine::Routine AdsManager::CoReward(AdPlacement::Type placement, RewardDelegate onFinish) {
    // This value stands when no network has a helper: LoadFailed with an empty message.
    RewardResult result{Type::LoadFailed, ""};
    if (IsAdsHiddenRemoteConfig(placement)) {
        result = {Type::LoadFailed, "Disabled"};
    } else if (HasNoInternet()) {
        result = {Type::LoadFailed, "No Internet connection"};
    } else {
        for (Network network : GetAdsNetworkPriority(placement)) {
            HelperRef helper = GetAdsNetworkHelper(network);
            if (!helper) continue;
            auto answer = std::make_shared<Answer<RewardResult>>();
            auto callback = [answer](const RewardResult& outcome) {
                answer->done = true;
                answer->outcome = outcome;
            };
            std::string error;
            // The exception's text becomes a LoadFailed answer, so a throwing network is treated
            // like one that reported failure.
            if (!CallNetwork([&] { helper->Reward(placement, callback); }, &error))
                callback({Type::LoadFailed, error});
            auto answered = [answer, helper] { return answer->done || !helper; };
            co_await AwaitAnswer(answered, REWARD_POLL_SECONDS);
            result = answer->outcome;
            if (result.type == Type::Finished) {
                currentAdsHelper = helper;
                break;
            }
            // A cancel ends the search, so no further network is asked after it. LoadFailed and
            // Loading go on to the next network and the last answer wins: LoadFailed followed by
            // Loading ends as Loading, which is shown below but not logged.
            if (result.type == Type::Canceled) break;
        }
    }
    if (onFinish) onFinish(result);
    ToggleLoading(false);
    if (result.type == Type::LoadFailed) {
        LogError(result.message, placement.ToString());
        ShowError(result, placement.ToString());
    } else if (result.type == Type::Loading) {
        ShowError(result, placement.ToString());
    }
}

engine::Routine AdsManager::CoRequestInterstitialRewardedNoShow(AdPlacement::Type placement,
                                                                RewardDelegate onAdLoaded,
                                                                bool showLoading) {
    RewardResult result{Type::LoadFailed, ""};
    for (Network network : GetAdsNetworkPriority(placement)) {
        HelperRef helper = GetAdsNetworkHelper(network);
        if (!helper) continue;
        auto answer = std::make_shared<Answer<RewardResult>>();
        auto callback = [answer](const RewardResult& outcome) {
            answer->done = true;
            answer->outcome = outcome;
        };
        std::string error;
        if (!CallNetwork([&] { helper->RequestInterstitialRewardedNoShow(placement, callback); },
                         &error))
            callback({Type::LoadFailed, error});
        auto answered = [answer, helper] { return answer->done || !helper; };
        co_await AwaitAnswer(answered, INTERSTITIAL_POLL_SECONDS);
        result = answer->outcome;
        if (result.type == Type::Finished) {
            currentRewardInterAdsHelper = helper;
            break;
        }
        if (result.type == Type::Canceled) break;
    }
    // The overlay closes before the handler runs, whereas the plain interstitial and app-open
    // routines close it afterwards.
    if (showLoading) ToggleLoading(false);
    if (onAdLoaded) onAdLoaded(result);
}

engine::Routine AdsManager::CoRequestAppOpenAd(AdPlacement::Type placement,
                                               InterstitialDelegate onAdLoaded, bool showLoading) {
    isLoadingAppOpenAd = true;
    bool outcome = false;
    // App-open adverts come from AdMob only: no network order.
    if (HelperRef helper = GetAdsNetworkHelper(Network::GoogleAdmob)) {
        auto answer = std::make_shared<Answer<bool>>();
        auto callback = [answer](bool isSuccess) {
            answer->done = true;
            answer->outcome = isSuccess;
        };
        if (!CallNetwork([&] { helper->RequestAppOpenAd(placement, callback); }))
            answer->done = true;
        auto answered = [answer, helper] { return answer->done || !helper; };
        co_await AwaitAnswer(answered, INTERSTITIAL_POLL_SECONDS);
        outcome = answer->outcome;
    }
    // Also reached with false, and without any wait, when there is no AdMob helper.
    if (onAdLoaded) onAdLoaded(outcome);
    isLoadingAppOpenAd = false;
    if (showLoading) ToggleLoading(false);
}
