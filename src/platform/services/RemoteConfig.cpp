/*
 * Answers configuration lookups from two layers, the activated remote values over the defaults,
 * and keeps the remote part on disk. A fetch only fills m_fetched; lookups change when
 * ActivateAsync copies it to m_active. The public calls that use the values begin with
 * EnsureLoaded, which reads the cache file on first use or after the data folder changes. The
 * worker runs only the static ReadSource on a copy of the settings, so the members need no lock.
 */
#include "platform/services/RemoteConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/services/HttpClient.h"
#include "platform/services/TextFile.h"

namespace services {
namespace {

constexpr std::size_t MAX_DOCUMENT_BYTES = Http::DEFAULT_MAX_BYTES;

double UnixNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Null unless the JSON is an object of string values.
std::optional<RemoteConfig::Values> StringObject(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    RemoteConfig::Values values;
    for (const auto& [key, value] : json.items()) {
        // One value of another type rejects the whole document: {"a":"1","b":2} gives null, not a
        // map with only "a".
        if (!value.is_string()) return std::nullopt;
        values[key] = value.get<std::string>();
    }
    return values;
}

}  // namespace

// The whole trimmed text must be the number: " 12 " gives 12, while "12abc" stops short of the end
// and gives null. std::from_chars ignores the locale, so the decimal sign is always a point. It
// also reads "inf" and "nan", which the finite test turns away.
std::optional<double> ConfigValue::NumberValue() const {
    const std::string trimmed = Trimmed(text);
    double value = 0;
    const auto* end = trimmed.data() + trimmed.size();
    const auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::int64_t ConfigValue::LongValue() const {
    const double value = DoubleValue();
    // Out-of-range values saturate rather than overflow.
    if (value >= 9.2e18) return INT64_MAX;
    // The bounds lie just inside the 64-bit range of about 9.22e18, because casting a double
    // beyond it is undefined. Between them the fraction is cut off: "2.9" gives 2.
    if (value <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

// Compares text, not numbers, so " Yes " is true but "1.0" and "2" are false.
bool ConfigValue::BooleanValue() const {
    static const std::array<const char*, 6> TRUE_TEXTS = {"1", "true", "t", "yes", "y", "on"};
    const std::string lower = Lower(Trimmed(text));
    return std::any_of(TRUE_TEXTS.begin(), TRUE_TEXTS.end(),
                       [&](const char* t) { return lower == t; });
}

RemoteConfig& RemoteConfig::DefaultInstance() {
    static RemoteConfig instance;
    return instance;
}

RemoteConfigSettings& RemoteConfig::Settings() {
    static RemoteConfigSettings settings;
    return settings;
}

void RemoteConfig::SetDefaults(Values defaults) {
    // Must come before the assignment: after a change of data folder it resets the instance, which
    // would wipe the new defaults.
    EnsureLoaded();
    m_defaults = std::move(defaults);
}

// A remote value wins by being present, even when its text is empty.
ConfigValue RemoteConfig::GetValue(const std::string& key) {
    EnsureLoaded();
    if (auto it = m_active.find(key); it != m_active.end())
        return {it->second, ValueSource::Remote};
    if (auto it = m_defaults.find(key); it != m_defaults.end())
        return {it->second, ValueSource::Default};
    return {};
}

// `done` must not be empty, as it is called without a test. With an expiration of 3600 seconds,
// values fetched 1200 seconds ago are served from the cache; an expiration of 0 always reads the
// source.
BackgroundTask RemoteConfig::FetchAsync(engine::MainThreadQueue& queue,
                                        std::chrono::seconds cacheExpiration, FetchDone done) {
    EnsureLoaded();
    const double age = m_lastFetchTime ? UnixNow() - *m_lastFetchTime : -1;
    // A clock set back makes the age negative: the cache is then not trusted.
    if (m_fetched && age >= 0 && age < static_cast<double>(cacheExpiration.count())) {
        // Posted rather than called, so `done` does not run inside this function.
        queue.Post([done] { done(std::nullopt); });
        return {};
    }
    const std::uint64_t generation = m_generation;
    // The settings are copied here on the main thread, so later changes to them do not reach a
    // running fetch. The result handler uses this instance, which must still exist when the result
    // comes.
    return BackgroundTask::Run<FetchResult>(
        queue, [settings = Settings()](std::stop_token stop) { return ReadSource(settings, stop); },
        [this, generation, done](FetchResult result) {
            if (generation != m_generation) {
                done(FirebaseException(REMOTE_CONFIG_FETCH_FAILED, "the fetch was abandoned"));
                return;
            }
            // A failed fetch leaves the earlier values and their time as they were.
            if (!result.values) {
                done(FirebaseException(result.errorCode, result.message));
                return;
            }
            m_fetched = std::move(result.values);
            m_lastFetchTime = UnixNow();
            Save();
            done(std::nullopt);
        });
}

void RemoteConfig::ActivateAsync(engine::MainThreadQueue& queue, std::function<void(bool)> done) {
    EnsureLoaded();
    // m_fetched stays set after activation, since the cache test in FetchAsync relies on it. A
    // second call without a new fetch therefore finds equal maps, writes nothing and reports
    // false.
    const bool changed = m_fetched && *m_fetched != m_active;
    if (changed) {
        m_active = *m_fetched;
        Save();
    }
    queue.Post([done, changed] {
        if (done) done(changed);
    });
}

void RemoteConfig::Reset() {
    m_loaded = false;
    // The generation is the one member that must survive a reset, for a fetch still under way
    // compares its own number with it.
    ++m_generation;
    m_defaults.clear();
    m_active.clear();
    m_fetched.reset();
    m_lastFetchTime.reset();
}

RemoteConfig::FetchResult RemoteConfig::ReadSource(const RemoteConfigSettings& settings,
                                                   std::stop_token stop) {
    FetchResult result;
    std::string text;
    // No source counts as a successful fetch of an empty set, so activating it removes remote
    // values from earlier runs.
    if (settings.source.empty()) {
        result.values = Values{};
        return result;
    }
    // The offline switch makes every source count as a server out of reach.
    if (device::forcedOffline()) {
        result.errorCode = REMOTE_CONFIG_FETCH_FAILED;
        result.message = "Fetch from " + settings.source + " failed: the network is not reachable";
        return result;
    }
    if (Http::IsHttpUrl(settings.source)) {
        Http::Response response = Http::Get(settings.source, settings.fetchTimeoutSeconds, stop);
        if (!response.ok) {
            result.errorCode = REMOTE_CONFIG_FETCH_FAILED;
            result.message = "Fetch from " + settings.source + " failed: " + response.error;
            return result;
        }
        text = std::move(response.body);
    } else {
        std::string path = settings.source;
        if (path.starts_with("file://")) path.erase(0, 7);
        std::string error;
        auto content = ReadTextFile(path, MAX_DOCUMENT_BYTES, error);
        if (!content) {
            result.errorCode = REMOTE_CONFIG_FETCH_FAILED;
            result.message = "Fetch failed: " + error;
            return result;
        }
        text = std::move(*content);
    }
    // With exceptions off, malformed text parses to a discarded value, which is no object, so it
    // ends in the same error as a document of the wrong shape.
    result.values = StringObject(nlohmann::json::parse(text, nullptr, false));
    if (!result.values) {
        result.errorCode = REMOTE_CONFIG_INVALID_DOCUMENT;
        result.message = "The remote configuration from " + settings.source +
                         " is not a JSON object of string values";
    }
    return result;
}

void RemoteConfig::EnsureLoaded() {
    const auto file = engine::Application::PersistentDataPath() / REMOTE_CONFIG_FILE;
    if (m_loaded && file == m_file) return;
    // Another data folder is another installation.
    if (m_loaded) Reset();
    // Set after Reset, which clears it, and before the reading, so a missing or damaged file is
    // tried once and not at every lookup.
    m_loaded = true;
    m_file = file;
    std::error_code ec;
    // No cache yet is the normal first run and gets no warning.
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    const auto active =
        json.is_object() && json.contains("active") ? StringObject(json["active"]) : std::nullopt;
    if (!active) {
        engine::Log::Warning("The remote configuration cache " + file.string() +
                             " is damaged; starting without it");
        return;
    }
    m_active = *active;
    if (json.contains("fetched")) m_fetched = StringObject(json["fetched"]);
    // The time is taken only along with usable fetched values; alone it would have nothing to
    // vouch for.
    if (m_fetched && json.contains("lastFetchTime") && json["lastFetchTime"].is_number())
        m_lastFetchTime = json["lastFetchTime"].get<double>();
}

// Defaults are not written, so each run has to set them again. A failed write is only logged, and
// the values in memory stay in use.
void RemoteConfig::Save() {
    nlohmann::json json{{"active", m_active}};
    if (m_fetched) json["fetched"] = *m_fetched;
    if (m_lastFetchTime) json["lastFetchTime"] = *m_lastFetchTime;
    const std::string error = engine::WriteFileAtomically(
        m_file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!error.empty())
        engine::Log::Error("Could not write the remote configuration cache: " + error);
}

}  // namespace services
