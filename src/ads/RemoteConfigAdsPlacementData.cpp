/*
 * Converts the raw ids to networks once; changing the ids after the first call does not alter the
 * result.
 */
#include "ads/RemoteConfigAdsPlacementData.h"

const std::vector<CustomMediation::AD_NETWORK>&
RemoteConfigAdsPlacementData::GetAdNetworkPriority() {
    if (!adNetworkPriority) {
        adNetworkPriority.emplace();
        for (std::int32_t id : priority)
            adNetworkPriority->push_back(static_cast<CustomMediation::AD_NETWORK>(id));
    }
    return *adNetworkPriority;
}
