#include "platform/engine/DiskSpace.h"

#include <sys/statvfs.h>

#include <cstdint>

namespace engine {
namespace {

struct Room {
    std::uintmax_t free = UINTMAX_MAX;  // for an unprivileged writer
    std::uintmax_t block = 1;
};

// The folder may not exist yet (the first solution copy creates its folder): its nearest
// existing parent is on the same disk.
Room RoomOf(std::filesystem::path folder) {
    struct statvfs info {};
    while (::statvfs(folder.c_str(), &info) != 0) {
        if (!folder.has_relative_path()) return {};
        folder = folder.parent_path();
    }
    const std::uintmax_t block = info.f_frsize > 0 ? info.f_frsize : info.f_bsize;
    return {static_cast<std::uintmax_t>(info.f_bavail) * block, block > 0 ? block : 1};
}

}  // namespace

std::uintmax_t RoomAboveReserve(const std::filesystem::path& folder) {
    const Room room = RoomOf(folder);
    if (room.free == UINTMAX_MAX) return UINTMAX_MAX;
    return room.free > PROGRESS_RESERVE_BYTES ? room.free - PROGRESS_RESERVE_BYTES : 0;
}

bool LeavesProgressReserve(const std::filesystem::path& folder, std::uintmax_t bytes) {
    const Room room = RoomOf(folder);
    if (room.free == UINTMAX_MAX) return true;
    const std::uintmax_t blocks = (bytes + room.block - 1) / room.block + 1;
    return room.free >= PROGRESS_RESERVE_BYTES &&
           blocks <= (room.free - PROGRESS_RESERVE_BYTES) / room.block;
}

}  // namespace engine
