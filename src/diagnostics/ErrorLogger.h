#pragma once
// Appends every included message of the engine's log (by default errors and exceptions) to a
// dated text file in the persistent data folder, "log_yyyyMMdd.txt" by the local date, one
// entry per message:
//   "2024-01-31 14:05:09Z: {message}\nLog type: {type}.\nStack trace:\n{stack trace}\n\n"
// (local time, not UTC, despite the Z). Each entry is one append to a freshly opened file, so
// messages from worker threads cannot interleave within an entry and a failure leaves nothing
// open. Error toasts come with the UI toolkit.
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/DebugModeFlag.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

// Which messages are written, and in which builds the file log and the toasts are on.
struct ErrorLogSetting {
    std::vector<engine::LogType> logTypesIncluded = {engine::LogType::Error,
                                                     engine::LogType::Exception};
    DebugModeFlag logFlag = DebugModeFlag::Release | DebugModeFlag::DevBuild;  // every build
    DebugModeFlag showToastFlag = DebugModeFlag::DevBuild;
};

class ErrorLogger {
public:
    using LogSetting = ErrorLogSetting;

    // The local date and time now.
    using LocalClock = std::function<std::tm()>;

    static inline LogSetting logSetting;

    // Null for the defaults. Starts the file log when its flag is on in this build; calling it
    // again replaces the setting without subscribing twice.
    static void Initialize(std::optional<LogSetting> p_LogSetting);
    // Stops listening to the log.
    static void Shutdown();

    static const std::vector<engine::LogType>& LogTypesIncluded() {
        return logSetting.logTypesIncluded;
    }
    static void SetLogTypesIncluded(std::vector<engine::LogType> types) {
        logSetting.logTypesIncluded = std::move(types);
    }
    static bool LogTypeIsIncluded(engine::LogType type);

    static void HandleLog(const std::string& message, const std::string& stackTrace,
                          engine::LogType type);
    static std::string CombineLogString(const std::string& message, const std::string& stackTrace,
                                        engine::LogType type);
    // Appends `msg` and a line break to the day's file; false when it cannot be written.
    static bool LogToTextFile(const std::string& msg);
    static std::filesystem::path LogFilePath();

    // The names entries use: Error, Assert, Warning, Log, Exception.
    static const char* LogTypeName(engine::LogType type);

    // Empty restores the system's local clock.
    static void SetClock(LocalClock clock);

private:
    static std::tm LocalNow();

    static inline engine::HandlerId s_handler = 0;
    static inline LocalClock s_clock;
};
