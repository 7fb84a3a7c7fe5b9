#include "app/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return "it is not a folder";
    fs::create_directories(folder, ec);
    if (ec) return "it cannot be created (" + ec.message() + ")";
    // Permissions alone do not tell: a read-only mount, a full quota or root's rights decide
    // too. The ".tmp" ending lets the start-up clean-up take a probe left by a killed run.
    const fs::path probe = folder / (".write-check-" + std::to_string(::getpid()) + ".tmp");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    const bool written = ::write(fd, "q", 1) == 1;
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return std::strerror(writeError);
    return std::nullopt;
}

}  // namespace app
