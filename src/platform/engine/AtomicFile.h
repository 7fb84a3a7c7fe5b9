#pragma once
// Replacing a file so that a crash at any instant leaves either the old or the new content.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes to a temporary file next to the target, flushes it to the disk and renames it over
// the target (creating the folder when needed). Returns an empty string on success, else what
// went wrong.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

// Removes the temporary files ("<file>.tmp" beside <file>) that writes cut short by a crash
// left in `folder` and its subfolders (the solution copies). For the start, before anything
// writes. A temporary file whose first write was cut is reused by the next write of its file.
// Returns how many went.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// Renames a file already flushed to the disk over the target, in the same folder, and makes the
// rename durable. Returns an empty string on success, else what went wrong.
std::string MoveFileAtomically(const std::filesystem::path& from,
                               const std::filesystem::path& target);

}  // namespace engine
