#pragma once
// Replacing a file so that a crash at any instant leaves either the old or the new content.
#include <filesystem>
#include <string>
#include <string_view>

// Writes to a temporary file next to the target, flushes it to the disk and renames it over
// the target. Returns an empty string on success, else what went wrong.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view content);
