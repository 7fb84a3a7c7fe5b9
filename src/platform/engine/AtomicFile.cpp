#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Failure(const char* step, const std::filesystem::path& file) {
    return std::string(step) + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", temp);
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            std::string error = Failure("cannot write", temp);
            ::close(fd);
            return error;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        std::string error = Failure("cannot flush", temp);
        ::close(fd);
        return error;
    }
    if (::close(fd) != 0) return Failure("cannot close", temp);
    return MoveFileAtomically(temp, target);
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

}  // namespace engine
