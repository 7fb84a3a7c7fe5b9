#pragma once
// Room on the disk of the data folder. The player's progress (the preferences, a few hundred
// bytes written beside the old file and renamed) must always find room, so whatever the game
// can do without — the solution copies, the database copy, the recorders' journals, a
// download — is written only while it leaves PROGRESS_RESERVE_BYTES free.
#include <cstdint>
#include <filesystem>

namespace engine {

// Far more than a save of the preferences needs, even on a file system that gives every file
// a whole 4 KiB block, and little beside what the game keeps there.
inline constexpr std::uintmax_t PROGRESS_RESERVE_BYTES = 256 * 1024;

// Bytes that can still be written in `folder` before the reserve is reached (0 when it is
// already); UINTMAX_MAX when the file system does not say.
std::uintmax_t RoomAboveReserve(const std::filesystem::path& folder);

// Whether a file of `bytes` can be written in `folder` and leave the reserve free. It counts
// the blocks the file will take, one more for the temporary file's folder entry.
bool LeavesProgressReserve(const std::filesystem::path& folder, std::uintmax_t bytes);

}  // namespace engine
