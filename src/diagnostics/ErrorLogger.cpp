/*
 * Listens to the engine's log and passes included messages on to a dated text file and, where
 * enabled, to toasts. Initialize stores the setting and subscribes up to two handlers, which read
 * the list of included types again for each message. File entries are written on the thread that
 * logged them, while toasts are posted to the main thread. Both paths can cause new log messages,
 * so each has a per-thread flag that stops it from feeding itself.
 */
#include "diagnostics/ErrorLogger.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "diagnostics/DebugManager.h"
#include "diagnostics/ToastMessage.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace {

// A message logged while an entry is being written (our own "Message logged to" line, or
// anything a setting that includes it would write again) is not written once more.
thread_local bool t_writing = false;
// Set only around ShowMessage on the main thread, so errors from other threads are still toasted
// meanwhile.
thread_local bool t_toasting = false;
constexpr float TOAST_SECONDS = 5;

// strftime returns 0 when the result does not fit, which gives an empty string; the longest format
// used here needs 20 characters.
std::string Format(const std::tm& time, const char* format) {
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &time);
    return std::string(text, length);
}

}  // namespace

void ErrorLogger::Initialize(std::optional<LogSetting> p_LogSetting) {
    logSetting = p_LogSetting.value_or(LogSetting{});
    // Removes the handlers of an earlier call, without which each message would be written twice.
    Shutdown();
    // The flags are checked only here, so a later change of debug mode adds or removes no handler.
    // With the defaults a release build gets the file handler alone and a development build gets
    // both.
    if (DebugManager::CheckDebugFlag(logSetting.logFlag)) {
        s_handler = engine::Log::MessageReceived().Add(
            [](const engine::LogMessage& m) { HandleLog(m.message, m.stackTrace, m.type); });
    }
    if (DebugManager::CheckDebugFlag(logSetting.showToastFlag)) {
        s_toastHandler = engine::Log::MessageReceived().Add(
            [](const engine::LogMessage& m) { ShowToast(m.message, m.stackTrace, m.type); });
    }
}

void ErrorLogger::ShowToast(const std::string& message, const std::string& /*stackTrace*/,
                            engine::LogType type) {
    // A toast that cannot be shown logs an error itself; that error is not toasted again.
    if (t_toasting || !LogTypeIsIncluded(type) || !engine::Engine::HasCurrent()) return;
    // The message is copied into the task, which may run after the log call has returned.
    engine::Engine::Current().mainThread().Post([message] {
        t_toasting = true;
        ToastMessage::ShowMessage(message, TOAST_SECONDS);
        t_toasting = false;
    });
}

void ErrorLogger::Shutdown() {
    if (s_handler != 0) engine::Log::MessageReceived().Remove(s_handler);
    if (s_toastHandler != 0) engine::Log::MessageReceived().Remove(s_toastHandler);
    // Zero marks a handler as absent, so a repeated Shutdown removes nothing.
    s_handler = 0;
    s_toastHandler = 0;
}

bool ErrorLogger::LogTypeIsIncluded(engine::LogType type) {
    const auto& types = logSetting.logTypesIncluded;
    return std::find(types.begin(), types.end(), type) != types.end();
}

void ErrorLogger::HandleLog(const std::string& message, const std::string& stackTrace,
                            engine::LogType type) {
    if (t_writing || !LogTypeIsIncluded(type)) return;
    // LogToTextFile logs a line of its own on success, which comes back to HandleLog on this
    // thread and must stop at the check above.
    t_writing = true;
    LogToTextFile(CombineLogString(message, stackTrace, type));
    t_writing = false;
}

std::string ErrorLogger::CombineLogString(const std::string& message, const std::string& stackTrace,
                                          engine::LogType type) {
    // The closing line break and the one LogToTextFile adds leave an empty line between entries.
    return Format(LocalNow(), "%Y-%m-%d %H:%M:%SZ") + ": " + message +
           "\nLog type: " + LogTypeName(type) + ".\nStack trace:\n" + stackTrace + "\n";
}

bool ErrorLogger::LogToTextFile(const std::string& msg) {
    const auto path = LogFilePath();
    const std::string entry = msg + "\n";
    // Append mode creates a missing file and keeps earlier entries; binary mode leaves line breaks
    // as they are.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "ab"),
                                                            &std::fclose);
    if (!file) return false;
    // Unbuffered, so the entry goes out in one append.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    const bool written = std::fwrite(entry.data(), 1, entry.size(), file.get()) == entry.size();
    // The file is closed even after a short write, and release() keeps the smart pointer from
    // closing it again. A failed close counts as a failed write.
    if (std::fclose(file.release()) != 0 || !written) return false;
    engine::Log::Detail("Message logged to " + path.string());
    return true;
}

// The date is read on each call, so the first entry after midnight starts a new file; 31 January
// 2024 gives "log_20240131.txt".
std::filesystem::path ErrorLogger::LogFilePath() {
    return engine::Application::PersistentDataPath() /
           ("log_" + Format(LocalNow(), "%Y%m%d") + ".txt");
}

const char* ErrorLogger::LogTypeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "Error";
        case engine::LogType::Assert:
            return "Assert";
        case engine::LogType::Warning:
            return "Warning";
        case engine::LogType::Log:
            return "Log";
        case engine::LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumeration.
    return "Log";
}

void ErrorLogger::SetClock(LocalClock clock) {
    s_clock = std::move(clock);
}

std::tm ErrorLogger::LocalNow() {
    if (s_clock) return s_clock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime with its shared one, which matters because
    // messages may come from several threads.
    localtime_r(&now, &local);
    return local;
}
