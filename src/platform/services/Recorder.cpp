#include "platform/services/Recorder.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace services::Recorder {
namespace {

std::mutex g_fileMutex;

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

std::filesystem::path PathOf(const std::string& fileName) {
    return engine::Application::PersistentDataPath() / fileName;
}

void Append(const std::string& fileName, nlohmann::json record) {
    record["time"] = UtcNow();
    // Replacement of invalid UTF-8 keeps one bad name from costing the whole record.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto path = PathOf(fileName);
    bool written = false;
    {
        std::lock_guard lock(g_fileMutex);
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << line << '\n';
        out.close();
        written = static_cast<bool>(out);
    }
    if (!written) engine::Log::Error("Could not record to " + path.string());
}

std::vector<nlohmann::json> ReadAll(const std::string& fileName) {
    std::vector<nlohmann::json> records;
    std::lock_guard lock(g_fileMutex);
    std::ifstream in(PathOf(fileName), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_discarded()) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace services::Recorder
