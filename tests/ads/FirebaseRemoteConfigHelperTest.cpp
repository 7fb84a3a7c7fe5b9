/*
 * Takes the remote configuration helper from start to fetch, against a local document or a
 * loopback HTTP server, and reads values back through its typed getters. A test chooses the source
 * and settings before StartAndFetch. The outcome shows in the listener's reports, in the log, and
 * in the analytics and crash records. Fetched values are kept in the data folder, so they outlast
 * a Relaunch, while StartAfresh removes them.
 */
#include "ads/FirebaseRemoteConfigHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/RemoteConfigRun.h"
#include "platform/engine/Application.h"
#include "platform/services/Installations.h"
#include "platform/services/LoopbackHttpServer.h"
#include "platform/services/Recorder.h"

namespace {

using engine::LogType;
using Helper = FirebaseRemoteConfigHelper;

const std::string NOT_INIT = "Firebase Remote: init not success";
const std::string FETCH_FAILED =
    "Fetch async failed. Either because Firebase fetch failed or an exception was thrown in "
    "callbacks";

class FirebaseRemoteConfig : public RemoteConfigRun {
protected:
    // A new installation: nothing on disk, nothing in memory.
    void StartAfresh() {
        // The engine stops before its data folder goes and starts last, so the new run finds the
        // folder empty. The RemoteConfig instance and its settings do not belong to one engine run
        // and are reset separately.
        StopEngine();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        services::RemoteConfig::DefaultInstance().Reset();
        services::RemoteConfig::Settings() = {};
        ClearLogs();
        reports.clear();
        StartEngine();
    }

    std::vector<bool> reports;
    Helper::FetchCompleteCallback Recorder() {
        return [this](const void*, bool success) { reports.push_back(success); };
    }
};

// The document is set but not fetched: until initialisation is done the getters return the
// caller's default, whatever the source holds.
TEST_F(FirebaseRemoteConfig, GettersGiveTheDefaultsBeforeInitialisation) {
    UseDocument(R"({"stage_pause": "7", "flag": "true", "name": "remote"})");
    EXPECT_EQ(Helper::GetInt("stage_pause", 5), 5);
    EXPECT_EQ(Helper::GetFloat("stage_pause", 1.5f), 1.5f);
    EXPECT_FALSE(Helper::GetBool("flag", false));
    EXPECT_EQ(Helper::GetString("name", "local"), "local");
    // Said once for the run, however many readings fall back; a new run says it again.
    EXPECT_EQ(CountLogs(LogType::Log, NOT_INIT), 1);
    Helper::EndRun();
    EXPECT_EQ(Helper::GetInt("stage_pause", 5), 5);
    EXPECT_EQ(CountLogs(LogType::Log, NOT_INIT), 2);
}

// Numbers are cut towards zero, so "-3.9" reads as -3, not -4, and 1e12 does not fit an int.
// Numbers fall back to the caller's default, but after initialisation flags and strings do not: a
// missing string reads as empty, not as "local".
TEST_F(FirebaseRemoteConfig, TypedReadingsAfterAFetch) {
    UseDocument(R"({"empty": "", "whole": "3", "fraction": "3.9", "negative": "-3.9",
                    "huge": "1e12", "word": "abc", "yes": "YES", "true": "true", "zero": "0",
                    "text": "hello"})");
    StartAndFetch();
    ClearLogs();

    struct IntCase {
        const char* key;
        int expected;
    };
    // Empty, missing and unusable values give the caller's default; numbers truncate to zero.
    for (const IntCase& c :
         {IntCase{"empty", 5}, IntCase{"missing", 5}, IntCase{"whole", 3}, IntCase{"fraction", 3},
          IntCase{"negative", -3}, IntCase{"huge", 5}, IntCase{"word", 5}})
        EXPECT_EQ(Helper::GetInt(c.key, 5), c.expected) << c.key;

    struct FloatCase {
        const char* key;
        float expected;
    };
    for (const FloatCase& c : {FloatCase{"empty", 1.5f}, FloatCase{"missing", 1.5f},
                               FloatCase{"fraction", 3.9f}, FloatCase{"word", 1.5f}})
        EXPECT_FLOAT_EQ(Helper::GetFloat(c.key, 1.5f), c.expected) << c.key;

    // No empty-text fallback: a missing key reads as the empty value.
    struct BoolCase {
        const char* key;
        bool expected;
    };
    // The default passed in is true, so each false shows that it was not used. "YES" in capitals
    // still reads as true.
    for (const BoolCase& c :
         {BoolCase{"missing", false}, BoolCase{"empty", false}, BoolCase{"yes", true},
          BoolCase{"true", true}, BoolCase{"zero", false}, BoolCase{"text", false}})
        EXPECT_EQ(Helper::GetBool(c.key, true), c.expected) << c.key;

    EXPECT_EQ(Helper::GetString("text", "local"), "hello");
    EXPECT_EQ(Helper::GetString("missing", "local"), "");
    EXPECT_EQ(CountLogs(LogType::Log, NOT_INIT), 0);
}

// A listener that registers before initialisation is kept until the fetch ends, so it can read the
// new values: here 30 in place of the default 18. The extra frames show that it is not called
// twice.
TEST_F(FirebaseRemoteConfig, WaitingBeforeReadinessIsCalledWhenTheFetchCompletes) {
    UseDocument(R"({"time_between_inter_ads": "30"})");
    Helper::CheckAndHandleFetchConfig(Recorder());
    StartAndFetch();
    Frames(3);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(CountLogs(LogType::Log, "Fetching data..."), 1);
    EXPECT_EQ(Helper::GetFloat("time_between_inter_ads", 18), 30.0f);
}

// Once initSuccess has a value, a new listener is answered inside CheckAndHandleFetchConfig. It is
// not kept, so it does not hear when the fetch ends.
TEST_F(FirebaseRemoteConfig, WaitingAfterReadinessIsCalledAtOnceAndNotAgain) {
    StartServices();
    ASSERT_TRUE(StepUntil([] { return Helper::initSuccess.has_value(); }));
    Helper::CheckAndHandleFetchConfig(Recorder());
    EXPECT_EQ(reports, std::vector<bool>{true});
    ASSERT_TRUE(StepUntil([this] { return FetchesFinished() > 0; }));
    Frames(3);
    EXPECT_EQ(reports, std::vector<bool>{true});
}

// initSuccess has three states: empty until the outcome is known, then true or false. On false no
// fetch starts, so a listener already waiting hears nothing, while one that registers later is
// told false at once.
TEST_F(FirebaseRemoteConfig, NoFetchWhenAnalyticsIsUnavailable) {
    services::Analytics::Settings().dependencyStatus = services::DependencyStatus::UnavailableOther;
    UseDocument(R"({"require_internet": "true"})");
    Helper::CheckAndHandleFetchConfig(Recorder());
    StartServices();
    ASSERT_TRUE(StepUntil([] { return Helper::initSuccess.has_value(); }));
    Frames(5);
    EXPECT_FALSE(*Helper::initSuccess);
    EXPECT_TRUE(reports.empty());  // waiting before readiness: never called
    EXPECT_EQ(CountLogs(LogType::Log, "Fetching data..."), 0);
    EXPECT_FALSE(Helper::GetBool("require_internet", false));
    Helper::CheckAndHandleFetchConfig(Recorder());
    EXPECT_EQ(reports, std::vector<bool>{false});
}

// One way for a fetch to fail. `source` points the fetch at the faulty document or server;
// `errorCode` is 1 when no document could be obtained and 2 when one arrived but is not a flat
// object of strings.
struct FailureCase {
    const char* name;
    std::function<void(FirebaseRemoteConfig&, LoopbackHttpServer&)> source;
    int errorCode;
};

TEST_F(FirebaseRemoteConfig, FailedFetchesKeepTheHeldValues) {
    const auto document = [](const char* text) {
        return [text](FirebaseRemoteConfig& run, LoopbackHttpServer&) { run.UseDocument(text); };
    };
    const auto http = [](LoopbackHttpServer::Reply reply) {
        return [reply](FirebaseRemoteConfig&, LoopbackHttpServer& server) {
            server.SetReply(reply);
            services::RemoteConfig::Settings().source = server.Url();
        };
    };
    // One bad member refuses the whole document: {"a": "1", "b": 2} gives code 2 although "a"
    // alone would do.
    const std::vector<FailureCase> cases = {
        {"missing file",
         [](FirebaseRemoteConfig& run, LoopbackHttpServer&) {
             services::RemoteConfig::Settings().source = run.DocumentPath() + ".missing";
         },
         1},
        {"not JSON", document("{\"a\": "), 2},
        {"an array", document(R"(["a", "b"])"), 2},
        {"a number value", document(R"({"a": "1", "b": 2})"), 2},
        {"a nested object", document(R"({"a": {"b": "c"}})"), 2},
        {"HTTP 404", http({404, "{}"}), 1},
        {"HTTP 500", http({500, "{}"}), 1},
        {"a time-out", http({200, "{}", true}), 1},
        {"a refused connection",
         [](FirebaseRemoteConfig&, LoopbackHttpServer&) {
             services::RemoteConfig::Settings().source =
                 "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/";
         },
         1},
        {"an invalid document over HTTP", http({200, R"({"a": true})"}), 2},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        LoopbackHttpServer server;
        // An earlier run activated a value; a failed fetch must not lose it.
        UseDocument(R"({"database_url": "http://127.0.0.1/db.json"})");
        // The good value is fetched in one run and the faulty source is used in the next, so the
        // value read at the end must have come through the relaunch.
        StartAndFetch();
        Relaunch();
        ClearLogs();
        reports.clear();
        c.source(*this, server);
        services::RemoteConfig::Settings().fetchTimeoutSeconds = 0.3;
        Helper::CheckAndHandleFetchConfig(Recorder());
        StartAndFetch();

        EXPECT_EQ(reports, std::vector<bool>{false});
        EXPECT_EQ(CountLogs(LogType::Log, FETCH_FAILED), 1);
        EXPECT_EQ(CountLogs(LogType::Warning,
                            "Firebase Error: code " + std::to_string(c.errorCode) + ", "),
                  1);
        EXPECT_EQ(Helper::GetString("database_url", ""), "http://127.0.0.1/db.json");
        const auto events = Records(services::Recorder::ANALYTICS_FILE, "event");
        const auto crashLogs = Records(services::Recorder::CRASH_REPORTER_FILE, "log");
        // The two codes are reported by different routes. Code 1 becomes an analytics event with
        // the code in its name and leaves no crash log; code 2 sends no event but writes a crash
        // log and a non-fatal report.
        if (c.errorCode == 1) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0]["name"], "FirebaseRCH_Fetch_ErrorCode_1");
            EXPECT_EQ(events[0]["params"][0]["name"], "message");
            EXPECT_TRUE(crashLogs.empty());
        } else {
            EXPECT_TRUE(events.empty());
            ASSERT_EQ(crashLogs.size(), 1u);
            EXPECT_EQ(crashLogs[0]["message"].get<std::string>().rfind("Firebase Error: code 2", 0),
                      0u);
            EXPECT_EQ(Records(services::Recorder::CRASH_REPORTER_FILE, "non_fatal").size(), 1u);
        }
    }
}

TEST_F(FirebaseRemoteConfig, FetchesOverHttp) {
    LoopbackHttpServer server;
    server.SetReply({200, R"({"remind_play_day_2": "false"})"});
    services::RemoteConfig::Settings().source = server.Url();
    StartAndFetch();
    EXPECT_EQ(server.requests(), 1);
    EXPECT_FALSE(Helper::GetBool("remind_play_day_2", true));
}

// The server's request count tells a real fetch from a cached one: the first launch makes one, the
// second none, and the development, expired and command line launches one each, four in all.
TEST_F(FirebaseRemoteConfig, ReleaseBuildsServeAFetchYoungerThanTwelveHoursFromTheCache) {
    LoopbackHttpServer server;
    services::RemoteConfig::Settings().source = server.Url();
    // Each launch offers a different text, so the returned value shows which reply is in use.
    const auto launch = [&](bool developmentBuild, const char* served) {
        Relaunch();
        services::RemoteConfig::Settings().source = server.Url();
        engine::Application::OverrideDevelopmentBuild(developmentBuild);
        server.SetReply({200, std::string(R"({"key": ")") + served + "\"}"});
        ClearLogs();
        StartAndFetch();
        return Helper::GetString("key", "");
    };
    EXPECT_EQ(launch(false, "first"), "first");
    EXPECT_EQ(launch(false, "second"), "first");  // served from the cache
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(launch(true, "third"), "third");  // development builds always fetch
    EXPECT_EQ(server.requests(), 2);

    // Thirteen hours later the cache has expired.
    StopEngine();
    const auto cacheFile = dataDir / services::REMOTE_CONFIG_FILE;
    nlohmann::json cache = nlohmann::json::parse(std::ifstream(cacheFile));
    // The time is in seconds: 13 hours are 46800, over the limit of 43200. The file is edited
    // while the engine is stopped, and the writing stream closes at the end of its statement, so
    // the next launch reads a complete file.
    cache["lastFetchTime"] = cache["lastFetchTime"].get<double>() - 13 * 3600;
    std::ofstream(cacheFile, std::ios::trunc) << cache.dump();
    EXPECT_EQ(launch(false, "fourth"), "fourth");
    EXPECT_EQ(server.requests(), 3);

    // A source named on the command line is read at once, however young the cache.
    Relaunch();
    // launch relaunches once more, so this flag has to outlast that; without it the copy just
    // fetched would be served, as in the second launch.
    services::RemoteConfig::Settings().chosenOnCommandLine = true;
    EXPECT_EQ(launch(false, "fifth"), "fifth");
    EXPECT_EQ(server.requests(), 4);
}

TEST_F(FirebaseRemoteConfig, CacheExpirationByBuildKind) {
    engine::Application::OverrideDevelopmentBuild(true);
    EXPECT_EQ(Helper::CacheExpiration(), std::chrono::seconds(0));
    engine::Application::OverrideDevelopmentBuild(false);
    EXPECT_EQ(Helper::CacheExpiration(), std::chrono::hours(12));
}

// The JSON breaks off inside an object. That costs one warning, and the fetch then fills the
// configuration all the same.
TEST_F(FirebaseRemoteConfig, ADamagedCacheStartsOver) {
    std::ofstream(dataDir / services::REMOTE_CONFIG_FILE) << "{\"active\": {\"a\": ";
    UseDocument(R"({"a": "fresh"})");
    StartAndFetch();
    EXPECT_EQ(Helper::GetString("a", ""), "fresh");
    EXPECT_EQ(CountLogs(LogType::Warning, "is damaged"), 1);
}

// What a listener throws is handled as a failed fetch: it was told true, and is then told false. A
// listener must therefore bear a second call after it has raised.
TEST_F(FirebaseRemoteConfig, AListenerThatThrowsLeadsToASecondReportWithFailure) {
    bool thrown = false;
    Helper::CheckAndHandleFetchConfig([&](const void*, bool success) {
        reports.push_back(success);
        // Raising on the first call alone lets the second report arrive normally.
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("listener broke");
        }
    });
    StartServices();
    ASSERT_TRUE(StepUntil([this] { return reports.size() >= 2; }));
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(CountLogs(LogType::Log, FETCH_FAILED), 1);
    const auto reportsSent = Records(services::Recorder::CRASH_REPORTER_FILE, "non_fatal");
    ASSERT_EQ(reportsSent.size(), 1u);
    EXPECT_EQ(reportsSent[0]["message"], "listener broke");
}

// The logs are cleared before each later start because tokenLine returns the first matching line,
// and an old one would pass for the new run's.
TEST_F(FirebaseRemoteConfig, TheInstallationTokenIsMadeOnceAndKept) {
    engine::Application::OverrideDevelopmentBuild(true);
    StartAndFetch();
    const auto tokenLine = [this] {
        for (const auto& m : Logs())
            if (m.message.rfind("Installations token ", 0) == 0) return m.message;
        return std::string();
    };
    const std::string first = tokenLine();
    ASSERT_FALSE(first.empty());
    Relaunch();
    ClearLogs();
    StartAndFetch();
    EXPECT_EQ(tokenLine(), first);

    Relaunch();
    ClearLogs();
    engine::Application::OverrideDevelopmentBuild(false);
    StartAndFetch();
    EXPECT_TRUE(tokenLine().empty());  // written to the console in development builds only
}

// The second helper joins after the services have started; the five extra frames give a fetch of
// its own time to show.
TEST_F(FirebaseRemoteConfig, ASecondHelperDoesNotFetchAgain) {
    StartServices();
    CreateObject("FirebaseRemoteConfigHelper (2)").AddComponent<FirebaseRemoteConfigHelper>();
    ASSERT_TRUE(StepUntil([this] { return FetchesFinished() > 0; }));
    Frames(5);
    EXPECT_EQ(CountLogs(LogType::Log, "Fetching data..."), 1);
}

}  // namespace
