#pragma once
// The ads manager's remote-configuration lookups: whether a placement is hidden and in which
// order its networks are tried. The remote placement configuration sets them; the manager's
// requests and mediation are built on top of these.
#include <functional>
#include <optional>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/CustomMediation.h"

class AdsManager {
public:
    using ConfigPlacementHideAds = std::function<bool(AdPlacement::Type)>;
    // Null (no list) leaves the manager's default order in force.
    using ConfigPlacementAdsNetworkPriority =
        std::function<std::optional<std::vector<CustomMediation::AD_NETWORK>>(AdPlacement::Type)>;

    // Empty until the remote configuration is set up; the last one set is the one used.
    static inline ConfigPlacementHideAds configPlacementHideAds;
    static inline ConfigPlacementAdsNetworkPriority configPlacementAdsNetworkPriority;
};
