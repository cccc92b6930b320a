#include <gtest/gtest.h>

#include "host/testing/TempFolder.h"
#include "resfile/files/IFFFileBuffer.h"
#include "resfile/tests/IffBytes.h"

// Writes that overlap, touch, skip ahead and go back, inside the window and out of it, some of them
// straight to the file, with reads between them, the window given up and flushes now and then: every
// read, and the file after every flush, agree with the same writes made to a plain array.
TEST(IFFFileBuffer, ReadsAndTheFileMatchTheWritesInOrder) {
    TempFolder folder;
    const std::string path = folder.File("buffer.bin");
    Bytes model(3000, 0x55);
    WriteAll(path, model);
    FlatFile file;
    ASSERT_EQ(file.OpenPath(PName(path).bytes), 0);
    IFFFileBuffer buffer(file);
    buffer.SetLength(static_cast<int32_t>(model.size()));

    uint32_t seed = 7;
    auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int step = 0; step < 2000; ++step) {
        const auto offset = static_cast<int32_t>(next(3200));
        const auto count = static_cast<int32_t>(next(120));
        switch (next(8)) {
            case 0: {
                if (next(2) == 0) {
                    // What was written to the window is kept when the window goes.
                    buffer.ForgetWindow();
                    break;
                }
                ASSERT_EQ(buffer.Flush(), 0);
                ASSERT_EQ(ReadAll(path), model) << step;
                break;
            }
            case 1:
            case 2: {
                Bytes got(static_cast<size_t>(count));
                const bool inside = static_cast<size_t>(offset + count) <= model.size();
                ASSERT_EQ(buffer.Read(offset, got.data(), count), inside ? 0 : kResErrShortRead) << step;
                if (inside) {
                    ASSERT_EQ(got, Bytes(model.begin() + offset, model.begin() + offset + count)) << step;
                }
                break;
            }
            default: {
                Bytes data(static_cast<size_t>(count));
                for (uint8_t& b : data) {
                    b = static_cast<uint8_t>(next(256));
                }
                if (model.size() < static_cast<size_t>(offset + count)) {
                    // Writing past the end leaves the gap as the file system does: zeros.
                    model.resize(static_cast<size_t>(offset + count), 0);
                }
                std::copy(data.begin(), data.end(), model.begin() + offset);
                if (next(10) == 0) {
                    ASSERT_EQ(buffer.WriteThrough(offset, data.data(), count), 0);
                } else {
                    buffer.Write(offset, data.data(), count);
                }
                ASSERT_EQ(buffer.Length(), static_cast<int32_t>(model.size()));
            }
        }
    }
    ASSERT_EQ(buffer.Flush(), 0);
    EXPECT_FALSE(buffer.Failed());
    EXPECT_EQ(ReadAll(path), model);
    EXPECT_EQ(file.Close(), 0);
}
