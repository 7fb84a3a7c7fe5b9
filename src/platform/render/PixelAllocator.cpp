#include "platform/render/PixelAllocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace render {
namespace {
// Below this the general allocator is as good, and cheaper to ask. The sanitizer build takes
// every block from the allocator it watches: a mapped block would hide overflows from it.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t MAPPED_FROM = SIZE_MAX;
#else
constexpr std::size_t MAPPED_FROM = 256 * 1024;
#endif
}  // namespace

void* AllocatePixels(std::size_t bytes) {
    if (bytes < MAPPED_FROM) return ::operator new(bytes);
    // Populated at once: the pixels are written straight after, and one call is cheaper than a
    // page fault for every 4 KiB.
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

void FreePixels(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes < MAPPED_FROM) {
        ::operator delete(block);
        return;
    }
    munmap(block, bytes);
}

}  // namespace render
