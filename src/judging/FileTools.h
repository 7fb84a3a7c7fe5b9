#pragma once
// Whole-file text access for the solution libraries.
#include <filesystem>
#include <optional>
#include <string>

namespace FileTools {

// The file's whole content; empty when it is missing or unreadable.
std::optional<std::string> Read(const std::filesystem::path& path);
// Creates or replaces the file. The text goes to a temporary file that is renamed into place,
// so a crash never leaves half a solution behind. False (with an error log) on failure.
bool Write(const std::filesystem::path& path, const std::string& contents);
bool Exists(const std::filesystem::path& path);

}  // namespace FileTools
