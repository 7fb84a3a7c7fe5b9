#pragma once
// Rewarded adverts loading ahead of need, so a rewarded request can show one at once: queues of
// preloaded adverts keyed by placement. By default every rewarded placement shares the queue
// under AdPlacement::Reward, holding at most one advert. The store refills itself after an
// advert is handed out and closed, and whenever a lookup finds its queue empty. The adverts'
// SDK callbacks reach the main thread before they touch a queue and are passed on as the
// AdMob helper's rewarded notifications. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ads/AdPlacement.h"
#include "platform/services/MobileAds.h"

class CacheAdmobAd {
public:
    enum class AdStatus {
        LoadFailed = 0,
        Finished = 1,
        Canceled = 2,
        Loading = 3,
        LoadSuccess = 4
    };

    struct CachedAdContainer {
        AdPlacement::Type placementId;  // whose unit id was loaded
        AdStatus status = AdStatus::Loading;
        std::shared_ptr<services::RewardedAd> ad;
    };
    using Queue = std::vector<std::shared_ptr<CachedAdContainer>>;

    static inline std::map<AdPlacement::Type, Queue> rewardAdsCache;
    static inline std::int32_t maxCacheAdAmount = 1;
    static inline bool sameAdTypeShareCache = true;

    // The placement's queue (the shared one when sharing); null when absent and not asked to
    // make it.
    static Queue* GetCachedAdContainerList(AdPlacement::Type placement, bool initListIfNotExist);
    // Throws for a placement without a unit id.
    static void PreloadRewardAd(AdPlacement::Type placement);
    static void CheckAdQueueSizeAndPreload(AdPlacement::Type placement);
    // A loaded advert, taken out of its queue (LoadSuccess), or Loading and no advert.
    static AdStatus GetReadyRewardAd(AdPlacement::Type placement,
                                     std::shared_ptr<services::RewardedAd>& ad);
    static void AddCallbackToRewardVideo(const std::shared_ptr<services::RewardedAd>& ad,
                                         const std::shared_ptr<CachedAdContainer>& container);

    // Forgets every queue, as at the end of a run; the adverts in them are destroyed.
    static void Clear();
};
