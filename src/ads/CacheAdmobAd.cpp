/*
 * Takes rewarded advertisements from request to hand-out through the static map rewardAdsCache. A
 * preload wraps the advert in a container, attaches the handlers and queues it before loading
 * starts; a lookup later removes a loaded one and gives it to the caller. SDK events are queued to
 * the main thread first. Load results count only while the container is alive, while the other
 * events need just the placement and so still get through after a hand-out.
 */
#include "ads/CacheAdmobAd.h"

#include <algorithm>

#include "ads/AdMobManager.h"
#include "ads/AdsJournal.h"
#include "ads/CustomMediation.h"
#include "platform/engine/Log.h"

namespace {

using Container = CacheAdmobAd::CachedAdContainer;
using services::AdKind;

// Runs `handler` on the main thread with the helper, when there is one.
template <class F>
void OnMain(F handler) {
    // The helper is looked up when the queued work runs, not when the event fires, so an event
    // that outlives the helper is dropped.
    AdMobManager::QueueMainThreadExecution([handler] {
        if (AdMobManager* helper = AdMobManager::instance()) handler(*helper);
    });
}

// Filling goes one advert per load: with maxCacheAdAmount at 2, the first load finds size 1 and
// starts another, and the second finds size 2 and stops.
void OnLoaded(const std::shared_ptr<Container>& container, AdMobManager& helper) {
    // The container itself still counts, so with one slot nothing is added.
    CacheAdmobAd::CheckAdQueueSizeAndPreload(container->placementId);
    container->status = CacheAdmobAd::AdStatus::LoadSuccess;
    const std::string number = container->placementId.ToString();
    engine::Log::Info("Ad " + number + " loaded success");
    AdsJournal::Record("loaded", AdKind::Rewarded, container->placementId, "",
                       container->ad->unitId());
    helper.onRewardAdLoaded.Raise(container->placementId);
}

void OnFailedToLoad(const std::shared_ptr<Container>& container, const services::AdError& error,
                    AdMobManager& helper) {
    container->status = CacheAdmobAd::AdStatus::LoadFailed;
    container->ad->Destroy();
    // The caller's locked pointer still owns the container after the erase, so the lines below can
    // go on reading it. The lookup does not create a queue, as there would be nothing in it to
    // remove.
    if (auto* queue = CacheAdmobAd::GetCachedAdContainerList(container->placementId, false))
        std::erase(*queue, container);
    AdsJournal::Record("load_failed", AdKind::Rewarded, container->placementId, error.message,
                       container->ad->unitId());
    // No new load here: the next lookup starts one.
    helper.onRewardAdFailedToLoad.Raise(container->placementId, error);
}

}  // namespace

// The pointer stays valid while other placements are added, because std::map does not move its
// elements, but not past Clear.
CacheAdmobAd::Queue* CacheAdmobAd::GetCachedAdContainerList(AdPlacement::Type placement,
                                                            bool initListIfNotExist) {
    const AdPlacement::Type key = sameAdTypeShareCache ? AdPlacement::Reward : placement;
    if (auto it = rewardAdsCache.find(key); it != rewardAdsCache.end()) return &it->second;
    if (!initListIfNotExist) return nullptr;
    return &rewardAdsCache[key];
}

void CacheAdmobAd::PreloadRewardAd(AdPlacement::Type placement) {
    Queue& queue = *GetCachedAdContainerList(placement, true);
    // This may throw, and it comes before anything is queued. At worst an empty queue is left
    // behind, which GetReadyRewardAd treats like a missing one.
    const std::string unitId = CustomMediation::GetAdmobID(placement);
    auto ad = services::RewardedAd::Create(unitId);
    auto container =
        std::make_shared<CachedAdContainer>(CachedAdContainer{placement, AdStatus::Loading, ad});
    AddCallbackToRewardVideo(ad, container);
    // The queue holds the lasting strong reference; without it the weakly held container would be
    // gone after this function and the load result ignored.
    queue.push_back(container);
    AdsJournal::Record("request", AdKind::Rewarded, placement, "preload", unitId);
    ad->LoadAd();
    engine::Log::Info("Preload " + placement.ToString() + ". adQueue size " +
                      std::to_string(queue.size()));
}

void CacheAdmobAd::CheckAdQueueSizeAndPreload(AdPlacement::Type placement) {
    const Queue& queue = *GetCachedAdContainerList(placement, true);
    // Loading and loaded adverts both count. The signed cast matters for a negative limit:
    // compared as unsigned, -1 would be huge and preloading would never stop.
    if (static_cast<std::int64_t>(queue.size()) < maxCacheAdAmount) PreloadRewardAd(placement);
}

// An empty queue starts a preload without checking maxCacheAdAmount, and an exception from it
// reaches the caller. A queue whose adverts are all still loading gives Loading without a new
// request.
CacheAdmobAd::AdStatus CacheAdmobAd::GetReadyRewardAd(AdPlacement::Type placement,
                                                      std::shared_ptr<services::RewardedAd>& ad) {
    ad = nullptr;
    Queue* queue = GetCachedAdContainerList(placement, false);
    if (!queue || queue->empty()) {
        engine::Log::Info("CacheAdmod: Cached ad list of '" + placement.ToString() +
                          "' not found. Initializing.");
        PreloadRewardAd(placement);
        return AdStatus::Loading;
    }
    // The newest first.
    for (auto it = queue->rbegin(); it != queue->rend(); ++it) {
        if (!(*it)->ad || !(*it)->ad->IsLoaded()) continue;
        ad = (*it)->ad;
        // A reverse iterator's base is one element further on, hence the step: in [A, B, C] with
        // `it` at B, it.base() is C and std::next(it).base() is B. The advert was copied out first
        // because the erase may free its container.
        queue->erase(std::next(it).base());
        return AdStatus::LoadSuccess;
    }
    return AdStatus::Loading;
}

void CacheAdmobAd::AddCallbackToRewardVideo(const std::shared_ptr<services::RewardedAd>& ad,
                                            const std::shared_ptr<CachedAdContainer>& container) {
    // The handlers live on the advert, which the container holds: they hold the container
    // weakly. The placement is the one that started the preload, also after a hand-out.
    std::weak_ptr<CachedAdContainer> weak = container;
    const AdPlacement::Type placement = container->placementId;
    ad->OnAdLoaded.Add([weak] {
        OnMain([weak](AdMobManager& helper) {
            if (auto live = weak.lock()) OnLoaded(live, helper);
        });
    });
    ad->OnAdFailedToLoad.Add([weak](const services::AdError& error) {
        OnMain([weak, error](AdMobManager& helper) {
            if (auto live = weak.lock()) OnFailedToLoad(live, error, helper);
        });
    });
    ad->OnAdFailedToShow.Add([placement](const services::AdError& error) {
        OnMain([placement, error](AdMobManager& helper) {
            helper.onRewardAdFailedToShow.Raise(placement, error);
        });
    });
    ad->OnAdDidRecordImpression.Add([placement] {
        OnMain([placement](AdMobManager& helper) {
            helper.onRewardAdDidRecordImpression.Raise(placement);
        });
    });
    ad->OnAdOpening.Add([placement] {
        OnMain([placement](AdMobManager& helper) { helper.onRewardAdOpening.Raise(placement); });
    });
    ad->OnPaidEvent.Add([placement](const services::AdValue& value) {
        OnMain([placement, value](AdMobManager& helper) {
            helper.onRewardAdPaidEvent.Raise(placement, value);
        });
    });
}

// Adverts already handed out are no longer in a queue and are not touched. Load events still
// waiting for the main thread find their container gone and do nothing.
void CacheAdmobAd::Clear() {
    for (auto& [placement, queue] : rewardAdsCache)
        for (const auto& container : queue)
            if (container->ad) container->ad->Destroy();
    rewardAdsCache.clear();
}
