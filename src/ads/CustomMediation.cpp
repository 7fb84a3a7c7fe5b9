/*
 * Resolves a placement to its AdMob unit id through one process-wide, editable set of settings,
 * and names networks as text. The settings start from the AdMobConst values on first use, and a
 * reset copies those back.
 */
#include "ads/CustomMediation.h"

#include <stdexcept>

#include "ads/AdMobConst.h"

namespace {

// The values fill AdmobUnitIds by position, so their order must match its fields; two swapped
// strings would still compile.
CustomMediation::AdmobUnitIds ShippedUnitIds() {
    return {AdMobConst::BANNER_ID,
            AdMobConst::INTERSTITIAL,
            AdMobConst::INTERSTITIAL_SPLASH,
            AdMobConst::REWARD_SKIP_ID,
            AdMobConst::REWARD_GET_MORE_HINT_ID,
            AdMobConst::APP_OPEN_AD};
}

}  // namespace

// Callers get the live object, so an edit affects later GetAdmobID calls until ResetUnitIds.
CustomMediation::AdmobUnitIds& CustomMediation::UnitIds() {
    static AdmobUnitIds ids = ShippedUnitIds();
    return ids;
}

void CustomMediation::ResetUnitIds() {
    UnitIds() = ShippedUnitIds();
}

std::string CustomMediation::GetAdmobID(AdPlacement::Type placement) {
    const AdmobUnitIds& ids = UnitIds();
    std::string id;
    switch (placement) {
        case AdPlacement::GameDraw_AdaptiveBanner_50:
            id = ids.banner;
            break;
        case AdPlacement::CompleteLevel_Interstitial:
            id = ids.interstitial;
            break;
        case AdPlacement::ClickButtonSkip_Rewarded:
            id = ids.rewardSkip;
            break;
        case AdPlacement::Getmorehint_Rewarded:
            id = ids.rewardGetMoreHint;
            break;
        case AdPlacement::Splash_Interstitial:
            id = ids.interstitialSplash;
            break;
        case AdPlacement::App_Open_Ad:
            id = ids.appOpen;
            break;
        default:
            break;
    }
    // Covers both an unlisted placement and a listed one whose setting is empty.
    if (id.empty())
        throw std::invalid_argument("Admob: Placement " + placement.ToString() +
                                    "'s ID is not provided.");
    return id;
}

std::string CustomMediation::NameOf(AD_NETWORK network) {
    switch (network) {
        case AD_NETWORK::None:
            return "None";
        case AD_NETWORK::Velmar:
            return "Velmar";
        case AD_NETWORK::FAN:
            return "FAN";
        case AD_NETWORK::GoogleAdmob:
            return "GoogleAdmob";
    }
    // Reached by numbers outside the enum: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(network));
}
