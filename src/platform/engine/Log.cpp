/*
 * Turns each log call into a LogMessage, prints it to stderr if the flags allow, and raises it to
 * subscribers. The logging functions choose the type and pass the text to Emit, which makes both
 * deliveries in that order on the calling thread. The two atomic flags control printing alone, so
 * silencing stderr doesn't hide a message from subscribers.
 */
#include "platform/engine/Log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::atomic<bool> g_echo{true};
std::atomic<bool> g_verbose{false};

std::string CaptureStackTrace() {
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    if (!symbols) return trace;
    // Skip this function and the Log entry point.
    for (int i = 2; i < count; ++i) {
        trace += symbols[i];
        trace += '\n';
    }
    // backtrace_symbols allocates one block for the array and its strings, so one free releases
    // both.
    std::free(symbols);
    return trace;
}

void Emit(LogType type, std::string_view message, bool detail = false) {
    LogMessage msg{std::string(message), {}, type};
    // The trace shows where the error was logged, not where an exception was thrown.
    if (type == LogType::Error || type == LogType::Exception) msg.stackTrace = CaptureStackTrace();
    const bool shown = !detail || g_verbose.load(std::memory_order_relaxed);
    if (shown && g_echo.load(std::memory_order_relaxed)) {
        static std::mutex stderrMutex;
        // Released before Raise, so a handler that logs again doesn't block on a mutex its own
        // thread holds.
        std::lock_guard lock(stderrMutex);
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()),
                     message.data());
    }
    Log::MessageReceived().Raise(msg);
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Warning:
            return "warning";
        case LogType::Log:
            return "info";
        case LogType::Exception:
            return "exception";
    }
    return "info";
}

namespace Log {
void Info(std::string_view message) {
    Emit(LogType::Log, message);
}
void Detail(std::string_view message) {
    Emit(LogType::Log, message, true);
}
void Warning(std::string_view message) {
    Emit(LogType::Warning, message);
}
void Error(std::string_view message) {
    Emit(LogType::Error, message);
}
void Exception(const std::exception& exception) {
    Emit(LogType::Exception, exception.what());
}
void Exception(std::string_view what) {
    Emit(LogType::Exception, what);
}

Event<const LogMessage&>& MessageReceived() {
    // Built on first use, so logging during static initialization elsewhere finds it ready.
    static Event<const LogMessage&> event;
    return event;
}

void SetEchoToStderr(bool echo) {
    g_echo.store(echo, std::memory_order_relaxed);
}

void SetVerbose(bool verbose) {
    g_verbose.store(verbose, std::memory_order_relaxed);
}
}  // namespace Log

}  // namespace engine
