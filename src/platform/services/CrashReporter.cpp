/*
 * Turns custom keys, log lines and caught exceptions into JSON records, each appended to the crash
 * reporter's file by a single Recorder call.
 */
#include "platform/services/CrashReporter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "platform/services/Recorder.h"

namespace services::CrashReporter {
namespace {

std::string TypeName(const std::exception& exception) {
    // typeid on a reference to a polymorphic type gives the dynamic type, so a std::runtime_error
    // passed as std::exception is still named as itself.
    const char* mangled = typeid(exception).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // Falls back to the raw name if demangling fails. The returned string is copied before the
    // buffer is freed.
    return status == 0 && demangled ? demangled.get() : mangled;
}

}  // namespace

void SetCustomKey(const std::string& key, const std::string& value) {
    Recorder::Append(Recorder::CRASH_REPORTER_FILE,
                     {{"kind", "custom_key"}, {"key", key}, {"value", value}});
}

void Log(const std::string& message) {
    Recorder::Append(Recorder::CRASH_REPORTER_FILE, {{"kind", "log"}, {"message", message}});
}

void LogException(const std::exception& exception) {
    Recorder::Append(
        Recorder::CRASH_REPORTER_FILE,
        {{"kind", "non_fatal"}, {"type", TypeName(exception)}, {"message", exception.what()}});
}

}  // namespace services::CrashReporter
