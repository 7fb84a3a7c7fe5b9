#include "judging/FileTools.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/BoundedRead.h"
#include "platform/engine/Log.h"

namespace FileTools {

std::optional<std::string> Read(const std::filesystem::path& path, std::string* error) {
    engine::FileRead read = engine::ReadRegularFile(path, MAX_FILE_BYTES);
    if (!read.text && error) *error = read.error;
    return std::move(read.text);
}

bool Write(const std::filesystem::path& path, const std::string& contents) {
    const std::string error = engine::WriteFileAtomically(path, contents);
    if (error.empty()) return true;
    engine::Log::Error("Could not write " + path.string() + ": " + error);
    return false;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string ContentHash(std::string_view text) {
    // 64-bit FNV-1a: enough to notice a change, no protection against a deliberate collision.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace FileTools
