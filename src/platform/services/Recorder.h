#pragma once
// What the stand-ins of the outside services "send" is appended, one JSON object a line, to a
// file in the persistent data folder, so a tester (or a test) can read what the game reported.
// Every record gets a "time" member: UTC wall-clock time, ISO 8601 with milliseconds.
// A file is kept below MAX_FILE_BYTES: the record that would pass the limit starts a new file,
// and the full one is kept as <name>.1 (replacing the one before): the two take at most 8 MB.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services::Recorder {

inline constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
inline constexpr const char* CRASH_REPORTER_FILE = "crash_reporter.jsonl";
// About ten full games of analytics events.
inline constexpr std::uintmax_t MAX_FILE_BYTES = 4 * 1024 * 1024;

std::filesystem::path PathOf(const std::string& fileName);
// Safe from any thread. A file that cannot be written costs the record and an error log line.
void Append(const std::string& fileName, nlohmann::json record);
// The records of a file in order, the older file's first; lines that do not parse are skipped.
std::vector<nlohmann::json> ReadAll(const std::string& fileName);

}  // namespace services::Recorder
