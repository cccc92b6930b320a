#include "host/PixelFill.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every start alignment and every short count, for a value whose bytes agree and one whose bytes
// differ: exactly the pixels asked for change, and nothing on either side.
TEST(PixelFillTest, FillsExactlyItsPixelsAtEveryAlignment) {
    constexpr uint16_t kGuard = 0x5A5A;
    for (const uint16_t value : {uint16_t{0x1212}, uint16_t{0xABCD}, uint16_t{0x8001}}) {
        for (size_t offset = 0; offset < 4; ++offset) {
            for (size_t count = 0; count < 40; ++count) {
                std::vector<uint16_t> pixels(48, kGuard);
                host::FillPixels16(pixels.data() + 1 + offset, count, value);
                for (size_t i = 0; i < pixels.size(); ++i) {
                    const bool inside = i >= 1 + offset && i < 1 + offset + count;
                    ASSERT_EQ(pixels[i], inside ? value : kGuard)
                        << "value " << value << " offset " << offset << " count " << count << " at " << i;
                }
            }
        }
    }
}

}  // namespace
