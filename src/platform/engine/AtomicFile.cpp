#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/engine/Log.h"

namespace engine {
namespace {

std::string Failure(const char* step, const std::filesystem::path& file) {
    return std::string(step) + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // A name of its own for every write: two writers of one file (a second copy of the game,
    // or two threads) never truncate or rename each other's half-written file.
    std::string name = target.string() + ".XXXXXX" + TEMP_SUFFIX;
    int fd = ::mkostemps(name.data(), static_cast<int>(std::strlen(TEMP_SUFFIX)), O_CLOEXEC);
    const std::filesystem::path temp = name;
    if (fd < 0) return Failure("cannot create", temp);
    ::fchmod(fd, 0644);
    // A failed write leaves no temporary file behind (a full disk would keep its part).
    const auto fail = [&temp](const char* step, int openFd) {
        std::string error = Failure(step, temp);
        if (openFd >= 0) ::close(openFd);
        ::unlink(temp.c_str());
        return error;
    };
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return fail("cannot write", fd);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) return fail("cannot flush", fd);
    if (::close(fd) != 0) return fail("cannot close", -1);
    std::string moved = MoveFileAtomically(temp, target);
    if (!moved.empty()) ::unlink(temp.c_str());
    return moved;
}

std::string MoveFileAtomically(const std::filesystem::path& from,
                               const std::filesystem::path& target) {
    if (std::rename(from.c_str(), target.c_str()) != 0) return Failure("cannot rename", from);
    // Make the rename itself durable.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::filesystem::path DamagedAsidePath(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string base = file.string() + ".damaged-" + std::to_string(stamp);
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // One level of subfolders is all the data folder has; a deeper walk could wander far.
    fs::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it.depth() >= 1) it.disable_recursion_pending();
        const fs::path& temp = it->path();
        std::error_code ignored;
        // The caller holds the folder's lock, so no other writer of ours is at work: every
        // "*.tmp" is a leftover, whether or not the file it was to replace exists.
        if (temp.extension() != TEMP_SUFFIX || !it->is_regular_file(ignored)) continue;
        if (fs::remove(temp, ignored)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " unfinished temporary file" +
                  (removed == 1 ? "" : "s") + " from " + folder.string());
    return removed;
}

}  // namespace engine
