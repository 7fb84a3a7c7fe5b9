/*
 * Hands out texture ids from an atomic counter starting at 1.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace render {

std::uint64_t Texture::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace render
