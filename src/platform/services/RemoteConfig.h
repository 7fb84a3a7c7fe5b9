#pragma once
// The local stand-in for the remote-configuration service. The remote document comes from
// Settings().source: an http(s) address (fetched with a time-out), a file path (or file://),
// or nothing (a project without remote values). It must be a JSON object whose values are all
// strings; with the device's offline switch on, any source fails as unreachable. Fetched and active
// values and the time of the last fetch are kept in REMOTE_CONFIG_FILE in the persistent data
// folder: a fetch younger than the caller's cache expiration is served from there, and values
// activated in an earlier run are read at start. Main thread only, except the source reading that
// FetchAsync runs on a worker.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/BackgroundTask.h"
#include "platform/services/FirebaseException.h"

namespace services {

enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;

    const std::string& StringValue() const { return text; }
    // Null for a text that is not a (finite) number.
    std::optional<double> NumberValue() const;
    // 0 for a text that is not a number.
    double DoubleValue() const { return NumberValue().value_or(0); }
    std::int64_t LongValue() const;
    // True for 1, true, t, yes, y and on (any case); false for everything else.
    bool BooleanValue() const;
};

struct RemoteConfigSettings {
    std::string source;
    // The source was named on the command line: it is read at every start, whatever the cache
    // holds, since whoever named it wants what it holds now.
    bool chosenOnCommandLine = false;
    double fetchTimeoutSeconds = 10;
};

// Error codes of a failed fetch.
inline constexpr int REMOTE_CONFIG_FETCH_FAILED = 1;      // unreachable, HTTP error, time-out
inline constexpr int REMOTE_CONFIG_INVALID_DOCUMENT = 2;  // not a JSON object of strings

inline constexpr const char* REMOTE_CONFIG_FILE = "remote_config.json";

class RemoteConfig {
public:
    using Values = std::map<std::string, std::string>;
    using FetchDone = std::function<void(std::optional<FirebaseException> error)>;

    static RemoteConfig& DefaultInstance();
    // Read when a fetch starts.
    static RemoteConfigSettings& Settings();

    void SetDefaults(Values defaults);
    // The active value, else the default, else an empty static value.
    ConfigValue GetValue(const std::string& key);

    BackgroundTask FetchAsync(engine::MainThreadQueue& queue, std::chrono::seconds cacheExpiration,
                              FetchDone done);
    // Makes the fetched values the active ones; `done` (on the main thread, from the queue)
    // learns whether anything changed.
    void ActivateAsync(engine::MainThreadQueue& queue, std::function<void(bool)> done);

    // Forgets everything held in memory, as a new process would; the disk keeps its part.
    void Reset();

private:
    struct FetchResult {
        std::optional<Values> values;
        int errorCode = 0;
        std::string message;
    };
    static FetchResult ReadSource(const RemoteConfigSettings& settings, std::stop_token stop);

    void EnsureLoaded();
    void Save();

    bool m_loaded = false;
    std::filesystem::path m_file;
    std::uint64_t m_generation = 0;  // results of a fetch started before a Reset are dropped
    Values m_defaults;
    Values m_active;
    std::optional<Values> m_fetched;
    std::optional<double> m_lastFetchTime;  // Unix seconds
};

}  // namespace services
