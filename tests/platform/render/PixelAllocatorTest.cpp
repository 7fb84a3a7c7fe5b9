#include "platform/render/PixelAllocator.h"

#include <gtest/gtest.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// In the sanitizer build a pixel block of any size is one the sanitizer watches: the byte past
// its end is poisoned, so an overflow of a picture is reported where it happens.
TEST(PixelAllocator, TheSanitizerSeesPastTheEndOfEveryBlock) {
#if defined(__SANITIZE_ADDRESS__)
    for (const std::size_t bytes :
         {std::size_t{64}, std::size_t{256} * 1024, std::size_t{4096} * 4096}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(render::AllocatePixels(bytes));
        EXPECT_FALSE(__asan_address_is_poisoned(block + bytes - 1));
        EXPECT_TRUE(__asan_address_is_poisoned(block + bytes));
        render::FreePixels(block, bytes);
    }
#else
    GTEST_SKIP() << "only the sanitizer build watches the blocks";
#endif
}

}  // namespace
