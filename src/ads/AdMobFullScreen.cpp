// The AdMob helper's rewarded, rewarded-interstitial and app-open flows.
#include <memory>

#include "ads/AdMobHandlers.h"
#include "ads/AdMobManager.h"
#include "ads/AdsJournal.h"
#include "ads/AdsManager.h"
#include "ads/CacheAdmobAd.h"
#include "ads/CustomLoadAdErrorClient.h"
#include "platform/engine/Log.h"

namespace {

using services::AdKind;
using Type = RewardResult::Type;

}  // namespace

// --- Rewarded ------------------------------------------------------------------------------

void AdMobManager::Reward(AdPlacement::Type placementType, RewardDelegate onFinish) {
    // Raises for a placement without a unit id, before anything waits.
    const std::string unitId = UnitId(AdKind::Rewarded, placementType);
    // Written after the unit id is found, so a placement that raises leaves no request in the
    // journal.
    AdsJournal::Record("request", AdKind::Rewarded, placementType, "", unitId);
    StartRoutine(CoWaitCachedRewardedAdLoad(placementType, std::move(onFinish)));
}

// Polls the cache until an advert is ready, then hands it and the callback to ShowRewardedAd. An
// exception from the cache or the time limit ends the wait with LoadFailed instead. The parameters
// are taken by value because the routine goes on after Reward has returned.
engine::Routine AdMobManager::CoWaitCachedRewardedAdLoad(AdPlacement::Type placement,
                                                         RewardDelegate onFinish) {
    // Each wait keeps its own limit, so a second request cannot take the first one's away.
    const SelfTimeout timeout(TIMEOUT_LOADREWARDAD);
    // Keeps the waiting message to one line per request, however many rounds the loop takes.
    bool waitingLogged = false;
    while (true) {
        std::shared_ptr<services::RewardedAd> ad;
        CacheAdmobAd::AdStatus status = CacheAdmobAd::AdStatus::Loading;
        try {
            // An exception here becomes the caller's answer and ends the routine, so it neither
            // escapes the coroutine nor leaves the request waiting for the time-out.
            status = CacheAdmobAd::GetReadyRewardAd(placement, ad);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            if (onFinish) onFinish({Type::LoadFailed, e.what()});
            co_return;
        }
        // Any other status, or a success without an advert, counts as not ready yet and leads to
        // another round.
        if (status == CacheAdmobAd::AdStatus::LoadSuccess && ad) {
            ShowRewardedAd(placement, std::move(ad), std::move(onFinish));
            co_return;
        }
        // Tested after the first lookup, so an advert that is already cached is shown whatever the
        // limit. The second test, after the wait, ends the loop without another lookup once the
        // limit has passed.
        if (timeout.Expired()) break;
        if (!waitingLogged) {
            engine::Log::Info("No ad of '" + placement.ToString() + "' is ready yet. Wating.");
            waitingLogged = true;
        }
        co_await engine::WaitForSecondsRealtime(REWARD_LOOKUP_SECONDS);
        if (timeout.Expired()) break;
    }
    AdsJournal::Record("timeout", AdKind::Rewarded, placement, "Rewarded Ad self timeout.");
    if (onFinish) onFinish({Type::LoadFailed, "Rewarded Ad self timeout."});
}

// Attaches the handlers before calling Show, so no event can come too early for them. The handlers
// share two objects: the outcome, which the reward event changes, and the answer, which the closed
// or failed event sends.
void AdMobManager::ShowRewardedAd(AdPlacement::Type placement,
                                  std::shared_ptr<services::RewardedAd> ad,
                                  RewardDelegate onFinish) {
    engine::Ref<AdMobManager> self(this);
    // The handlers are stored in the advert itself; a strong pointer captured there would make it
    // keep itself alive.
    std::weak_ptr<services::RewardedAd> weak = ad;
    // Closed without the reward it is a cancel; the earned event comes before the closed one.
    auto outcome = std::make_shared<RewardResult>(RewardResult{Type::Canceled, ""});
    auto finish = std::make_shared<AnswerOnce<RewardResult>>(std::move(onFinish));
    ad->OnUserEarnedReward.Add(OnMainThread<services::AdReward>(
        self, [outcome, placement](AdMobManager& helper, const services::AdReward& reward) {
            // Only notes the result; the caller hears nothing until the advert closes. Earned then
            // closed gives Finished, closed alone gives Canceled.
            outcome->type = Type::Finished;
            AdsJournal::Record("rewarded", AdKind::Rewarded, placement);
            helper.onRewardAdUserEarnReward.Raise(placement, reward);
        }));
    ad->OnAdClosed.Add(
        OnMainThread<>(self, [outcome, finish, placement, weak](AdMobManager& helper) {
            // Cleared before the answer goes out, so a callback that shows another advert does not
            // find the screen marked as busy.
            helper.showingAds = false;
            AdsJournal::Record("closed", AdKind::Rewarded, placement);
            (*finish)(*outcome);
            if (auto closed = weak.lock()) closed->Destroy();
            // Comes after the answer and the destruction of the used advert, and concerns the same
            // placement, so a later Reward can find one waiting.
            CacheAdmobAd::CheckAdQueueSizeAndPreload(placement);
            helper.onRewardAdClosed.Raise(placement);
        }));
    // The caller gets LoadFailed for a failed show as well; only the message tells it from a
    // failed load.
    ad->OnAdFailedToShow.Add(OnMainThread<services::AdError>(
        self, [finish, placement](AdMobManager& helper, const services::AdError& error) {
            helper.showingAds = false;
            AdsJournal::Record("show_failed", AdKind::Rewarded, placement, error.message);
            (*finish)({Type::LoadFailed, error.message});
        }));
    ad->OnAdOpening.Add(OnMainThread<>(self, [placement](AdMobManager&) {
        AdsJournal::Record("shown", AdKind::Rewarded, placement);
    }));
    // Set before Show rather than in the opening event, so ShowAppOpenAd refuses from this point
    // until the closed or failed handler clears it.
    showingAds = true;
    ad->Show();
}

// --- Rewarded interstitial -------------------------------------------------------------------

void AdMobManager::RequestInterstitialRewardedNoShow(AdPlacement::Type placementType,
                                                     RewardDelegate onAdLoaded) {
    const std::string unitId = UnitId(AdKind::RewardedInterstitial, placementType);
    AdsJournal::Record("request", AdKind::RewardedInterstitial, placementType, "", unitId);
    // There is one slot for all placements: an advert loaded for another placement also satisfies
    // this request, which is answered at once without a new load.
    if (rewardedInterstitialAd) {
        engine::Log::Info("Admob Reward Inter: An ads has already been loaded");
        AdsJournal::Record("loaded", AdKind::RewardedInterstitial, placementType, "already loaded",
                           unitId);
        if (onAdLoaded) onAdLoaded({Type::Finished, ""});
        return;
    }
    // Shared by the load callback and the time-out, which race to answer the same request.
    auto answer = std::make_shared<AnswerOnce<RewardResult>>(std::move(onAdLoaded));
    engine::Ref<AdMobManager> self(this);
    services::RewardedInterstitialAd::Load(
        unitId,
        [self, answer, placementType, unitId](std::shared_ptr<services::RewardedInterstitialAd> ad,
                                              std::optional<services::AdError> error) {
            // The result is handled on the main thread, as it touches the helper's fields.
            // Everything is captured by value because this function has returned by then, and self
            // is tested when the work runs, since the helper may have gone in between.
            QueueMainThreadExecution([self, answer, placementType, unitId, ad, error] {
                if (!self) return;
                if (error) {
                    // Recorded even after the time-out has answered, so a slow failure leaves both
                    // "timeout" and "load_failed" in the journal.
                    AdsJournal::Record("load_failed", AdKind::RewardedInterstitial, placementType,
                                       error->message, unitId);
                    (*answer)({Type::LoadFailed, error->message});
                    return;
                }
                // A late answer (after the time-out) still keeps the advert for next time.
                self->OnRewardedInterstitialLoaded(placementType, ad);
                (*answer)({Type::Finished, ""});
            });
        });
    // Gives up on waiting, not on the load itself, which may still deliver an advert for the slot.
    StartTimeout(TIMEOUT_LOADAD, [answer, placementType] {
        if (answer->answered()) return;
        AdsJournal::Record("timeout", AdKind::RewardedInterstitial, placementType,
                           CustomLoadAdErrorClient::SELF_TIMEOUT);
        (*answer)({Type::LoadFailed, CustomLoadAdErrorClient::SELF_TIMEOUT});
    });
}

// Puts the advert in the slot and attaches its handlers at load time. They read the placement from
// the helper when they run, because the advert may be shown for a different placement from the one
// that loaded it.
void AdMobManager::OnRewardedInterstitialLoaded(
    AdPlacement::Type placement, const std::shared_ptr<services::RewardedInterstitialAd>& ad) {
    // Two requests can both be loading, since only a held advert stops a new one. The first to
    // arrive keeps the slot, and the second caller is still told Finished because an advert is
    // available.
    if (rewardedInterstitialAd) {
        ad->Destroy();  // one is held already
        return;
    }
    AdsJournal::Record("loaded", AdKind::RewardedInterstitial, placement, "", ad->unitId());
    rewardedInterstitialAd = ad;
    engine::Ref<AdMobManager> self(this);
    // The caller and the log get the fixed text; the service's own message goes to the journal.
    ad->OnAdFailedToShow.Add(
        OnMainThread<services::AdError>(self, [](AdMobManager& helper, const services::AdError& e) {
            const std::string text = "Rewarded interstitial ad has failed to present.";
            engine::Log::Error(text);
            AdsJournal::Record("show_failed", AdKind::RewardedInterstitial,
                               helper.m_rewardedInterstitialPlacement, e.message);
            helper.FinishRewardedInterstitial({Type::LoadFailed, text});
        }));
    ad->OnAdClosed.Add(OnMainThread<>(self, [](AdMobManager& helper) {
        const std::string text = "Rewarded Interstitial Ads was dismissed";
        engine::Log::Info(text);
        AdsJournal::Record("closed", AdKind::RewardedInterstitial,
                           helper.m_rewardedInterstitialPlacement);
        // Has no effect on the caller after a reward: that has already answered Finished and
        // emptied the callback, so Canceled is delivered only when nothing was earned.
        helper.FinishRewardedInterstitial({Type::Canceled, text});
    }));
    ad->OnPaidEvent.Add(
        OnMainThread<services::AdValue>(self, [](AdMobManager&, const services::AdValue&) {
            engine::Log::Info("Rewarded interstitial ad has received a paid event.");
        }));
    ad->OnAdOpening.Add(OnMainThread<>(self, [](AdMobManager& helper) {
        AdsJournal::Record("shown", AdKind::RewardedInterstitial,
                           helper.m_rewardedInterstitialPlacement);
    }));
}

// Empties the field before calling, so a second event finds nothing to call, and a callback that
// starts another show can store its own without having it wiped afterwards.
void AdMobManager::FinishRewardedInterstitial(const RewardResult& result) {
    if (auto callback = std::exchange(adsInterstitialRewardedCallback, {})) callback(result);
}

void AdMobManager::ShowInterstitialRewarded(AdPlacement::Type placementType,
                                            RewardDelegate onAdClosed) {
    if (!rewardedInterstitialAd) {
        const std::string text =
            "Admob Rewarded Inter Ads: No loaded ads. An ads has to be loaded before being showed";
        engine::Log::Error(text);
        AdsJournal::Record("show_failed", AdKind::RewardedInterstitial, placementType, text);
        if (onAdClosed) onAdClosed({Type::LoadFailed, text});
        return;
    }
    // The callback and placement must be in place before Show, because the event handlers read
    // both from the helper.
    adsInterstitialRewardedCallback = std::move(onAdClosed);
    m_rewardedInterstitialPlacement = placementType;
    engine::Ref<AdMobManager> self(this);
    // Takes the advert out of the slot as it is shown, so a request made meanwhile loads a new one
    // instead of reporting this one as available.
    std::exchange(rewardedInterstitialAd, nullptr)->Show([self](const services::AdReward&) {
        QueueMainThreadExecution([self] {
            if (!self) return;
            engine::Log::Info("Rewarded Interstitial show userEarnedReward callback");
            AdsJournal::Record("rewarded", AdKind::RewardedInterstitial,
                               self->m_rewardedInterstitialPlacement);
            self->FinishRewardedInterstitial({Type::Finished, ""});
        });
    });
}

// --- App open ------------------------------------------------------------------------------

void AdMobManager::RequestAppOpenAd(AdPlacement::Type placementType,
                                    InterstitialDelegate onAdLoaded) {
    // Raises for App_Open_Ad, which has no unit id in the shipped settings.
    const std::string unitId = UnitId(AdKind::AppOpen, placementType);
    AdsJournal::Record("request", AdKind::AppOpen, placementType, "", unitId);
    auto answer = std::make_shared<AnswerOnce<bool>>(std::move(onAdLoaded));
    engine::Ref<AdMobManager> self(this);
    // The one failure path for both a load error and the time-out. Testing answered first means
    // the loser of that race leaves no journal entry, warning or second answer.
    auto fail = [answer, placementType, unitId](const services::AdError& error) {
        if (answer->answered()) return;
        engine::Log::Warning("Failed to load the ad. (reason: " + error.message + ")");
        // The time-out passes in an error of its own, which is how the two causes are told apart
        // here.
        AdsJournal::Record(
            CustomLoadAdErrorClient::IsSelfTimeout(error) ? "timeout" : "load_failed",
            AdKind::AppOpen, placementType, error.message, unitId);
        (*answer)(false);
        AdsManager::LogError("[" + unitId + "]load failed." + error.message, unitId);
    };
    services::AppOpenAd::Load(
        unitId, services::ScreenOrientation::Portrait,
        [self, answer, fail, placementType](std::shared_ptr<services::AppOpenAd> ad,
                                            std::optional<services::AdError> error) {
            // Moves to the main thread before touching the helper or answering, with the advert
            // and error copied in because the callback's own arguments do not last that long.
            QueueMainThreadExecution([self, answer, fail, placementType, ad, error] {
                if (!self) return;
                if (error) {
                    fail(*error);
                    return;
                }
                // A late answer (after the time-out) still keeps the advert for next time.
                self->OnAppOpenLoaded(placementType, ad);
                (*answer)(true);
            });
        });
    StartTimeout(TIMEOUT_LOADAD, [fail] { fail(CustomLoadAdErrorClient::SelfTimeout()); });
}

// The newest advert wins: one already held is destroyed and replaced, unlike the rewarded
// interstitial, where the first is kept.
void AdMobManager::OnAppOpenLoaded(AdPlacement::Type placement,
                                   const std::shared_ptr<services::AppOpenAd>& ad) {
    AdsJournal::Record("loaded", AdKind::AppOpen, placement, "", ad->unitId());
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd = ad;
    engine::Ref<AdMobManager> self(this);
    std::weak_ptr<services::AppOpenAd> weak = ad;
    // Tells whether the event comes from the advert now in the slot. If A was replaced by B, a
    // late closed event from A fails this test and leaves B and the stored callback alone.
    auto held = [weak](AdMobManager& helper) {
        auto live = weak.lock();
        // The null test matters when the slot is empty: an expired advert would otherwise compare
        // equal to it, null against null.
        return live && live == helper.appOpenAd;
    };
    ad->OnAdOpening.Add(OnMainThread<>(self, [held](AdMobManager& helper) {
        if (!held(helper)) return;
        // For this kind the flag is raised when the advert really opens, not when Show is called.
        helper.showingAds = true;
        AdsJournal::Record("shown", AdKind::AppOpen, helper.m_appOpenPlacement);
    }));
    ad->OnAdClosed.Add(OnMainThread<>(self, [held](AdMobManager& helper) {
        if (held(helper)) helper.CloseAppOpenAd(true);
    }));
    ad->OnAdFailedToShow.Add(OnMainThread<services::AdError>(
        self, [held](AdMobManager& helper, const services::AdError& error) {
            if (!held(helper)) return;
            engine::Log::Warning("Failed to present the ad (reason: " + error.message + ")");
            // Recorded here because CloseAppOpenAd writes an entry only for an advert that was
            // shown.
            AdsJournal::Record("show_failed", AdKind::AppOpen, helper.m_appOpenPlacement,
                               error.message);
            helper.CloseAppOpenAd(false);
        }));
    ad->OnPaidEvent.Add(
        OnMainThread<services::AdValue>(self, [](AdMobManager&, const services::AdValue& value) {
            engine::Log::Info("Received paid event. (currency: " + value.currencyCode +
                              ", value: " + std::to_string(value.value));
        }));
}

void AdMobManager::ShowAppOpenAd(AdPlacement::Type placementType, InterstitialDelegate onAdClosed) {
    onAppOpenAdClosed = std::move(onAdClosed);
    // A refusal because of another advert leaves the loaded one in its slot for a later call.
    if (appOpenAd && !showingAds) {
        // Stored before Show, since the handlers journal under this placement rather than the one
        // used for loading.
        m_appOpenPlacement = placementType;
        appOpenAd->Show();
        return;
    }
    AdsJournal::Record("show_failed", AdKind::AppOpen, placementType,
                       appOpenAd ? "another advert is on screen" : "no app open ad loaded");
    if (auto callback = std::exchange(onAppOpenAdClosed, {})) callback(false);
}

// The common end for a closed and a failed show. The slot and flag are cleared before the callback
// runs, so it can request or show another advert, and the empty slot makes later events from this
// one fail the held test.
void AdMobManager::CloseAppOpenAd(bool shown) {
    if (shown) AdsJournal::Record("closed", AdKind::AppOpen, m_appOpenPlacement);
    appOpenAd = nullptr;
    showingAds = false;
    if (auto callback = std::exchange(onAppOpenAdClosed, {})) callback(shown);
}
