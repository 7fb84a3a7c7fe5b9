#pragma once
// What the stand-ins of the outside services "send" is appended, one JSON object a line, to a
// file in the persistent data folder, so a tester (or a test) can read what the game reported.
// Every record gets a "time" member: UTC wall-clock time, ISO 8601 with milliseconds.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services::Recorder {

inline constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
inline constexpr const char* CRASH_REPORTER_FILE = "crash_reporter.jsonl";

std::filesystem::path PathOf(const std::string& fileName);
// Safe from any thread. A file that cannot be written costs the record and an error log line.
void Append(const std::string& fileName, nlohmann::json record);
// The records of a file in order; lines that do not parse are skipped.
std::vector<nlohmann::json> ReadAll(const std::string& fileName);

}  // namespace services::Recorder
