#pragma once
// Every advert request of the run and its outcome, appended as one JSON object a line to
// "ads.jsonl" in the data folder, so a tester (or a test) can follow what the ad network was
// asked and what it answered:
//   {"event": "request" | "loaded" | "load_failed" | "shown" | "show_failed" | "closed" |
//             "rewarded" | "timeout",
//    "kind": "banner" | "interstitial" | "rewarded" | "rewarded_interstitial" | "app_open",
//    "placement": 2, "game_time": 12.5, "real_time": 12.5, "unit": "...", "message": "..."}
// ("unit" and "message" only where there is one).
#include <string>

#include "ads/AdPlacement.h"
#include "platform/services/AdsScenario.h"

namespace AdsJournal {

inline constexpr const char* FILE_NAME = "ads.jsonl";

void Record(const char* event, services::AdKind kind, AdPlacement::Type placement,
            const std::string& message = "", const std::string& unit = "");

}  // namespace AdsJournal
