// A headless display with the process-wide DirectDraw object set, for the drawing-buffer tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXBuffer.h"
#include "host/DirectDraw.h"
#include "host/Headless.h"
#include "host/HeadlessDisplay.h"

// The process-wide DirectDraw object of a fresh headless host, and its end.
inline void StartTestDirectDraw() {
    // The host is reset before the object is created, so surfaces, limits or input left by an
    // earlier test cannot reach this one.
    host::headless::Reset();
    gJXGraphicSettings = JXGraphicSettings{};
    IDirectDraw* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    // Reached only when creation succeeded: a failed ASSERT_EQ returns from this helper alone, so
    // the calling SetUp would still go on.
    SetDirectDraw(directDraw);
    *GetDirectDrawCaps() = DDCAPS{};
    directDraw->GetCaps(GetDirectDrawCaps(), nullptr);
}

// The object is released through the process-wide pointer before that pointer is cleared, since no
// other copy of it is kept. The host is reset last, once nothing refers to the display.
inline void StopTestDirectDraw() {
    GetDirectDraw()->Release();
    SetDirectDraw(nullptr);
    host::headless::Reset();
}

// A fixture that overrides SetUp calls this one first, because buffers are made on the DirectDraw
// object it sets.
class GfxTest : public ::testing::Test {
protected:
    void SetUp() override { StartTestDirectDraw(); }
    void TearDown() override { StopTestDirectDraw(); }

    static std::unique_ptr<cJXBuffer> Make(int32_t width, int32_t height, int32_t depthBits = 0,
                                           int32_t placement = 0) {
        auto buffer = std::make_unique<cJXBuffer>();
        // EXPECT_TRUE rather than ASSERT_TRUE, which cannot be used in a function that returns a
        // value. After a failed Init the buffer is still returned, with the failure recorded.
        EXPECT_TRUE(buffer->Init(width, height, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{depthBits},
                                 placement, false));
        return buffer;
    }

    // Pixel (x, y) = y * 100 + x + 1: every pixel different and none 0.
    static void Pattern(cIJXBuffer& buffer) {
        // The values differ only while the width is at most 100: in a wider buffer (100, 0) and
        // (0, 1) would both hold 101.
        ASSERT_TRUE(buffer.LockColor(kJXLockPixels));
        for (int32_t y = 0; y < buffer.GetHeight(); ++y) {
            for (int32_t x = 0; x < buffer.GetWidth(); ++x)
                buffer.PutPixel(x, y, static_cast<uint32_t>(y * 100 + x + 1));
        }
        ASSERT_TRUE(buffer.UnlockColor(kJXLockPixels));
    }

    static uint16_t Pixel(cIJXBuffer& buffer, int32_t x, int32_t y) {
        buffer.LockColor(kJXLockPixels);
        const uint16_t value = buffer.GetPixel(x, y);
        buffer.UnlockColor(kJXLockPixels);
        return value;
    }
};
