#include "judging/FileTools.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <system_error>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/BoundedRead.h"
#include "platform/engine/Log.h"

namespace FileTools {

namespace {
constexpr std::string_view AUTHORED_LINE = "authored";
}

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

std::filesystem::path CopyRecordPath(const std::filesystem::path& copy) {
    return copy.string() + ".package";
}

// The hash on the first line; "authored" on a later one. A bare hash (the older form, with no
// line break) reads as a copy nobody recorded into.
std::optional<CopyRecord> ReadCopyRecord(const std::filesystem::path& copy) {
    const std::optional<std::string> text = Read(CopyRecordPath(copy));
    if (!text) return std::nullopt;
    CopyRecord record;
    std::istringstream lines(*text);
    std::getline(lines, record.packageHash);
    for (std::string line; std::getline(lines, line);)
        if (line == AUTHORED_LINE) record.authored = true;
    return record;
}

bool WriteCopyRecord(const std::filesystem::path& copy, const CopyRecord& record) {
    std::string text = record.packageHash + "\n";
    if (record.authored) text += std::string(AUTHORED_LINE) + "\n";
    return Write(CopyRecordPath(copy), text);
}

}  // namespace FileTools
