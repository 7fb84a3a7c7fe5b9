#pragma once
// Storage for large pixel buffers. A decoded atlas is tens of megabytes and lives for a few
// stages; such blocks are mapped from the system on their own, so freeing one gives its memory
// back at once (the general allocator would keep it for later and the process would only grow).
#include <cstddef>
#include <new>

namespace render {

void* AllocatePixels(std::size_t bytes);
void FreePixels(void* block, std::size_t bytes);

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreePixels(p, n * sizeof(T)); }
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

}  // namespace render
