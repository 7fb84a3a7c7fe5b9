#pragma once
// The local stand-in for the analytics service and its SDK's start-up check. The check answers
// on a worker thread and hands its status to the main thread; what is logged afterwards is
// recorded in Recorder::ANALYTICS_FILE as lines of
//   {"kind":"event","name":...,"params":[{"name":...,"type":"string"|"int"|"double","value":...}]}
//   {"kind":"user_property","name":...,"value":...}
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/BackgroundTask.h"

namespace services {

// What the SDK's dependency check answers; only Available (0) lets the SDK be used.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);
// "available", "unavailable" (UnavailableOther) or a status name; case is ignored.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

struct AnalyticsSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // The status was asked for (`--analytics`): an unavailable SDK is then expected, not a fault.
    bool chosenOnCommandLine = false;
};

// The SDK's default app: proof that the check passed. It carries nothing the game reads.
struct FirebaseApp {
    std::string name = "[DEFAULT]";
};

struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

namespace Analytics {

// Main thread; read when a check starts.
AnalyticsSettings& Settings();

// Answers with the configured status, from a worker, through `queue`.
BackgroundTask CheckAndFixDependenciesAsync(engine::MainThreadQueue& queue,
                                            std::function<void(DependencyStatus)> done);
const FirebaseApp& DefaultApp();

inline constexpr const char* EVENT_SCREEN_VIEW = "screen_view";
inline constexpr const char* PARAMETER_SCREEN_NAME = "screen_name";
inline constexpr const char* PARAMETER_SCREEN_CLASS = "screen_class";

void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
void SetUserProperty(const std::string& name, const std::string& value);

}  // namespace Analytics
}  // namespace services
