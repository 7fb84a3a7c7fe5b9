#include "platform/services/Recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"
#include "platform/services/ServiceRun.h"
#include "support/FileSizeLimit.h"

namespace {

class Recorder : public ServiceRun {};

TEST_F(Recorder, SurvivesInvalidTextAndDamagedLines) {
    // The byte 0xFF never occurs in UTF-8, and the JSON library throws on such text by default
    // when it writes.
    services::Recorder::Append("test.jsonl", {{"name", "bad \xFF byte"}});
    {
        // The inner scope closes the stream, so the damaged text is on disk before the next
        // Append.
        std::ofstream out(services::Recorder::PathOf("test.jsonl"), std::ios::app);
        out << "{\"name\": \"cut off\n";  // a damaged line
    }
    services::Recorder::Append("test.jsonl", {{"name", "after"}});
    {
        std::ofstream out(services::Recorder::PathOf("test.jsonl"), std::ios::app);
        out << "{\"name\": \"cut off";  // a crash in the middle of a line: no newline
    }
    // If this record were glued to the cut-off text, both would be lost as one unreadable line.
    services::Recorder::Append("test.jsonl", {{"name", "after the crash"}});

    const auto records = services::Recorder::ReadAll("test.jsonl");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["name"], "bad \xEF\xBF\xBD byte");  // U+FFFD in place of the bad byte
    EXPECT_EQ(records[1]["name"], "after");
    EXPECT_TRUE(records[1]["time"].is_string());
    EXPECT_EQ(records[2]["name"], "after the crash");
}

TEST_F(Recorder, AFullFileIsKeptAsTheOlderOneAndANewOneStarts) {
    // Records of 64 KB: the limit is passed after a few dozen of them, twice.
    const std::string payload(64 * 1024, 'x');
    // Writing 2.5 limits' worth fills two files and half of a third.
    const int count = static_cast<int>(2.5 * services::Recorder::MAX_FILE_BYTES / payload.size());
    for (int i = 0; i < count; ++i)
        services::Recorder::Append("big.jsonl", {{"n", i}, {"payload", payload}});

    const auto current = services::Recorder::PathOf("big.jsonl");
    const auto older = std::filesystem::path(current.string() + ".1");
    EXPECT_LE(std::filesystem::file_size(current), services::Recorder::MAX_FILE_BYTES);
    EXPECT_LE(std::filesystem::file_size(older), services::Recorder::MAX_FILE_BYTES);
    EXPECT_FALSE(std::filesystem::exists(older.string() + ".1")) << "only one older file";

    const auto records = services::Recorder::ReadAll("big.jsonl");
    // About 1.5 of the 2.5 limits remain, some 60 percent of the records. The current file alone
    // would hold about 20 percent, so ReadAll has to include the older one.
    ASSERT_GT(records.size(), count / 2u);
    EXPECT_EQ(records.back()["n"], count - 1);
    // Steps of exactly one show that nothing is lost or reordered where one file follows the
    // other.
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_EQ(records[i]["n"].get<int>(), records[i - 1]["n"].get<int>() + 1);
}

// A disk that fills in the middle of a record (here a limit on file size) costs that record
// only: the file still ends in whole lines, and the next record that fits is kept.
TEST_F(Recorder, ARecordCutByAFullDiskLeavesNoHalfLine) {
    services::Recorder::Append("full.jsonl", {{"n", 1}});
    const auto file = services::Recorder::PathOf("full.jsonl");
    const auto before = std::filesystem::file_size(file);
    {
        testing_support::FileSizeLimit full(before + 16);
        services::Recorder::Append("full.jsonl", {{"n", 2}, {"payload", std::string(200, 'x')}});
    }
    EXPECT_EQ(std::filesystem::file_size(file), before);
    services::Recorder::Append("full.jsonl", {{"n", 3}});
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    EXPECT_EQ(lines, 2);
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
            // The name a status prints as must parse back to it, even where the accepted text was
            // a shorter alias.
            EXPECT_EQ(services::ParseDependencyStatus(ToString(*c.status)), c.status) << c.text;
        }
    }
}

}  // namespace
