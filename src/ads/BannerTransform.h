#pragma once
// Where a banner goes. 0-6 are the ad SDK's positions of the same names and go to it unchanged.
enum class AdPosition : int {
    Unset = -1,
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

class BannerTransform {
public:
    AdPosition adPosition = AdPosition::Bottom;

    static const BannerTransform defaultValue;
};

inline const BannerTransform BannerTransform::defaultValue{};
