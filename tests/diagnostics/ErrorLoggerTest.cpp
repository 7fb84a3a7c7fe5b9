/*
 * Checks which log messages reach the daily text file, under what name and in what layout. The
 * fixture pins the clock through a static call on ErrorLogger, so the file name and the time in an
 * entry are known beforehand. A test initialises the logger, sends messages through engine::Log or
 * straight to HandleLog, and then reads the file back from dataDir. The captured engine log serves
 * as a second witness, because a successful write announces itself there with a "Message logged
 * to" line.
 */
#include "diagnostics/ErrorLogger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/services/ServiceRun.h"

namespace {

using engine::LogType;

// std::tm counts years from 1900 and months from 0, so 2024 and 1 are stored as 124 and 0. The
// weekday and day of the year stay zero because nothing normalises the value.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

class ErrorLog : public ServiceRun {
protected:
    ErrorLog() { SetNow(LocalTime(2024, 1, 31, 14, 5, 9)); }

    // The closure holds its own copy of the time, so the clock stands still until the next SetNow.
    void SetNow(std::tm time) {
        ErrorLogger::SetClock([time] { return time; });
    }

    // A file that does not exist reads as empty text, just like an empty one, and the tests use
    // that to show that nothing was written. Binary mode keeps the line ends as they are on disk.
    std::string FileText(const std::string& name) {
        std::ifstream in(dataDir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ErrorLog, AnExceptionOnAGivenDateAppendsItsEntryToThatDaysFile) {
    ErrorLogger::Initialize(std::nullopt);
    engine::Log::Exception("boom");
    const std::string text = FileText("log_20240131.txt");
    const std::string head = "2024-01-31 14:05:09Z: boom\nLog type: Exception.\nStack trace:\n";
    // Searching backwards from position 0 can match at index 0 alone, so this is a prefix test.
    // The stack trace that follows the head is left open, and the next check covers the blank line
    // that closes the entry.
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("\n\n"));
    EXPECT_EQ(
        CountLines(LogType::Log, "Message logged to " + (dataDir / "log_20240131.txt").string()),
        1);
}

// Calls HandleLog directly so that the stack trace is known and the whole file can be compared. An
// empty trace still leaves its line, hence three line ends after "Stack trace:" in the second
// entry.
TEST_F(ErrorLog, EntriesFollowTheFormatAndAppendInOrder) {
    ErrorLogger::Initialize(std::nullopt);
    ErrorLogger::HandleLog("first", "at Game.Update", LogType::Error);
    SetNow(LocalTime(2024, 1, 31, 23, 59, 59));
    ErrorLogger::HandleLog("second", "", LogType::Exception);
    EXPECT_EQ(FileText("log_20240131.txt"),
              "2024-01-31 14:05:09Z: first\nLog type: Error.\nStack trace:\nat Game.Update\n\n"
              "2024-01-31 23:59:59Z: second\nLog type: Exception.\nStack trace:\n\n\n");

    // Two seconds after the previous entry the date has changed, and the month with it. The logger
    // is not initialised again, so the file name must come from the clock at the time of writing.
    SetNow(LocalTime(2024, 2, 1, 0, 0, 1));
    ErrorLogger::HandleLog("third", "", LogType::Error);
    EXPECT_EQ(FileText("log_20240201.txt").rfind("2024-02-01 00:00:01Z: third\n", 0), 0u);
}

TEST_F(ErrorLog, OnlyIncludedTypesAreWritten) {
    ErrorLogger::Initialize(std::nullopt);
    engine::Log::Warning("just a warning");
    engine::Log::Info("just info");
    EXPECT_TRUE(FileText("log_20240131.txt").empty());

    // The new set replaces the default one and is not added to it: errors, which are written by
    // default, are skipped from here on.
    ErrorLogger::SetLogTypesIncluded({LogType::Warning});
    engine::Log::Warning("now written");
    engine::Log::Error("now skipped");
    const std::string text = FileText("log_20240131.txt");
    EXPECT_NE(text.find("now written\nLog type: Warning."), std::string::npos);
    EXPECT_EQ(text.find("now skipped"), std::string::npos);
}

TEST_F(ErrorLog, ItsOwnLineIsNeverWrittenBack) {
    // With info lines included, the "Message logged to" line would otherwise log itself
    // forever.
    ErrorLogSetting setting;
    setting.logTypesIncluded = {LogType::Log};
    ErrorLogger::Initialize(setting);
    engine::Log::Info("hello");
    const std::string text = FileText("log_20240131.txt");
    // The entry itself must be there, otherwise the check for the missing "Message logged to" line
    // would also hold for a logger that wrote nothing.
    EXPECT_NE(text.find(": hello\n"), std::string::npos);
    EXPECT_EQ(text.find("Message logged to"), std::string::npos);
}

TEST_F(ErrorLog, InitialisingTwiceDoesNotWriteTwice) {
    ErrorLogger::Initialize(std::nullopt);
    ErrorLogger::Initialize(std::nullopt);
    engine::Log::Error("once");
    const std::string text = FileText("log_20240131.txt");
    // The first and the last occurrence coincide for a single entry. A second subscription to the
    // engine log would write the text twice and move them apart.
    EXPECT_EQ(text.find("once"), text.rfind("once"));
}

// The flag names the kinds of build that write the file. DevBuild alone writes nothing in a build
// that is not a development build, Release alone writes nothing in a development build, and both
// together write in either.
TEST_F(ErrorLog, TheFileLogFollowsItsFlag) {
    struct Case {
        DebugModeFlag flag;
        bool developmentBuild;
        bool written;
    };
    for (const Case& c :
         {Case{DebugModeFlag::Release | DebugModeFlag::DevBuild, false, true},
          Case{DebugModeFlag::Release | DebugModeFlag::DevBuild, true, true},
          Case{DebugModeFlag::DevBuild, false, false}, Case{DebugModeFlag::Release, true, false}}) {
        // The clock is the same in the four cases, so they share one file name; an entry left by
        // an earlier case would pass for one of this case.
        std::filesystem::remove(dataDir / "log_20240131.txt");
        engine::Application::OverrideDevelopmentBuild(c.developmentBuild);
        ErrorLogSetting setting;
        setting.logFlag = c.flag;
        ErrorLogger::Initialize(setting);
        engine::Log::Error("flagged");
        EXPECT_EQ(FileText("log_20240131.txt").empty(), !c.written)
            << static_cast<int>(c.flag) << " " << c.developmentBuild;
        // Ends this case's logger before the next round initialises it with another flag.
        ErrorLogger::Shutdown();
    }
}

TEST_F(ErrorLog, AnUnwritableFolderCostsTheEntryAndNothingElse) {
    // A regular file takes the place of the data folder, so no log file can be created beneath it.
    const auto blocker = dataDir / "not-a-folder";
    std::ofstream(blocker) << "x";
    engine::Application::SetPersistentDataPath(blocker);
    ErrorLogger::Initialize(std::nullopt);
    // Drops the lines logged so far, so that the count of one below covers the failed entry alone.
    // A logger that reported its own failure through the engine log would raise that count.
    ClearLogs();
    engine::Log::Error("lost");
    EXPECT_FALSE(ErrorLogger::LogToTextFile("lost too"));
    EXPECT_EQ(CountLogs(LogType::Log, "Message logged to"), 0);
    EXPECT_EQ(Logs().size(), 1u);  // only the error itself
    // The path was set through a static call and not on the fixture, so the test puts it back
    // itself.
    engine::Application::SetPersistentDataPath(dataDir);
}

}  // namespace
