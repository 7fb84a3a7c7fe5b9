#pragma once
// Where an advert is shown. A placement is a number: log lines and analytics names show it in
// decimal, and the remote placement configuration is keyed by it.
#include <cstdint>
#include <string>

struct AdPlacementType {
    std::int32_t _Value = 0;

    constexpr AdPlacementType() = default;
    constexpr AdPlacementType(std::int32_t value) : _Value(value) {}  // converts like an int
    constexpr operator std::int32_t() const { return _Value; }
    std::string ToString() const { return std::to_string(_Value); }
};

struct AdPlacement {
    using Type = AdPlacementType;

    static constexpr Type GameDraw_AdaptiveBanner_50{1};
    static constexpr Type CompleteLevel_Interstitial{2};
    static constexpr Type ClickButtonSkip_Rewarded{3};
    static constexpr Type Getmorehint_Rewarded{4};
    static constexpr Type Splash_Interstitial{5};
    static constexpr Type Banner{1001};
    static constexpr Type Interstitial{1002};
    static constexpr Type Reward{1003};
    static constexpr Type App_Open_Ad{1005};
};
