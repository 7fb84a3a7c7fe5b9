/*
 * Tests the folder by using it: creates it, writes one byte to a scratch file and returns the
 * system's error text if a step fails. The lock is taken on a file inside that folder, so a
 * missing folder has to go through the check first. A lock object owns one open descriptor, and
 * closing it gives the lock up.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/engine/AtomicFile.h"

namespace app {

std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return "it is not a folder";
    fs::create_directories(folder, ec);
    if (ec) return "it cannot be created (" + ec.message() + ")";
    // Permissions alone do not tell: a read-only mount, a full quota or root's rights decide
    // too. The ".tmp" ending lets the start-up clean-up take a probe left by a killed run.
    const fs::path probe =
        folder / (".write-check-" + std::to_string(::getpid()) + engine::TEMP_SUFFIX);
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    const bool written = ::write(fd, "q", 1) == 1;
    // Saved now because close and unlink may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return std::strerror(writeError);
    return std::nullopt;
}

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                   std::string& problem) {
    const std::filesystem::path file = folder / LOCK_FILE;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "its lock file " + file.string() + " cannot be opened: " + std::strerror(errno);
        return std::nullopt;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for the other copy to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char holder[32] = {};
        const ssize_t length = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (error != EWOULDBLOCK) {
            problem =
                "its lock file " + file.string() + " cannot be locked: " + std::strerror(error);
            return std::nullopt;
        }
        // A failed read (-1) or an empty file gives an empty id, and the message then leaves out
        // the process.
        std::string pid(holder, length > 0 ? static_cast<std::size_t>(length) : 0);
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        problem = "another copy of the game is using it" +
                  (pid.empty() ? std::string() : " (process " + pid + ")") +
                  "; close that one first";
        return std::nullopt;
    }
    // Only for the message above: the lock itself is the flock, so a failed write is harmless.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncated only once the lock is held, so a refused copy cannot erase the holder's id.
    // Without it, "99\n" over "12345\n" would leave "99\n45\n".
    [[maybe_unused]] const bool noted =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    return DataFolderLock(fd);
}

// The source is left with -1, so destroying the temporary that Take returns from does not close
// the descriptor and drop the lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace app
