/*
 * Checks the static facade that passes events, user properties and crash reports on to the
 * services, by reading back the files the recording services write. What a call does depends on
 * two pieces of state: the kind of build, which turns the naming rules on or off, and a readiness
 * that is unknown until the dependency check ends and is then true or false. Items sent before
 * readiness, or after a failed check, are dropped rather than kept for later. The tests set the
 * build kind or dependency status first, start the facade, and then count log lines and records.
 */
#include "analytics/FirebaseManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Recorder.h"
#include "platform/services/ServiceRun.h"

namespace {

using engine::LogType;
using services::Recorder::ANALYTICS_FILE;
using services::Recorder::CRASH_REPORTER_FILE;

// The reports are matched in pieces: a subject naming the event and parameter, then a space and
// one of these endings.
const std::string LENGTH_REPORT = "exceeds 40 characters";
const std::string CHARACTERS_REPORT = "contains invalid characters";
const std::string READY_ERROR =
    "Firebase ready hasn't been set. Check if a firebase instance existed.";

// One pair of names with the verdict expected on each rule. The two flags are independent, since a
// name can break both rules in a single call.
struct NameCase {
    std::string eventName;
    std::string paramName;
    bool tooLong;
    bool badCharacters;
};

// Accepted names start with a letter and go on with at least one more letter, digit or underscore,
// up to 40 characters in all. The length cases sit on the limit: 40 letters pass and 41 fail, for
// length only. An empty parameter name means that none is given and is not an error, while an
// empty event name is. Parameter names follow the same rules as event names.
const std::vector<NameCase> NAME_CASES = {
    {"a", "", false, true},  // a letter needs at least one more character
    {"a1", "", false, false},
    {"Stage_02_won", "", false, false},
    {"1stage", "", false, true},
    {"stage-won", "", false, true},
    {"stage won", "", false, true},
    {"_stage", "", false, true},
    {"", "", false, true},
    {"st\xC3\xA4ge", "", false, true},  // only ASCII letters
    {std::string(40, 'a'), "", false, false},
    {std::string(41, 'a'), "", true, false},
    {std::string(40, 'a') + "-", "", true, true},  // both reports for one call
    {"stage", "level", false, false},
    {"stage", "p", false, true},
    {"stage", "2nd", false, true},
    {"stage", std::string(41, 'p'), true, false},
};

class FirebaseNameCheck : public ServiceRun {};

TEST_F(FirebaseNameCheck, DevelopmentBuildAppliesTheNamingRules) {
    engine::Application::OverrideDevelopmentBuild(true);
    for (const NameCase& c : NAME_CASES) {
        // The counts below are per name, so entries from the previous case must be gone.
        ClearLogs();
        const bool valid = FirebaseManager::CheckEventNameValid(c.eventName, c.paramName);
        const std::string subject = "Event '" + c.eventName + "' with param '" + c.paramName + "'";
        // The name of 40 letters plus "-" has 41 characters and breaks both rules: the call
        // returns false and leaves two entries for the length and two for the characters.
        EXPECT_EQ(valid, !c.tooLong && !c.badCharacters) << subject;
        // Each report is written as an exception, then once more by LogException.
        EXPECT_EQ(CountLogs(LogType::Exception, subject + " " + LENGTH_REPORT), c.tooLong ? 2 : 0)
            << subject;
        EXPECT_EQ(CountLogs(LogType::Exception, subject + " " + CHARACTERS_REPORT),
                  c.badCharacters ? 2 : 0)
            << subject;
    }
}

TEST_F(FirebaseNameCheck, ReleaseBuildReportsNothing) {
    engine::Application::OverrideDevelopmentBuild(false);
    // The same table is used, bad names included, and in a release build every one of them is
    // accepted.
    for (const NameCase& c : NAME_CASES)
        EXPECT_TRUE(FirebaseManager::CheckEventNameValid(c.eventName, c.paramName))
            << c.eventName << " / " << c.paramName;
    // The log is not cleared inside the loop, so a single entry from any of the names would make
    // this fail.
    EXPECT_EQ(CountLogs(LogType::Exception, ""), 0);
}

TEST_F(FirebaseNameCheck, ViolationsReachTheCrashReporterOnceReady) {
    engine::Application::OverrideDevelopmentBuild(true);
    // The facade has to be ready before the bad name is checked, because the crash reporter
    // receives nothing until then.
    StartFirebase();
    FirebaseManager::CheckEventNameValid("bad-name", "");
    const auto reports = Records(CRASH_REPORTER_FILE, "non_fatal");
    // The console gets the violation twice, but only the pass through LogException reaches the
    // crash reporter, hence one record.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["type"], "std::invalid_argument");
    EXPECT_EQ(reports[0]["message"], "Event 'bad-name' with param '' " + CHARACTERS_REPORT);
}

TEST_F(FirebaseNameCheck, OnlyTheNumericFormsCheckTheParameterName) {
    engine::Application::OverrideDevelopmentBuild(true);
    StartFirebase();
    // The string form lets "1st" through unreported although it starts with a digit; the
    // whole-number and fractional forms below do check it.
    FirebaseManager::LogEvent("stage_end", "1st", std::string("x"));
    EXPECT_EQ(CountLogs(LogType::Exception, CHARACTERS_REPORT), 0);
    FirebaseManager::LogEvent("stage_end", "1st", 3);
    EXPECT_EQ(CountLogs(LogType::Exception, "param '1st' " + CHARACTERS_REPORT), 2);
    FirebaseManager::LogEvent("stage_end", "1st", 0.5);
    // The log is kept between the calls, so the count is cumulative: two entries from the whole
    // number and two more from this one.
    EXPECT_EQ(CountLogs(LogType::Exception, "param '1st' " + CHARACTERS_REPORT), 4);
    // A bad name is reported, never held back.
    EXPECT_EQ(Records(ANALYTICS_FILE, "event").size(), 3u);
}

class FirebaseReadiness : public ServiceRun {
protected:
    // One answer given to a waiting callback, kept so that a test can check both how many came and
    // what they said.
    struct Call {
        const void* sender;
        bool ready;
    };
    // The callback holds a reference to the vector, not a copy. The vector must therefore live as
    // long as the callback can still be called, which includes the frames stepped after the first
    // answer.
    FirebaseManager::ReadyCallback Recorder(std::vector<Call>& calls) {
        return [&calls](const void* sender, bool ready) { calls.push_back({sender, ready}); };
    }
};

TEST_F(FirebaseReadiness, WaitingBeforeTheCheckIsAnsweredOnceWhenItFinishes) {
    std::vector<Call> calls;
    CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    FirebaseManager::CheckWaitForReady(Recorder(calls));
    // The check is still running at this point, so the callback is kept and not answered with a
    // provisional value.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    // The extra frames would bring out a second answer if the callback were not dropped after its
    // first.
    Frames(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sender, nullptr);
    EXPECT_TRUE(calls[0].ready);
    EXPECT_TRUE(FirebaseManager::FirebaseReady());
    EXPECT_NE(FirebaseManager::app, nullptr);
}

TEST_F(FirebaseReadiness, WaitingAfterTheCheckIsAnsweredAtOnce) {
    StartFirebase();
    std::vector<Call> calls;
    FirebaseManager::CheckWaitForReady(Recorder(calls));
    // The facade is ready already, so the answer comes inside CheckWaitForReady itself; no frame
    // has passed since the call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].ready);
    Frames(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(FirebaseReadiness, UnavailableDependenciesDropEverything) {
    // The status has to be set before StartFirebase, since the dependency check reads it during
    // the start.
    services::Analytics::Settings().dependencyStatus =
        services::DependencyStatus::UnavailableUpdateRequired;
    std::vector<Call> calls;
    // The wait is registered before any facade exists, and it must survive until one has been
    // started.
    FirebaseManager::CheckWaitForReady(Recorder(calls));
    StartFirebase();
    ASSERT_EQ(calls.size(), 1u);
    // A failed check still answers those who wait, with false, so they are not left hanging.
    EXPECT_FALSE(calls[0].ready);
    EXPECT_EQ(CountLogs(LogType::Error,
                        "Could not resolve all Firebase dependencies: UnavailableUpdateRequired"),
              1);

    FirebaseManager::LogEvent("stage_start");
    FirebaseManager::LogEvent("stage_end", "stage", 4);
    FirebaseManager::SetUserProperties("language", "en");
    FirebaseManager::LogCrashlytics("line");
    FirebaseManager::LogException(std::runtime_error("boom"), false);
    EXPECT_TRUE(Records(ANALYTICS_FILE).empty());
    EXPECT_TRUE(Records(CRASH_REPORTER_FILE).empty());
    // Five calls but one message: only the name-only event writes it. The whole-number event, the
    // user property and the two crash calls are dropped silently.
    EXPECT_EQ(CountLogs(LogType::Log, FirebaseManager::NOT_READY_MESSAGE), 1);
    // Readiness is known (false), so the unset-readiness error never appears.
    EXPECT_EQ(CountLogs(LogType::Error, READY_ERROR), 0);
}

TEST_F(FirebaseReadiness, ASecondFacadeRemovesItselfAndLeavesTheFirstAlone) {
    std::vector<Call> calls;
    auto& first = CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    FirebaseManager::CheckWaitForReady(Recorder(calls));
    auto& secondObject = CreateObject("FirebaseManager (2)");
    secondObject.AddComponent<FirebaseManager>();
    // The reference follows the object's lifetime and turns empty once the object is destroyed, so
    // it can be tested without touching a dead object.
    engine::Ref<engine::GameObject> second(secondObject);
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    Frames(3);
    EXPECT_FALSE(second);
    // The second component must neither take over the static instance nor clear it when it goes
    // away.
    EXPECT_EQ(FirebaseManager::instance.get(), &first);
    EXPECT_EQ(calls.size(), 1u);  // one check, one answer
}

TEST_F(FirebaseReadiness, ItemsBeforeReadinessAreDroppedWithOneError) {
    // With a release build the naming rules stay out of the way, and only the missing readiness is
    // tested.
    engine::Application::OverrideDevelopmentBuild(false);
    FirebaseManager::LogEvent("stage_start");
    FirebaseManager::LogEvent("stage_end", "result", std::string("won"));
    FirebaseManager::LogEvent("stage_end", "stage", 4);
    FirebaseManager::LogEvent("stage_end", "time", 2.5);
    FirebaseManager::LogEvent("win", std::vector<services::Parameter>{{"stage", std::int64_t{1}}});
    FirebaseManager::LogScreenView("GameDraw", "Main");
    FirebaseManager::SetUserProperties("language", "en");
    FirebaseManager::SetCustomKey("stage", "ANIMAL_01--5");
    FirebaseManager::LogCrashlytics("line");
    FirebaseManager::LogException(std::runtime_error("boom"), false);
    // Ten calls are made while readiness is unknown, yet the error is written just once.
    EXPECT_EQ(CountLogs(LogType::Error, READY_ERROR), 1);
    // Said for the name-only, string, list and screen-view forms; the others stay silent.
    EXPECT_EQ(CountLogs(LogType::Log, FirebaseManager::NOT_READY_MESSAGE), 4);

    StartFirebase();
    // Becoming ready does not replay the earlier calls: both files stay empty, so nothing was
    // queued.
    EXPECT_TRUE(Records(ANALYTICS_FILE).empty());
    EXPECT_TRUE(Records(CRASH_REPORTER_FILE).empty());
}

class FirebaseRecording : public ServiceRun {};

TEST_F(FirebaseRecording, EachKindIsRecordedWithTypedParameters) {
    engine::Application::OverrideDevelopmentBuild(true);
    StartFirebase();
    FirebaseManager::LogEvent("stage_start");
    FirebaseManager::LogEvent("stage_end", "stage", 5);
    // A whole value passed as a double, chosen to see whether the recorded type follows the
    // argument and not the look of the number.
    FirebaseManager::LogEvent("hint_used", "seconds", 2.0);
    FirebaseManager::LogEvent(
        "win",
        std::vector<services::Parameter>{
            {"picture", std::string("ANIMAL_01")}, {"tries", std::int64_t{3}}, {"score", 0.75}});
    // The event name is fixed here: the first argument becomes the parameter's name and the second
    // its value. The expected name is "game_event_release" even though the build is set to
    // development.
    FirebaseManager::LogGameEvent("share", "mail");
    FirebaseManager::LogScreenView("GameDraw", "GameDrawController");
    FirebaseManager::SetUserProperties("language", "fr");
    FirebaseManager::SetCustomKey("stage", "ANIMAL_01--5");
    FirebaseManager::LogCrashlytics("opened settings");
    FirebaseManager::LogException(std::runtime_error("boom"), false);

    using nlohmann::json;
    // Builds a parameter as it appears in the record, with its type spelled out, so a wrong type
    // fails the comparison as surely as a wrong value.
    const auto param = [](const char* name, const char* type, json value) {
        return json{{"name", name}, {"type", type}, {"value", value}};
    };
    const auto events = Records(ANALYTICS_FILE, "event");
    // Asserted before the loop, which indexes the events by position and would otherwise read past
    // a shorter list.
    ASSERT_EQ(events.size(), 6u);
    const std::vector<std::pair<std::string, json>> expected = {
        {"stage_start", json::array()},
        {"stage_end", json::array({param("stage", "int", 5)})},
        {"hint_used", json::array({param("seconds", "double", 2.0)})},
        {"win", json::array({param("picture", "string", "ANIMAL_01"), param("tries", "int", 3),
                             param("score", "double", 0.75)})},
        {"game_event_release", json::array({param("share", "string", "mail")})},
        {"screen_view", json::array({param("screen_name", "string", "GameDraw"),
                                     param("screen_class", "string", "GameDrawController")})},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i]["name"], expected[i].first);
        EXPECT_EQ(events[i]["params"], expected[i].second) << expected[i].first;
        // The time differs from run to run, so only its form is checked.
        EXPECT_TRUE(events[i]["time"].is_string());
    }
    // A double stays a double in the record even when it is whole.
    EXPECT_TRUE(events[2]["params"][0]["value"].is_number_float());

    const auto properties = Records(ANALYTICS_FILE, "user_property");
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0]["name"], "language");
    EXPECT_EQ(properties[0]["value"], "fr");

    // Read without a filter on the kind, so the three records also prove that the file keeps the
    // order of the calls: key, log line, exception.
    const auto crash = Records(CRASH_REPORTER_FILE);
    ASSERT_EQ(crash.size(), 3u);
    EXPECT_EQ(crash[0]["kind"], "custom_key");
    EXPECT_EQ(crash[0]["key"], "stage");
    EXPECT_EQ(crash[0]["value"], "ANIMAL_01--5");
    EXPECT_EQ(crash[1]["kind"], "log");
    EXPECT_EQ(crash[1]["message"], "opened settings");
    EXPECT_EQ(crash[2]["kind"], "non_fatal");
    EXPECT_EQ(crash[2]["type"], "std::runtime_error");
    EXPECT_EQ(crash[2]["message"], "boom");
    EXPECT_EQ(CountLogs(LogType::Exception, "boom"), 0);  // not asked to write it
}

TEST_F(FirebaseRecording, ExceptionsGoToTheConsoleWhetherOrNotReady) {
    // The flag asks for a console entry, which does not depend on readiness. The report to the
    // crash service does, so "early" is seen in the console only and "late" in both places.
    FirebaseManager::LogException(std::runtime_error("early"), true);
    EXPECT_EQ(CountLogs(LogType::Exception, "early"), 1);
    StartFirebase();
    FirebaseManager::LogException(std::runtime_error("late"), true);
    EXPECT_EQ(CountLogs(LogType::Exception, "late"), 1);
    const auto reports = Records(CRASH_REPORTER_FILE, "non_fatal");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["message"], "late");
}

TEST_F(FirebaseRecording, ANewRunStartsWithReadinessUnknown) {
    StartFirebase();
    StopEngine();
    // Readiness has three states. Stopping the engine must bring back the unknown one, not false,
    // since false stands for a check that ran and failed.
    EXPECT_FALSE(FirebaseManager::firebaseReady.has_value());
    EXPECT_FALSE(FirebaseManager::instance);
}

}  // namespace
