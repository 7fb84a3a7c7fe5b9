#include "platform/services/Recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/engine/Application.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/DiskSpace.h"
#include "platform/engine/Log.h"

namespace services::Recorder {
namespace {

std::mutex g_fileMutex;
std::set<std::filesystem::path> g_dropping;  // files a nearly full disk stopped, under the mutex

std::filesystem::path OlderPath(const std::filesystem::path& path) {
    return path.string() + ".1";
}

// Appends one whole line. A file that a crash left without its final newline gets one first,
// so the cut record never swallows this one; a file that would pass its size limit becomes
// the older file first.
std::string AppendLine(const std::filesystem::path& path, const std::string& line) {
    const auto fail = [&path](int fd) {
        const std::string error = path.string() + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return error;
    };
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return fail(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fail(fd);
    auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > 0 && size + line.size() + 1 > MAX_FILE_BYTES) {
        ::close(fd);
        if (std::rename(path.c_str(), OlderPath(path).c_str()) != 0) return fail(-1);
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return fail(fd);
        size = 0;
    }
    std::string text;
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, static_cast<off_t>(size - 1)) != 1) return fail(fd);
    if (last != '\n') text += '\n';
    text += line;
    text += '\n';
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A full disk takes part of the line: it goes again, so the file ends in whole
            // records (and the next record needs no line break of its own).
            const int error = errno;
            [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(size));
            errno = error != 0 ? error : ENOSPC;
            return fail(fd);
        }
        done += static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0) return fail(-1);
    return {};
}

// Runs outside the lock, hence gmtime_r with its own buffer. 45 ms past the second ends the text
// in ".045Z".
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
    std::string error;
    bool dropped = false;
    {
        std::lock_guard lock(g_fileMutex);
        const std::filesystem::path path = PathOf(fileName);
        // The journals are the stand-ins' record, not the player's: on a nearly full disk they
        // stop, leaving the rest to the progress. Said once per file.
        if (!engine::LeavesProgressReserve(path.parent_path(), line.size() + 1))
            dropped = g_dropping.insert(path).second;
        else
            error = AppendLine(path, line);
    }
    if (dropped)
        engine::Log::Warning("The disk is nearly full: no more records are written to " + fileName +
                             ", to keep room for the player's progress");
    if (!error.empty()) engine::Log::Error("Could not record to " + error);
}

std::vector<nlohmann::json> ReadAll(const std::string& fileName) {
    std::vector<nlohmann::json> records;
    std::lock_guard lock(g_fileMutex);
    // A file that does not exist simply yields no lines.
    for (const auto& path : {OlderPath(PathOf(fileName)), PathOf(fileName)}) {
        std::ifstream in(path, std::ios::binary);
        std::string ignored;
        for (std::string line; std::getline(in, line);)
            if (auto record = engine::ParseJson(line, ignored))
                records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace services::Recorder
