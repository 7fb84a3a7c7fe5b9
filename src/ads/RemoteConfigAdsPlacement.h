#pragma once
// Turns the remote placement configuration (one JSON-valued key) into a table of placements and
// plugs two lookups into the ads manager: whether a placement is hidden, and its network order.
// The JSON is an object whose last member holds an array of records
//   {"placementID": 3, "show": true, "priority": [3, 2]}
// A value that is not such an object (or an empty one) counts as no configuration.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/CustomMediation.h"
#include "ads/RemoteConfigAdsPlacementData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class RemoteConfigAdsPlacement : public engine::Component {
public:
    static inline const std::string DEFAULT_CONFIG_KEY = "ads_placement_config_2";
    static inline engine::Ref<RemoteConfigAdsPlacement> instance;

    std::string adsPlacementConfigKey = DEFAULT_CONFIG_KEY;
    // Keyed by the placement number in decimal; null until set up.
    std::optional<std::map<std::string, RemoteConfigAdsPlacementData>> configData;

    // The flag is not looked at: whatever the service holds is read.
    void SetupRemoteConfig(const void* sender, bool success);
    RemoteConfigAdsPlacementData* GetPlacementConfigData(AdPlacement::Type placement);
    bool CheckHideAds(AdPlacement::Type placement);
    std::optional<std::vector<CustomMediation::AD_NETWORK>> GetAdsNetworkPriority(
        AdPlacement::Type placement);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
