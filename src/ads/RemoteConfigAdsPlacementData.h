#pragma once
// One placement's remote settings: shown or hidden, and its network order.
#include <cstdint>
#include <optional>
#include <vector>

#include "ads/CustomMediation.h"

class RemoteConfigAdsPlacementData {
public:
    std::int32_t placementID = 0;
    bool show = true;
    std::vector<std::int32_t> priority;

    // `priority` as networks, built on first request and kept.
    const std::vector<CustomMediation::AD_NETWORK>& GetAdNetworkPriority();

private:
    std::optional<std::vector<CustomMediation::AD_NETWORK>> adNetworkPriority;
};
