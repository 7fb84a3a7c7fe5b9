#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
    const std::filesystem::path temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", temp);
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
        // Only the writer's own "<file>.tmp" beside its file: a folder given with --data-dir
        // may hold other programs' temporary files too.
        if (temp.extension() != ".tmp" || !it->is_regular_file(ignored) ||
            !fs::is_regular_file(fs::path(temp).replace_extension(), ignored))
            continue;
        if (fs::remove(temp, ignored)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " unfinished temporary file" +
                  (removed == 1 ? "" : "s") + " from " + folder.string());
    return removed;
}

}  // namespace engine
