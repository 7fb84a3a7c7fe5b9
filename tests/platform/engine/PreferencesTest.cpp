/*
 * Checks that preferences survive on disk: value types, damaged files, single bad values, failed
 * saves, a writer killed while saving, and the engine's own saves on pause and quit. Constructing
 * a Preferences reads its file at once and moves or copies damaged content aside. The tests
 * therefore open a second object on the same path to see what was really written, rather than what
 * the first one holds in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "platform/engine/Preferences.h"
#include "support/EngineFixture.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The first object is gone before the second is built, so the values read back can come from the
// file alone.
TEST(PreferencesTest, ValuesRoundTripWithTheirTypes) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    {
        engine::Preferences prefs(file);
        prefs.SetInt("i", -7);
        prefs.SetFloat("f", 1.0f);  // must come back as a float, not an int
        prefs.SetString("s", "héllo \"quoted\"");
        ASSERT_TRUE(prefs.Save());
    }
    engine::Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("i"), -7);
    EXPECT_EQ(prefs.GetFloat("f"), 1.0f);
    EXPECT_EQ(prefs.GetString("s"), "héllo \"quoted\"");
    EXPECT_EQ(prefs.GetInt("f", 42), 42) << "a key of another type reads as the default";
    EXPECT_EQ(prefs.GetString("missing", "dflt"), "dflt");
    prefs.DeleteKey("i");
    EXPECT_FALSE(prefs.HasKey("i"));
}

TEST(PreferencesTest, DamagedFileIsKeptAsideWithAWarningAndDefaultsApply) {
    testing_support::LogCapture log;
    // In order: JSON cut off midway, text that is not JSON, valid JSON whose root is not an
    // object, an empty file, and brackets nested far too deep.
    const std::string damaged[] = {"{\"int\": {\"a\": 1", "not json at all", "[1,2,3]", "",
                                   std::string(100000, '[') + std::string(100000, ']')};
    for (const std::string& content : damaged) {
        testing_support::TempDir dir;
        const fs::path file = dir.path() / "prefs.json";
        std::ofstream(file) << content;
        engine::Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("a", 5), 5) << content;
        // The damaged file has been renamed, not copied, which leaves its path free: the save
        // below writes a new file and cannot overwrite the evidence.
        EXPECT_FALSE(fs::exists(file)) << content;
        int aside = 0;
        for (auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("prefs.json.damaged-")) ++aside;
        EXPECT_EQ(aside, 1) << content;
        prefs.SetInt("a", 1);
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "damaged"));
}

TEST(PreferencesTest, AValueOutOfRangeOrOfTheWrongTypeCostsOnlyItsOwnKey) {
    struct Case {
        const char* section;
        const char* value;
    };
    const Case cases[] = {
        {"int", "1e116"},       // a float where an int belongs
        {"int", "4294967397"},  // beyond int: would wrap to 101
        {"int", "-2147483649"}, {"int", "\"101\""}, {"int", "[101]"},
        {"float", "1e300"},  // beyond float
        {"float", "\"0.5\""},   {"string", "101"},  {"string", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + ": " + c.value);
        testing_support::LogCapture log;
        testing_support::TempDir dir;
        const fs::path file = dir.path() / "prefs.json";
        std::map<std::string, std::string> sections = {{"int", "\"CurrentStage\": 7"},
                                                       {"float", "\"volume\": 0.25"},
                                                       {"string", "\"name\": \"x\""}};
        // Adds the bad member beside a good one in the same section, so the test can show that its
        // neighbour survives. The first case yields {"float": {"volume": 0.25}, "int":
        // {"CurrentStage": 7, "bad": 1e116}, "string": {"name": "x"}}, with the sections in the
        // map's sorted order.
        sections[c.section] += std::string(", \"bad\": ") + c.value;
        std::string content;
        for (const auto& [name, members] : sections)
            content += (content.empty() ? "{" : ", ") + ("\"" + name + "\": {" + members + "}");
        std::ofstream(file) << content + "}";
        engine::Preferences prefs(file);

        // The key is read as all three types, since a rejected value must not turn up under
        // another type either.
        EXPECT_EQ(prefs.GetInt("bad", -1), -1);
        EXPECT_EQ(prefs.GetFloat("bad", -1), -1);
        EXPECT_EQ(prefs.GetString("bad", "dflt"), "dflt");
        EXPECT_FALSE(prefs.HasKey("bad"));
        EXPECT_EQ(prefs.GetInt("CurrentStage"), 7);
        EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
        EXPECT_EQ(prefs.GetString("name"), "x");
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"bad\""));
        // Unlike a file that cannot be parsed, this one stays in place, and a copy is set aside.
        EXPECT_TRUE(fs::exists(file));

        // The original is kept for whoever wants the value back; the next save drops it.
        int aside = 0;
        for (auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("prefs.json.damaged-")) ++aside;
        EXPECT_EQ(aside, 1);
        // The save writes the values held in memory, where the bad key was never taken in, so the
        // file read back no longer has it.
        ASSERT_TRUE(prefs.Save());
        engine::Preferences reread(file);
        EXPECT_FALSE(reread.HasKey("bad"));
    }
}

// Two damaged files in the same second (two starts in a row): each is kept.
TEST(PreferencesTest, EveryDamagedFileKeptAsideHasItsOwnName) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    // Maps the first line of a file to its name. If one set-aside file had replaced another, its
    // text would be missing here and the size would be below 3.
    std::map<std::string, std::string> aside;
    for (const char* content : {"first damage", "second damage", "third damage"}) {
        std::ofstream(file) << content;
        // Construction alone moves the file away, so the next pass writes a fresh one under the
        // same name.
        engine::Preferences prefs(file);
    }
    for (auto& entry : fs::directory_iterator(dir.path())) {
        std::ifstream in(entry.path());
        std::string text;
        std::getline(in, text);
        aside[text] = entry.path().filename().string();
    }
    EXPECT_EQ(aside.size(), 3u);
    for (const char* content : {"first damage", "second damage", "third damage"})
        EXPECT_TRUE(aside.contains(content)) << content;
}

// A save that cannot be written says why, to whoever listens, and keeps the values to try
// again; one that works clears the reason.
TEST(PreferencesTest, AFailedSaveIsRaisedAndRemembered) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    engine::Preferences prefs(file);
    std::vector<std::string> raised;
    prefs.SaveFailed.Add([&raised](const std::string& reason) { raised.push_back(reason); });
    // The payload must be larger than the 1024-byte limit below, or the save would succeed.
    prefs.SetString("payload", std::string(8192, 'x'));
    {
        testing_support::FileSizeLimit full(1024);
        EXPECT_FALSE(prefs.Save());
    }
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NE(raised[0].find("prefs.json"), std::string::npos) << raised[0];
    EXPECT_EQ(prefs.saveError(), raised[0]);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    // No value is set again before this retry: the failed save must have kept both the values and
    // the unsaved mark.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.saveError(), "");
    EXPECT_EQ(engine::Preferences(file).GetString("payload").size(), 8192u);
}

TEST(PreferencesTest, SurvivesBeingKilledAtRandomInstants) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    const std::string writer = std::string(QUILLORA_TEST_BIN_DIR) + "/quillora_prefs_writer";
    // The fixed seed repeats the same delays on every run, though the instant a kill lands still
    // depends on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int lastCounter = 0;
    for (int round = 0; round < 40; ++round) {
        std::error_code ec;
        // In the first round there is no file yet: the call sets ec and returns the minimum time,
        // so the file's first appearance counts as a change below.
        const auto before = fs::last_write_time(file, ec);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A successful execl does not return. If it fails, _exit ends the child without
            // running the parent's exit handlers or flushing its copied buffers, and the
            // WIFSIGNALED check then reports status 127.
            execl(writer.c_str(), writer.c_str(), file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Kill at a random instant once the writer is saving (its start-up time varies a lot
        // with the build), so most kills land in the middle of a save.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            auto now = fs::last_write_time(file, ec);
            if (!ec && now != before) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone also makes sure that nothing writes the file while it
        // is checked.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        if (!fs::exists(file)) continue;  // killed before its first save
        testing_support::LogCapture log;
        engine::Preferences prefs(file);
        ASSERT_FALSE(log.Contains(engine::LogType::Warning, "damaged")) << "round " << round;
        const int counter = prefs.GetInt("counter");
        EXPECT_GE(counter, lastCounter) << "a saved value went missing";
        const std::string payload = prefs.GetString("payload");
        // Counter, payload and half must come from one save. For counter 27 the payload is 4096
        // times 'b' (27 % 26 = 1) followed by "27", and half is 13.5; a mix of two saves would not
        // match.
        EXPECT_EQ(payload, std::string(4096, static_cast<char>('a' + counter % 26)) +
                               std::to_string(counter));
        EXPECT_EQ(prefs.GetFloat("half"), static_cast<float>(counter) / 2);
        lastCounter = counter;
    }
    // Without this, a writer that never saved would pass, because rounds without a file are
    // skipped.
    EXPECT_GT(lastCounter, 0) << "the writer never got a save through";
}

TEST(EnginePreferencesLifecycle, SavedOnPauseAndOnQuit) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    // Declared before the engine, which is given a pointer to it, so that the clock is destroyed
    // after the engine.
    engine::ManualClock clock;
    engine::EngineConfig config;
    config.clock = &clock;
    config.preferencesFile = file;
    {
        engine::Engine engine(config);
        engine.prefs().SetInt("paused", 1);
        engine.SetPaused(true);
        // Read while the engine is still alive, so the value must have been saved by the pause and
        // not by the engine's destructor.
        EXPECT_EQ(engine::Preferences(file).GetInt("paused"), 1);
        engine.prefs().SetInt("quit", 2);
        engine.Quit();
        // Quit is called first so that Run comes back; the file is then checked before the engine
        // is destroyed.
        engine.Run();
        EXPECT_EQ(engine::Preferences(file).GetInt("quit"), 2);
    }
}

}  // namespace
