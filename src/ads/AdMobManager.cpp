// The AdMob helper's creation, banner and interstitial flows; the rewarded kinds and app-open
// adverts are in AdMobFullScreen.cpp.
#include "ads/AdMobManager.h"

#include <atomic>
#include <stdexcept>

#include "ads/AdMobHandlers.h"
#include "ads/AdsJournal.h"
#include "ads/CacheAdmobAd.h"
#include "ads/CustomLoadAdErrorClient.h"
#include "ads/SingleInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using services::AdKind;

// Written on the main thread while the helper lives; read by the SDK's threads.
std::atomic<engine::MainThreadQueue*> g_queue{nullptr};

// Waits on the SelfTimeout, then runs `onExpired` once. The test before the first co_await lets a
// time-out that has already run out go straight to the callback. Stopping the routine while it
// waits is how a load that was answered in time cancels its time-out.
engine::Routine CoTimeout(float seconds, std::function<void()> onExpired) {
    const SelfTimeout timeout(seconds);
    auto expired = [timeout] { return timeout.Expired(); };
    if (!timeout.Expired()) co_await engine::WaitUntil(expired);
    if (onExpired) onExpired();
}

// Keeps the helper's own time-outs apart from the network's failures in the journal: a SelfTimeout
// error gives "timeout", any other error "load_failed".
const char* FailureEvent(const services::AdError& error) {
    return CustomLoadAdErrorClient::IsSelfTimeout(error) ? "timeout" : "load_failed";
}

void LogLoadFailed(const services::AdError& error) {
    engine::Log::Warning("ad load failed, message: " + error.message);
}

}  // namespace

void AdMobManager::BuildTemplate(engine::GameObject& root) {
    root.AddComponent<AdMobManager>();
}

// Without a helper there is no queue and the action is dropped without notice, so a caller must
// not rely on it having run.
void AdMobManager::QueueMainThreadExecution(std::function<void()> action) {
    // One load into a local: the pointer tested is the pointer used, even if OnDestroy stores null
    // in between on the main thread.
    if (engine::MainThreadQueue* queue = g_queue.load()) queue->Post(std::move(action));
}

void AdMobManager::Awake() {
    // An instance that fails the claim leaves here, before it can overwrite the static ids, the
    // unit-id mapping or the queue.
    if (!ClaimSingleInstance(s_instance, *this)) return;
    bannerId = unitIds.banner;
    interstitialId = unitIds.interstitial;
    videoId = unitIds.rewardSkip;
    appId = applicationId;
    CustomMediation::UnitIds() = unitIds;
    // Must be done before Start: the SDK's initialisation callback reaches the log through this
    // queue.
    g_queue.store(&engine::Engine::Current().mainThread());
}

void AdMobManager::Start() {
    if (instance() != this) return;
    services::MobileAds::Initialize([](const std::string& status) {
        // `status` is captured by value because the reference need not outlive the SDK's callback,
        // while the action runs later.
        QueueMainThreadExecution([status] { engine::Log::Info("Admob Init: " + status); });
    });
}

void AdMobManager::OnDestroy() {
    // Only the registered instance may tear down the shared state; a rejected duplicate would
    // otherwise cut the live helper off from its queue and empty the preload cache.
    if (s_instance.get() != this) return;
    // Cleared before the adverts are destroyed, so that events the SDK raises during or after
    // their destruction are dropped rather than posted for a helper that is going away.
    g_queue.store(nullptr);
    CacheAdmobAd::Clear();
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    if (appOpenAd) appOpenAd->Destroy();
}

// The banner and interstitial requests call this before they change anything, so a placement
// without a unit id throws out of them with the current advert, delegates and timers untouched.
std::string AdMobManager::UnitId(AdKind kind, AdPlacement::Type placement) {
    try {
        return CustomMediation::GetAdmobID(placement);
    } catch (const std::invalid_argument& e) {
        // The request is journalled here as well, since the caller's own "request" entry comes
        // after this call and is never reached; the failure thus still has a request to pair with.
        AdsJournal::Record("request", kind, placement);
        AdsJournal::Record("load_failed", kind, placement, e.what());
        throw;
    }
}

// The caller keeps the returned handle and passes it to StopRoutine when the load ends or another
// one replaces it.
engine::RoutineHandle AdMobManager::StartTimeout(float seconds, std::function<void()> onExpired) {
    return StartRoutine(CoTimeout(seconds, std::move(onExpired)));
}

// --- Banner -----------------------------------------------------------------------------------

void AdMobManager::ShowBanner(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded) {
    ShowBanner(placementType, BannerTransform::defaultValue, std::move(onAdLoaded));
}

void AdMobManager::ShowBanner(AdPlacement::Type placementType,
                              const BannerTransform& bannerTransform,
                              InterstitialDelegate onAdLoaded) {
    const std::string unitId = UnitId(AdKind::Banner, placementType);
    const services::AdSize size = services::AdSize::FullWidthAnchoredAdaptive();
    // Unset becomes Bottom; every other value is cast unchanged, so the numbering of AdPosition
    // has to stay in step with AdScreenPosition.
    const auto position = bannerTransform.adPosition == AdPosition::Unset
                              ? services::AdScreenPosition::Bottom
                              : static_cast<services::AdScreenPosition>(bannerTransform.adPosition);
    bannerLoadedDelegate = onAdLoaded;
    // Reuse needs the same unit id and the same size. The size is worked out afresh on each
    // request, so if the full-width measure has changed, a new view is made even for the same
    // unit.
    if (bannerView && m_bannerUnitId == unitId && currentBannerSize == size) {
        // The same banner again: it moves to the new position rather than staying put.
        bannerView->SetPosition(position);
        m_bannerPosition = position;
        if (bannerView->IsLoaded()) {
            if (onAdLoaded) onAdLoaded(true);
            bannerView->Show();
            AdsJournal::Record("shown", AdKind::Banner, placementType, "", unitId);
        } else {
            // The load already under way will answer this request through AnswerBanner, and the
            // time-out started with that load covers it too.
            m_bannerWaiting.push_back(onAdLoaded);
        }
        isShowBanner = true;
        return;
    }
    if (bannerView) bannerView->Destroy();
    // Whoever waited for the old view's first load hears that it failed.
    for (const InterstitialDelegate& waiting : std::exchange(m_bannerWaiting, {}))
        if (waiting) waiting(false);
    m_bannerUnitId = unitId;
    currentBannerSize = size;
    m_bannerPosition = position;
    auto view = services::BannerView::Create(unitId, size, position);
    bannerView = view;
    // Hidden until it has loaded and is wanted.
    view->Hide();
    engine::Ref<AdMobManager> self(this);
    // The view holds these handlers, so a shared_ptr captured in them would keep the view alive
    // through its own handlers. The weak one also turns events of a released view into nothing.
    std::weak_ptr<services::BannerView> weak = view;
    view->OnBannerAdLoaded.Add(OnMainThread<>(self, [weak](AdMobManager& helper) {
        if (auto loaded = weak.lock()) helper.OnBannerLoaded(loaded);
    }));
    view->OnBannerAdLoadFailed.Add(OnMainThread<services::AdError>(
        self, [weak](AdMobManager& helper, const services::AdError& error) {
            if (auto failed = weak.lock()) helper.OnBannerFailed(failed, error);
        }));
    // The waiting list, the placement and both handlers are in place before LoadAd, because the
    // load's outcome is reported through them.
    m_bannerWaiting = {onAdLoaded};
    m_bannerPlacement = placementType;
    AdsJournal::Record("request", AdKind::Banner, placementType, "", unitId);
    view->LoadAd();
    // The old timer belongs to the view just replaced; the new load gets its full time.
    StopRoutine(m_bannerTimeout);
    m_bannerTimeout = StartTimeout(TIMEOUT_LOADAD, [this, weak] {
        auto pending = weak.lock();
        // With TIMEOUT_LOADAD at 12, a view still unloaded after 12 seconds fails as "timeout". If
        // another view has taken its place but this one is still referenced somewhere,
        // OnBannerFailed ignores it.
        if (pending && !pending->IsLoaded())
            OnBannerFailed(pending, CustomLoadAdErrorClient::SelfTimeout());
    });
    isShowBanner = true;
}

// The first outcome goes to everyone waiting, later ones to the latest request only. If A and B
// both ask while one view loads, both hear the result; when that view reloads, the list is empty
// and B alone is told.
void AdMobManager::AnswerBanner(bool loaded) {
    if (!m_bannerWaiting.empty()) {
        // The list is emptied before the calls, so a callback that asks for a banner again fills a
        // new list instead of changing the one being walked.
        for (const InterstitialDelegate& callback : std::exchange(m_bannerWaiting, {}))
            if (callback) callback(loaded);
        return;
    }
    // Later reloads go to the last request.
    if (bannerLoadedDelegate) bannerLoadedDelegate(loaded);
}

void AdMobManager::OnBannerLoaded(const std::shared_ptr<services::BannerView>& view) {
    if (view != bannerView) return;  // a view replaced meanwhile
    StopRoutine(m_bannerTimeout);
    AdsJournal::Record("loaded", AdKind::Banner, m_bannerPlacement, "", view->unitId());
    // HideBanner may have been called during the load. The view then stays hidden, though the
    // requesters still hear that it loaded.
    if (isShowBanner) {
        view->Show();
        AdsJournal::Record("shown", AdKind::Banner, m_bannerPlacement, "", view->unitId());
    }
    AnswerBanner(true);
}

void AdMobManager::OnBannerFailed(const std::shared_ptr<services::BannerView>& view,
                                  const services::AdError& error) {
    // Also stops a second report for the same view: the first failure clears `bannerView`, so the
    // comparison no longer holds.
    if (view != bannerView) return;
    StopRoutine(m_bannerTimeout);
    LogLoadFailed(error);
    AdsJournal::Record(FailureEvent(error), AdKind::Banner, m_bannerPlacement, error.message,
                       view->unitId());
    view->Destroy();
    // Cleared before the answer, so that a callback which retries at once creates a new view
    // rather than finding the destroyed one.
    bannerView = nullptr;
    AnswerBanner(false);
}

void AdMobManager::HideBanner() {
    // Must be tested before Hide changes the visibility. "closed" is journalled just for a banner
    // that was loaded and visible, so hiding twice adds no second entry.
    if (bannerView && bannerView->isVisible() && bannerView->IsLoaded())
        AdsJournal::Record("closed", AdKind::Banner, m_bannerPlacement, "", bannerView->unitId());
    if (bannerView) bannerView->Hide();
    // The view and any load in progress are kept: OnBannerLoaded leaves the view hidden, and a
    // later ShowBanner with the same unit and size can use it again.
    isShowBanner = false;
}

// --- Interstitial ----------------------------------------------------------------------------

void AdMobManager::RequestInterstitialNoShow(AdPlacement::Type placementType,
                                             InterstitialDelegate onAdLoaded,
                                             bool /*showLoading*/) {
    const std::string unitId = UnitId(AdKind::Interstitial, placementType);
    // The load handlers take the placement from here. Showing has its own record,
    // currentInterstitialAdObj, because an advert loaded for one placement may be shown for
    // another.
    loadingInterstitialAdObj = {placementType};
    AdsJournal::Record("request", AdKind::Interstitial, placementType, "", unitId);
    // A request without a callback, such as a plain preload, leaves an earlier caller's callback
    // and its timer running.
    if (onAdLoaded) {
        // A caller still waiting would never hear otherwise.
        if (auto replaced = std::exchange(interstitialLoadedDelegate, {})) replaced(false);
        interstitialLoadedDelegate = onAdLoaded;
        StopRoutine(coTimeoutLoad);
        // Always, not only behind the loading overlay: a load the network never answers must
        // still end.
        coTimeoutLoad = StartTimeout(TIMEOUT_LOADAD, [this] { OnInterstitialTimedOut(); });
    }
    if (interstitial && interstitial->IsLoaded()) {
        // An advert already in hand takes the same path as a fresh load: journal, notification,
        // timer stopped, callback answered with true.
        OnInterstitialLoaded(interstitial);
        return;
    }
    if (interstitial) {
        engine::Log::Info("Previous Interstitial load is not finished");
        interstitial->Destroy();
    }
    LoadInterstitial(unitId, false);
    // Forgets an earlier failure, so a ShowInterstitial that comes while this load is pending
    // starts the fallback instead of answering false at once.
    lastInterstitialRequestIsFailed = false;
}

void AdMobManager::LoadInterstitial(const std::string& unitId, bool fallback) {
    auto ad = services::InterstitialAd::Create(unitId);
    interstitial = ad;
    // Both flags describe the load about to start and are set before LoadAd: the first picks the
    // handlers for its outcome, the second lets its failure be handled once.
    m_interstitialIsFallback = fallback;
    m_interstitialFailureHandled = false;
    SubscribeInterstitial(ad);
    ad->LoadAd();
}

void AdMobManager::SubscribeInterstitial(const std::shared_ptr<services::InterstitialAd>& ad) {
    engine::Ref<AdMobManager> self(this);
    std::weak_ptr<services::InterstitialAd> weak = ad;
    // Events of an interstitial that has since been replaced are not this helper's business.
    auto current = [weak](AdMobManager& helper) {
        auto live = weak.lock();
        // Yields null both for a released advert and for one that is no longer the helper's.
        // Otherwise the returned shared_ptr keeps the advert alive while the handler uses it.
        return live && live == helper.interstitial ? live : nullptr;
    };
    ad->OnAdLoaded.Add(OnMainThread<>(self, [current](AdMobManager& helper) {
        if (auto live = current(helper))
            helper.m_interstitialIsFallback ? helper.OnFallbackLoaded(live)
                                            : helper.OnInterstitialLoaded(live);
    }));
    ad->OnAdFailedToLoad.Add(OnMainThread<services::AdError>(
        self, [current](AdMobManager& helper, const services::AdError& error) {
            if (auto live = current(helper))
                helper.m_interstitialIsFallback ? helper.OnFallbackFailed(live, error)
                                                : helper.OnInterstitialFailed(live, error);
        }));
    ad->OnAdClosed.Add(OnMainThread<>(self, [current](AdMobManager& helper) {
        if (current(helper)) helper.CloseInterstitial(true, nullptr);
    }));
    ad->OnAdFailedToShow.Add(OnMainThread<services::AdError>(
        self, [current](AdMobManager& helper, const services::AdError& error) {
            if (current(helper)) helper.CloseInterstitial(false, &error);
        }));
    ad->OnAdOpening.Add(OnMainThread<>(self, [current](AdMobManager& helper) {
        if (!current(helper)) return;
        // The placement being shown, not the one loaded for: an advert requested for placement A
        // and shown at B is reported under B.
        const AdPlacement::Type placement = helper.currentInterstitialAdObj.placementType;
        AdsJournal::Record("shown", AdKind::Interstitial, placement);
        helper.onInterstitialOpening.Raise(placement);
    }));
    ad->OnAdDidRecordImpression.Add(OnMainThread<>(self, [current](AdMobManager& helper) {
        if (current(helper))
            helper.onInterstitialImpression.Raise(helper.currentInterstitialAdObj.placementType);
    }));
    ad->OnPaidEvent.Add(OnMainThread<services::AdValue>(
        self, [current](AdMobManager& helper, const services::AdValue& value) {
            if (current(helper))
                helper.onInterstitialPaidEvent.Raise(helper.currentInterstitialAdObj.placementType,
                                                     value);
        }));
}

void AdMobManager::OnInterstitialLoaded(const std::shared_ptr<services::InterstitialAd>& ad) {
    const AdPlacement::Type placement = loadingInterstitialAdObj.placementType;
    AdsJournal::Record("loaded", AdKind::Interstitial, placement, "", ad->unitId());
    onInterstitialLoaded.Raise(placement);
    StopRoutine(coTimeoutLoad);
    // Emptied before the call, so the callback can make a new request whose delegate is not wiped
    // afterwards. The same pattern is used for the finish delegate.
    if (auto callback = std::exchange(interstitialLoadedDelegate, {})) callback(true);
}

void AdMobManager::OnInterstitialFailed(const std::shared_ptr<services::InterstitialAd>& ad,
                                        const services::AdError& error) {
    // A time-out has run this path already: the network's late failure says nothing new. A
    // late success still counts (the loaded interstitial serves the next request).
    if (m_interstitialFailureHandled) return;
    m_interstitialFailureHandled = true;
    StopRoutine(coTimeoutLoad);
    // With no loaded advert, ShowInterstitial now answers false at once rather than loading the
    // default unit. An advert that loads late is still shown, as IsLoaded is tested first.
    lastInterstitialRequestIsFailed = true;
    LogLoadFailed(error);
    AdsJournal::Record(FailureEvent(error), AdKind::Interstitial,
                       loadingInterstitialAdObj.placementType, error.message, ad->unitId());
    if (auto callback = std::exchange(interstitialLoadedDelegate, {})) callback(false);
}

void AdMobManager::OnInterstitialTimedOut() {
    // Only an ordinary load still pending is failed here; a fallback has its own timer,
    // m_fallbackTimeout, and must not be ended by this one.
    if (interstitial && !m_interstitialIsFallback && !interstitial->IsLoaded()) {
        OnInterstitialFailed(interstitial, CustomLoadAdErrorClient::SelfTimeout());
        return;
    }
    // The show fallback took the interstitial's place: the request still hears its end.
    if (auto callback = std::exchange(interstitialLoadedDelegate, {})) {
        AdsJournal::Record("timeout", AdKind::Interstitial, loadingInterstitialAdObj.placementType,
                           CustomLoadAdErrorClient::SELF_TIMEOUT);
        callback(false);
    }
}

// Three outcomes: a loaded advert is shown; otherwise, if the last load did not fail, the default
// unit is loaded and shown on arrival; otherwise `onAdClosed` gets false straight away. The flag
// starts as false, so a show before any request takes the second way.
void AdMobManager::ShowInterstitial(AdPlacement::Type placementType,
                                    InterstitialDelegate onAdClosed) {
    currentInterstitialAdObj = {placementType};
    if (onAdClosed) interstitialFinishDelegate = onAdClosed;
    if (interstitial && interstitial->IsLoaded()) {
        ShowLoadedInterstitial();
        return;
    }
    if (!lastInterstitialRequestIsFailed) {
        // Nothing loaded and nothing failed: load the default unit and show it when it comes.
        if (interstitial) interstitial->Destroy();
        AdsJournal::Record("request", AdKind::Interstitial, placementType, "", interstitialId);
        LoadInterstitial(interstitialId, true);
        std::weak_ptr<services::InterstitialAd> weak = interstitial;
        StopRoutine(m_fallbackTimeout);
        m_fallbackTimeout = StartTimeout(TIMEOUT_LOADAD, [this, weak] {
            auto pending = weak.lock();
            // Acts only while this very advert is current, still a fallback and still not loaded;
            // a newer load or an advert that has arrived is left alone.
            if (pending && pending == interstitial && m_interstitialIsFallback &&
                !pending->IsLoaded())
                OnFallbackFailed(pending, CustomLoadAdErrorClient::SelfTimeout());
        });
        return;
    }
    AdsJournal::Record("show_failed", AdKind::Interstitial, placementType,
                       "the last interstitial load failed");
    if (auto callback = std::exchange(interstitialFinishDelegate, {})) callback(false);
}

void AdMobManager::OnFallbackLoaded(const std::shared_ptr<services::InterstitialAd>& ad) {
    StopRoutine(m_fallbackTimeout);
    // From here on it is an ordinary loaded interstitial.
    m_interstitialIsFallback = false;
    AdsJournal::Record("loaded", AdKind::Interstitial, currentInterstitialAdObj.placementType, "",
                       ad->unitId());
    // The fallback may have replaced a requested load whose caller is still waiting. That caller
    // is answered by this advert, and its timer is stopped so that it does not report a time-out
    // later.
    if (auto callback = std::exchange(interstitialLoadedDelegate, {})) {
        StopRoutine(coTimeoutLoad);
        callback(true);
    }
    ShowLoadedInterstitial();
}

void AdMobManager::OnFallbackFailed(const std::shared_ptr<services::InterstitialAd>& ad,
                                    const services::AdError& error) {
    StopRoutine(m_fallbackTimeout);
    m_interstitialIsFallback = false;
    // With the fallback flag cleared, a late network failure after the time-out is routed to
    // OnInterstitialFailed, which returns at once because of this flag; the failure is not
    // journalled twice.
    m_interstitialFailureHandled = true;
    AdsJournal::Record(FailureEvent(error), AdKind::Interstitial,
                       currentInterstitialAdObj.placementType, error.message, ad->unitId());
    onInterstitialFailedToLoad.Raise(loadingInterstitialAdObj.placementType, error);
    if (auto callback = std::exchange(interstitialFinishDelegate, {})) callback(false);
    lastInterstitialRequestIsFailed = true;
    LogLoadFailed(error);
}

// Needs `interstitial` to be set and loaded. `showingAds` stays true until CloseInterstitial,
// which both the closed and the failed-to-show events reach.
void AdMobManager::ShowLoadedInterstitial() {
    showingAds = true;
    interstitial->Show();
}

// Ends a show. `error` may be null only when `shown` is true, as the failure branch dereferences
// it.
void AdMobManager::CloseInterstitial(bool shown, const services::AdError* error) {
    showingAds = false;
    // Placement and callback are taken out first: the callback may start another show, which
    // overwrites both members, and the notification after it must still name this show's
    // placement.
    const AdPlacement::Type placement = currentInterstitialAdObj.placementType;
    auto callback = std::exchange(interstitialFinishDelegate, {});
    if (shown) {
        AdsJournal::Record("closed", AdKind::Interstitial, placement);
        interstitial->Destroy();
        // An interstitial can be shown once. It is released before the callback, so a request made
        // from there loads a new one instead of finding the used advert.
        interstitial = nullptr;
        if (callback) callback(true);
        onInterstitialClosed.Raise(placement);
        return;
    }
    AdsJournal::Record("show_failed", AdKind::Interstitial, placement, error->message);
    if (callback) callback(false);
    onInterstitialFailedToShow.Raise(placement, *error);
}
