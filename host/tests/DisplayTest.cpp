/*
 * Checks the host's display: opening it for a window, counting presented frames, posting the quit
 * message at a frame limit and writing the framebuffer as a PNG. Tests drive it by calling
 * PresentFrame and then emptying the message queue, as a game loop would. Some restart the host
 * with options of their own, so the fixture starts it again with plain headless options after each
 * test.
 */
#include <png.h>

#include <vector>

#include "host/Display.h"
#include "host/Host.h"
#include "host/testing/TempFolder.h"
#include "host/tests/HostTest.h"

namespace {

class DisplayTest : public HostTest {
protected:
    void TearDown() override {
        // Back to the state the test main started.
        host::Options options;
        options.headless = true;
        host::Start(options);
        HostTest::TearDown();
    }
};

// Empties the whole queue and throws away what is not a quit. PeekMessageA returns WM_QUIT like
// other messages, so the loop goes on past it and would count a second one.
int QuitMessages() {
    int quits = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        quits += msg.message == WM_QUIT ? 1 : 0;
    }
    return quits;
}

TEST_F(DisplayTest, FrameLimitPostsQuitOnceWhenReached) {
    host::Options options;
    options.headless = true;
    options.frameLimit = 3;
    ASSERT_EQ(host::Start(options), host::Backend::Headless);
    HWND window = MakeWindow();
    ASSERT_NE(host::OpenDisplay(window, 800, 600), nullptr);

    host::PresentFrame();
    host::PresentFrame();
    EXPECT_EQ(QuitMessages(), 0);
    host::PresentFrame();
    EXPECT_EQ(QuitMessages(), 1);
    // Frames past the limit are still counted, but must not post another quit.
    host::PresentFrame();
    host::PresentFrame();
    EXPECT_EQ(QuitMessages(), 0);

    const host::RunSummary summary = host::Summary();
    EXPECT_EQ(summary.framesPresented, 5u);
    EXPECT_EQ(summary.idlePasses, 3u);  // one empty look per QuitMessages()
    EXPECT_EQ(summary.elapsedMs, 50u);
}

TEST_F(DisplayTest, NoFrameLimitNeverQuits) {
    HWND window = MakeWindow();
    ASSERT_NE(host::OpenDisplay(window, 64, 32), nullptr);
    for (int i = 0; i < 100; ++i) {
        host::PresentFrame();
    }
    EXPECT_EQ(QuitMessages(), 0);
    EXPECT_EQ(host::FramesPresented(), 100u);
}

TEST_F(DisplayTest, DisplayBelongsToALiveWindowAndSizesIt) {
    EXPECT_EQ(host::OpenDisplay(nullptr, 800, 600), nullptr);
    HWND window = MakeWindow();
    EXPECT_EQ(host::OpenDisplay(window, 0, 600), nullptr);
    host::FrameBuffer* frame = host::OpenDisplay(window, 800, 600);
    // A null window and a zero width were refused above without opening anything.
    ASSERT_NE(frame, nullptr);
    // Headless rows are padded, so that code assuming a pitch of width * 2 shows its fault.
    EXPECT_EQ(frame->pitchBytes, 1640);
    EXPECT_EQ(host::CurrentFrameBuffer(), frame);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    // The display is never closed by hand here: destroying its window must do that.
    DestroyWindow(window);
    EXPECT_EQ(host::CurrentFrameBuffer(), nullptr);
}

TEST_F(DisplayTest, PngHoldsTheFramebufferAsRgb) {
    TempFolder folder;
    HWND window = MakeWindow();
    host::FrameBuffer* frame = host::OpenDisplay(window, 3, 2);
    ASSERT_NE(frame, nullptr);
    const uint16_t pixels[6] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0000, 0x8410};
    for (int i = 0; i < 6; ++i) {
        // Steps by the padded pitch: i = 4 lands in row 1, column 1.
        frame->pixels[(i / 3) * (frame->pitchBytes / 2) + i % 3] = pixels[i];
    }
    const std::string path = folder.File("frame.png");
    ASSERT_TRUE(host::WriteFrameBufferPng(path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // 0x8410 has red 16 of 31, green 32 of 63 and blue 16 of 31, which scale to 132, 130 and 132.
    // The other colours have each channel at zero or full.
    const std::vector<png_byte> expected = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 132, 130, 132};
    EXPECT_EQ(rgb, expected);

    // The writer reports failure when the folder does not exist, and also, below, when no display
    // is open.
    EXPECT_FALSE(host::WriteFrameBufferPng(folder.File("missing/frame.png")));
    host::CloseDisplay();
    EXPECT_FALSE(host::WriteFrameBufferPng(path));
}

}  // namespace
