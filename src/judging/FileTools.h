#pragma once
// Whole-file text access for the solution libraries.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace FileTools {

// Solution files are a few kilobytes; a larger one is damaged.
inline constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

// The file's whole content; none when it is missing, unreadable, not a regular file or larger
// than MAX_FILE_BYTES (`error`, when given, says which).
std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
// Creates or replaces the file atomically (temporary file, flush to disk, rename), so a crash
// never leaves half a solution behind. False (with an error log) on failure.
bool Write(const std::filesystem::path& path, const std::string& contents);
bool Exists(const std::filesystem::path& path);
// A fingerprint of a text, the same on every machine and in every build: tells whether a
// packaged file changed since a copy was made from it.
std::string ContentHash(std::string_view text);

// What a copy of a packaged solution file knows of its origin, kept beside it as
// "<copy>.package": the hash of the packaged text it was made from (empty when the picture has
// no packaged file) and whether the level maker has recorded into it since.
struct CopyRecord {
    std::string packageHash;
    bool authored = false;
    bool operator==(const CopyRecord&) const = default;
};
std::filesystem::path CopyRecordPath(const std::filesystem::path& copy);
// None when the copy has no record (a copy from before records, or none at all).
std::optional<CopyRecord> ReadCopyRecord(const std::filesystem::path& copy);
bool WriteCopyRecord(const std::filesystem::path& copy, const CopyRecord& record);

}  // namespace FileTools
