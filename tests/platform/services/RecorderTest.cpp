#include "platform/services/Recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"
#include "platform/services/ServiceRun.h"

namespace {

class Recorder : public ServiceRun {};

TEST_F(Recorder, SurvivesInvalidTextAndDamagedLines) {
    services::Recorder::Append("test.jsonl", {{"name", "bad \xFF byte"}});
    {
        std::ofstream out(services::Recorder::PathOf("test.jsonl"), std::ios::app);
        out << "{\"name\": \"cut off\n";  // a crash in the middle of a line
    }
    services::Recorder::Append("test.jsonl", {{"name", "after"}});

    const auto records = services::Recorder::ReadAll("test.jsonl");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["name"], "bad \xEF\xBF\xBD byte");  // U+FFFD in place of the bad byte
    EXPECT_EQ(records[1]["name"], "after");
    EXPECT_TRUE(records[1]["time"].is_string());
}

TEST(DependencyStatusText, ParsesSettingValues) {
    using services::DependencyStatus;
    struct Case {
        const char* text;
        std::optional<DependencyStatus> status;
    };
    for (const Case& c : {Case{"available", DependencyStatus::Available},
                          Case{"unavailable", DependencyStatus::UnavailableOther},
                          Case{"UNAVAILABLEMISSING", DependencyStatus::UnavailableMissing},
                          Case{"UnavailableUpdating", DependencyStatus::UnavailableUpdating},
                          Case{"maybe", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(services::ParseDependencyStatus(c.text), c.status) << c.text;
        if (c.status) {
            EXPECT_EQ(services::ParseDependencyStatus(ToString(*c.status)), c.status) << c.text;
        }
    }
}

}  // namespace
