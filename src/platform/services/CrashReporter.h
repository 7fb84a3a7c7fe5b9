#pragma once
// The local stand-in for the crash reporter: custom keys, log lines and non-fatal reports are
// recorded in Recorder::CRASH_REPORTER_FILE as lines of
//   {"kind":"custom_key","key":...,"value":...}
//   {"kind":"log","message":...}
//   {"kind":"non_fatal","type":...,"message":...}
#include <exception>
#include <string>

namespace services::CrashReporter {

void SetCustomKey(const std::string& key, const std::string& value);
void Log(const std::string& message);
// "type" is the exception's C++ type name, demangled.
void LogException(const std::exception& exception);

}  // namespace services::CrashReporter
