/*
 * Each limit is checked before the data it concerns is used: a file's type and size before
 * reading, the running total before each append, and bracket depth without building a document.
 * ReadRegularFile reports failure through the error field and sets the text only once the whole
 * file has been read. The other two functions work on text already in memory and keep no state
 * between calls.
 */
#include "platform/engine/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead result;
    // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return result;
    }
    struct stat status {};
    // Checked on the open descriptor rather than the path, so the answer holds for the very file
    // that is read below.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        result.error = path.string() + " is not a regular file";
        return result;
    }
    const auto tooLarge = [&] {
        return path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    };
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        ::close(fd);
        result.error = tooLarge();
        return result;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // With a limit of 10 and 8 bytes held, a read of 2 is appended and a read of 3 is refused.
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > maxBytes) {
            // Past the limit: the file grew while it was read.
            result.error =
                got < 0 ? "cannot read " + path.string() + ": " + std::strerror(errno) : tooLarge();
            ::close(fd);
            return result;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.text = std::move(text);
    return result;
}

std::string JsonNestingError(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return "nested deeper than " + std::to_string(maxDepth) + " levels";
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth is unsigned: lowering it at zero would wrap to a huge value.
            --depth;
        }
    }
    return {};
}

std::string Excerpt(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    return std::string(text.substr(0, maxChars)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

}  // namespace engine
