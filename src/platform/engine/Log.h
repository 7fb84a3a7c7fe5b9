#pragma once
// The console log. Every line is printed to stderr and raised as a message notification that
// diagnostics subscribe to. Safe to call from any thread; handlers run on the calling thread.
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogMessage {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
};

namespace Log {
void Info(std::string_view message);
// A developer's trace line (a path, a name): raised like an info line, but printed to stderr
// only when verbose output is on, so the console stays readable for players.
void Detail(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(const std::exception& exception);
void Exception(std::string_view what);

// Raised for every line, with its stack trace for errors and exceptions.
Event<const LogMessage&>& MessageReceived();

// Tests silence stderr to keep their output readable; the notification is always raised.
void SetEchoToStderr(bool echo);
// Whether Detail lines are printed too (off by default; `--verbose`).
void SetVerbose(bool verbose);
}  // namespace Log

const char* ToString(LogType type);

}  // namespace engine
