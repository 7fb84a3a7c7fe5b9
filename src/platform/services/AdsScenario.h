#pragma once
// How the local ad network behaves in a run: for each kind of advert, the share of loads that
// fill, how long a load takes to answer (real seconds, drawn evenly between the two bounds, or
// never), and the share of shows that fail. Draws come from one generator seeded by the
// scenario, so a run's outcomes repeat when its requests do.
//   fill     every load fills after a short delay (the default)
//   nofill   every load fails with a no-fill error
//   slow     every load fills, but only after the ad helper's 12-second time-outs
//   never    no load ever answers
//   flaky    a seeded mix of fills, no-fills, late answers and failed shows
// or a JSON file:
//   {"seed": 7,
//    "default":      {"fill_rate": 0.8, "latency": [0.2, 2], "failure_rate": 0.1},
//    "interstitial": {"fill_rate": 0},
//    "rewarded":     {"latency": "never"}}
// whose kind members (banner, interstitial, rewarded, rewarded_interstitial, app_open) override
// "default", member by member; "latency" is seconds, [min, max] or "never".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr std::size_t AD_KIND_COUNT = 5;

// "banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open".
const char* ToString(AdKind kind);
std::optional<AdKind> ParseAdKind(std::string_view text);

struct AdKindBehaviour {
    double fillRate = 1;
    double latencyMin = 0.4;
    double latencyMax = 0.4;
    bool answers = true;  // false: loads never answer
    double failureRate = 0;
    bool operator==(const AdKindBehaviour&) const = default;
};

struct AdsScenario {
    std::string name = "fill";
    std::uint64_t seed = 1;
    std::array<AdKindBehaviour, AD_KIND_COUNT> kinds{};

    AdKindBehaviour& operator[](AdKind kind) { return kinds[static_cast<std::size_t>(kind)]; }
    const AdKindBehaviour& operator[](AdKind kind) const {
        return kinds[static_cast<std::size_t>(kind)];
    }
};

// Seconds a "slow" load takes: past the ad helper's 12-second self time-outs.
inline constexpr double SLOW_LATENCY_SECONDS = 15;
inline constexpr std::size_t MAX_SCENARIO_FILE_BYTES = 64 * 1024;

// One of the names above; null for any other text.
std::optional<AdsScenario> NamedAdsScenario(std::string_view name);
// A name, or else the path of a JSON file; null with the reason in `error`.
std::optional<AdsScenario> LoadAdsScenario(const std::string& nameOrPath, std::string& error);
std::optional<AdsScenario> ParseAdsScenario(const std::string& json, std::string& error);

}  // namespace services
