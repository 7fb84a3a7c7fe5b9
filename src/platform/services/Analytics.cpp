/*
 * Answers the SDK's start-up check with a configured status and turns logged events and user
 * properties into JSON records. The check takes its status from Settings() and passes it through a
 * BackgroundTask, while LogEvent and SetUserProperty append to the recorder's analytics file
 * directly. Logging does not consult the check's status; holding back until the check has passed
 * is up to the caller.
 */
#include "platform/services/Analytics.h"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/services/Recorder.h"

namespace services {
namespace {

// Listed in DependencyStatus order, since the index is cast to and from the enum.
constexpr std::array<const char*, 8> STATUS_NAMES = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, and plain char may be signed, hence
    // the casts to unsigned char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

nlohmann::json ToJson(const Parameter& parameter) {
    nlohmann::json json{{"name", parameter.name}};
    // The type tag follows the alternative held, not the number's look: an int64 3 is tagged
    // "int", a double 3.0 "double".
    std::visit(
        [&json]<class T>(const T& value) {
            if constexpr (std::is_same_v<T, std::string>)
                json["type"] = "string";
            else if constexpr (std::is_same_v<T, std::int64_t>)
                json["type"] = "int";
            else
                json["type"] = "double";
            json["value"] = value;
        },
        parameter.value);
    return json;
}

}  // namespace

const char* ToString(DependencyStatus status) {
    const auto index = static_cast<std::size_t>(status);
    return index < STATUS_NAMES.size() ? STATUS_NAMES[index] : "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    // This short form is not in the table, so it needs its own test; "available" matches its table
    // entry once case is ignored.
    if (EqualsIgnoringCase(text, "unavailable")) return DependencyStatus::UnavailableOther;
    for (std::size_t i = 0; i < STATUS_NAMES.size(); ++i)
        if (EqualsIgnoringCase(text, STATUS_NAMES[i])) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

namespace Analytics {

AnalyticsSettings& Settings() {
    static AnalyticsSettings settings;
    return settings;
}

BackgroundTask CheckAndFixDependenciesAsync(engine::MainThreadQueue& queue,
                                            std::function<void(DependencyStatus)> done) {
    // Copied on the calling thread, so the worker never touches the shared settings and a later
    // change affects only the next check.
    const DependencyStatus status = Settings().dependencyStatus;
    return BackgroundTask::Run<DependencyStatus>(
        queue, [status](std::stop_token) { return status; }, std::move(done));
}

const FirebaseApp& DefaultApp() {
    static const FirebaseApp app;
    return app;
}

void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // Made an array explicitly so that an event without parameters records [] and not null.
    nlohmann::json params = nlohmann::json::array();
    for (const Parameter& p : parameters) params.push_back(ToJson(p));
    Recorder::Append(Recorder::ANALYTICS_FILE,
                     {{"kind", "event"}, {"name", name}, {"params", std::move(params)}});
}

void SetUserProperty(const std::string& name, const std::string& value) {
    Recorder::Append(Recorder::ANALYTICS_FILE,
                     {{"kind", "user_property"}, {"name", name}, {"value", value}});
}

}  // namespace Analytics
}  // namespace services
