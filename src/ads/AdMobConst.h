#pragma once
// The AdMob ids of the game: unit ids (publisher id, a slash, the unit number) and the
// application id (publisher id, a tilde, the app number). The helper takes them as settings,
// these being their values; the app-open placement has no unit.
namespace AdMobConst {

inline constexpr const char* ADMOB_APP_ID = "ca-app-pub-6382077193841025~4127558390";
inline constexpr const char* BANNER_ID = "ca-app-pub-6382077193841025/7301946625";
inline constexpr const char* INTERSTITIAL = "ca-app-pub-6382077193841025/2817405139";
inline constexpr const char* INTERSTITIAL_SPLASH = "ca-app-pub-6382077193841025/9145820467";
inline constexpr const char* REWARD_ID = "ca-app-pub-6382077193841025/5580633216";
inline constexpr const char* REWARD_SKIP_ID = REWARD_ID;
inline constexpr const char* REWARD_GET_MORE_HINT_ID = "ca-app-pub-6382077193841025/3954697802";
inline constexpr const char* APP_OPEN_AD = "";

}  // namespace AdMobConst
