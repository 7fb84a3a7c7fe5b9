#pragma once
// The ad networks, by the numbers the remote placement configuration lists, and the AdMob unit
// id of each placement.
#include <cstdint>
#include <string>

#include "ads/AdPlacement.h"

struct CustomMediation {
    enum class AD_NETWORK : std::int32_t { None = 0, Velmar = 1, FAN = 2, GoogleAdmob = 3 };

    // The unit id settings, one per placement that can be served; an empty one is no unit.
    struct AdmobUnitIds {
        std::string banner;
        std::string interstitial;
        std::string interstitialSplash;
        std::string rewardSkip;
        std::string rewardGetMoreHint;
        std::string appOpen;
    };
    // The settings in force; they start as the AdMobConst values.
    static AdmobUnitIds& UnitIds();
    static void ResetUnitIds();

    // Throws std::invalid_argument "Admob: Placement {0}'s ID is not provided." for a
    // placement without a unit id (App_Open_Ad in the shipped settings).
    static std::string GetAdmobID(AdPlacement::Type placement);

    // "None", "Velmar", "FAN", "GoogleAdmob", or the number of an id that is none of them.
    static std::string NameOf(AD_NETWORK network);
};
