#pragma once
// The player's data folder must be a folder we can write before anything starts: every save,
// the database copy and the logs go there, and a game that cannot keep progress must not look
// as if it could.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Creates the folder when it is missing and proves it writable with a scratch file. None when
// usable; otherwise why not ("it is a file", "Permission denied", "Read-only file system").
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder);

}  // namespace app
