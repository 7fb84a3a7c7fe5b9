#pragma once
// Replacing a file so that a crash at any instant leaves either the old or the new content.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Every temporary file of the data folder ends so: the start-up sweep knows them by it.
inline constexpr const char* TEMP_SUFFIX = ".tmp";

// Writes to a temporary file of its own next to the target, flushes it to the disk and renames it
// over the target (creating the folder when needed). Returns an empty string on success, else what
// went wrong.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

// Removes every temporary file ("*.tmp") that writes or downloads cut short by a crash left in
// `folder` and its subfolders (the solution copies). For the start, with the folder's lock held
// and before anything writes: a temporary file of a running copy would go too. Returns how many
// went.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// A name for keeping a damaged `file` aside, "<file>.damaged-<seconds since 1970>", with "-2",
// "-3", ... added when an earlier one of the same second is there, so none is overwritten.
std::filesystem::path DamagedAsidePath(const std::filesystem::path& file);

// Renames a file already flushed to the disk over the target, in the same folder, and makes the
// rename durable. Returns an empty string on success, else what went wrong.
std::string MoveFileAtomically(const std::filesystem::path& from,
                               const std::filesystem::path& target);

}  // namespace engine
