#pragma once
// The player's data folder must be a folder we can write before anything starts: every save,
// the database copy and the logs go there, and a game that cannot keep progress must not look
// as if it could. It is one player's: two copies of the game on it would each write their own
// progress over the other's, so a copy holds it for its whole run.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Creates the folder when it is missing and proves it writable with a scratch file. None when
// usable; otherwise why not ("it is a file", "Permission denied", "Read-only file system").
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder);

// An advisory lock on LOCK_FILE in the data folder, held until destroyed (or the process ends,
// however it ends: the system drops it with the process).
class DataFolderLock {
public:
    static constexpr const char* LOCK_FILE = "quillora.lock";

    // The lock, or none with `problem` saying why (another copy holds it: its process id).
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder,
                                              std::string& problem);
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace app
