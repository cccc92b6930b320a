// The SDL back end, run on SDL's off-screen video driver so that it needs no display.
#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/Cursors.h"
#include "host/DirectSound.h"
#include "host/Display.h"
#include "host/HeadlessSound.h"
#include "host/Host.h"
#include "host/MessageBox.h"
#include "host/Time.h"
#include "host/src/BackendImpl.h"
#include "host/src/sdl/SdlBackend.h"
#include "host/testing/TempFolder.h"
#include "host/tests/HostTest.h"

// SDL_Init starts D-Bus, which keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this hook by name and reads one suppression per line; "leak:" drops a
    // report whose stack has a frame matching the rest, so the entry hides leaks allocated through
    // that library and no others.
    return "leak:libdbus-1.so\n";
}

namespace {

// Runs each test on a freshly started SDL back end and leaves the process on the headless one,
// with the environment variables set here removed again.
class SdlBackendTest : public HostTest {
protected:
    // The variables must be set before host::Start, because SDL chooses its drivers from them
    // while it starts up.
    void SetUp() override {
        HostTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL's software renderer: the GL drivers it would load otherwise keep memory the leak checker
        // sees once they are unloaded.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        // The host looks for a display before it tries SDL; the off-screen driver needs none.
        fakeDisplay_ = getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr;
        // Made up only when both variables are missing, so the address of a real display is never
        // overwritten.
        if (fakeDisplay_) {
            setenv("DISPLAY", ":tovis-offscreen", 1);
        }
        // Start returns the back end it settled on, which need not be SDL. A skip here leaves out
        // the test body but still runs TearDown, so the variables are cleared either way.
        if (host::Start(host::Options{}) != host::Backend::Sdl) {
            GTEST_SKIP() << "SDL's off-screen driver is not available";
        }
    }

    // Replaces the SDL back end first and removes its variables afterwards, so that later tests in
    // this process do not inherit them.
    void TearDown() override {
        host::Options options;
        options.headless = true;
        host::Start(options);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        if (fakeDisplay_) {
            unsetenv("DISPLAY");
        }
        HostTest::TearDown();
    }

    // Null both when another back end is active and when SDL has no main window, so the tests can
    // use it to check that the window has gone.
    static SDL_Window* RealWindow() {
        auto* backend = dynamic_cast<host::detail::SdlBackend*>(&host::detail::ActiveBackend());
        return backend != nullptr ? backend->MainSdlWindow() : nullptr;
    }

    // Needs an open main window, since the event is addressed by that window's id. SDL copies the
    // event into its queue, so the local may go out of scope.
    static void PushWindowEvent(Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        event.window.windowID = SDL_GetWindowID(RealWindow());
        SDL_PushEvent(&event);
    }

    // True when SetUp invented DISPLAY. TearDown then removes it, and the message box test takes
    // it to mean that no box can really appear.
    bool fakeDisplay_ = false;
};

TEST_F(SdlBackendTest, FirstTopLevelWindowIsRealAndCarriesItsTitle) {
    // The host's text is Windows-1252 and SDL's is UTF-8: the single byte E9 has to arrive as C3
    // A9.
    HWND window = MakeWindow("Caf\xE9");
    ASSERT_NE(RealWindow(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(RealWindow()), "Caf\xC3\xA9");
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this title
    // fails if bytes are merely widened to code points.
    ASSERT_TRUE(SetWindowTextA(window, "Neighbourhood \x80"));
    EXPECT_STREQ(SDL_GetWindowTitle(RealWindow()), "Neighbourhood \xE2\x82\xAC");

    ASSERT_NE(host::OpenDisplay(window, 800, 600), nullptr);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(RealWindow(), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    host::PresentFrame();
    EXPECT_EQ(host::FramesPresented(), 1u);

    // Destroying the window has to take both the SDL window and the frame buffer with it.
    DestroyWindow(window);
    EXPECT_EQ(RealWindow(), nullptr);
    EXPECT_EQ(host::CurrentFrameBuffer(), nullptr);
}

TEST_F(SdlBackendTest, FocusAndCloseBecomeMessagesAndCloseEndsTheLoop) {
    HWND window = MakeWindow();
    ASSERT_NE(RealWindow(), nullptr);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);

    std::vector<MSG> seen;
    MSG msg;
    // Bounded, so that a missing WM_QUIT fails the count below instead of hanging the test. A pass
    // that finds no message just tries again.
    for (int pass = 0; pass < 1000; ++pass) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            continue;
        }
        seen.push_back(msg);
        // PeekMessageA returns true for WM_QUIT as well, unlike GetMessageA, so the loop has to
        // look for it itself.
        if (msg.message == WM_QUIT) {
            break;
        }
        // WM_CLOSE has to be dispatched: the window is destroyed in answer to it, and the WM_QUIT
        // expected as fourth message follows from that.
        DispatchMessageA(&msg);
    }
    // An assertion that stops the test, because the lines below index four elements.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(seen[0].wParam, 1u);
    EXPECT_EQ(seen[0].hwnd, window);
    EXPECT_EQ(seen[1].message, WM_ACTIVATEAPP);
    EXPECT_EQ(seen[1].wParam, 0u);
    EXPECT_EQ(seen[2].message, WM_CLOSE);
    EXPECT_EQ(seen[3].message, WM_QUIT);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(SdlBackendTest, QuitRequestAsksTheWindowToClose) {
    HWND window = MakeWindow();
    // This SDL event names no window, yet the message must be addressed to the main one, and must
    // be WM_CLOSE so that the window can still answer it.
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, window);
}

TEST_F(SdlBackendTest, PostFromAnotherThreadWakesTheWait) {
    HWND window = MakeWindow();
    // The post may land before or during the wait, and the wait must return in both cases. With no
    // handles given, WAIT_OBJECT_0 means that a message is there.
    std::thread poster([window] { PostMessageA(window, WM_USER, 9, 0); });
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    poster.join();
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
}

TEST_F(SdlBackendTest, BoxThatCannotBeShownIsAnsweredAsHeadless) {
    if (!fakeDisplay_) {
        GTEST_SKIP() << "a real display would show the box";
    }
    // The answer is queued beforehand; the box must take it and also be recorded with its text,
    // just as on the headless back end.
    host::headless::ScriptMessageBoxAnswers({IDRETRY});
    EXPECT_EQ(MessageBoxA(nullptr, "Disk full", "Tovis", MB_RETRYCANCEL | MB_ICONERROR), IDRETRY);
    ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(host::headless::MessageBoxes()[0].text, "Disk full");
}

// Starts a 0.2 s stereo sound at 22050 Hz whose every sample is kSoundLevel; null when it cannot.
constexpr int16_t kSoundLevel = 1000;
// A frame is one sample for each channel, so 4410 frames are 8820 samples or 17640 bytes.
constexpr size_t kSoundFrames = 4410;

// The caller owns the returned buffer and must release it; the sound object stays the caller's
// too.
IDirectSoundBuffer* PlayLevelSound(IDirectSound* sound) {
    // Two channels of 2 bytes make a 4-byte frame, and 22050 frames a second make 88200 bytes.
    WAVEFORMATEX stereo{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
    DSBUFFERDESC description{kDSBufferDescBytes, DSBCAPS_CTRLVOLUME, kSoundFrames * 4, 0, &stereo};
    IDirectSoundBuffer* buffer = nullptr;
    if (sound->SetCooperativeLevel(nullptr, DSSCL_NORMAL) != DS_OK ||
        sound->CreateSoundBuffer(&description, &buffer, nullptr) != DS_OK)
        return nullptr;
    void* bytes = nullptr;
    DWORD size = 0;
    // DSBLOCK_ENTIREBUFFER makes the zero length irrelevant, and a lock from offset 0 cannot wrap,
    // so no second region is asked for.
    if (buffer->Lock(0, 0, &bytes, &size, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) == DS_OK) {
        for (DWORD i = 0; i < size / 2; ++i)
            static_cast<int16_t*>(bytes)[i] = kSoundLevel;
        buffer->Unlock(bytes, size, nullptr, 0);
        if (buffer->Play(0, 0, 0) == DS_OK)
            return buffer;
    }
    // Reached when the lock or the start of playback failed; the buffer was created by then and
    // has to be given back.
    buffer->Release();
    return nullptr;
}

// How many 16-bit samples of the bytes are at kSoundLevel.
size_t SamplesAtLevel(const std::vector<uint8_t>& bytes, size_t from) {
    size_t sounding = 0;
    // Samples are little-endian: 1000 is 0x03E8, stored as E8 03. The start must lie on a sample
    // boundary, and a lone last byte is ignored.
    for (size_t at = from; at + 1 < bytes.size(); at += 2)
        sounding += static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8)) == kSoundLevel ? 1 : 0;
    return sounding;
}

TEST_F(SdlBackendTest, TheAudioDevicePullsTheMixAndKeepsItForTheAudioFile) {
    // SDL's dummy audio driver pulls at the real rate and plays nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Recording is on before the sound object exists, so the mix is kept from its first byte.
    host::sound::RecordMix(true);
    IDirectSound* sound = nullptr;
    if (DirectSoundCreate(nullptr, &sound, nullptr) != DS_OK) {
        unsetenv("SDL_AUDIODRIVER");
        GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    IDirectSoundBuffer* buffer = PlayLevelSound(sound);
    ASSERT_NE(buffer, nullptr);
    // The buffer plays out on SDL's audio thread; give it up to ten seconds.
    DWORD status = DSBSTATUS_PLAYING;
    // Polls 1000 times at 10 ms. The sound is not looped, so the playing bit clears by itself;
    // after a timeout it is still set and the check below fails.
    for (int wait = 0; wait < 1000 && (status & DSBSTATUS_PLAYING); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        buffer->GetStatus(&status);
    }
    EXPECT_EQ(status, 0u);
    buffer->Release();
    sound->Release();  // closes the device: nothing more is mixed
    unsetenv("SDL_AUDIODRIVER");
    // Read after the device has closed, so the audio thread no longer adds to it, and before
    // recording is switched off.
    const std::vector<uint8_t> mix = host::sound::MixedBytes();
    host::sound::RecordMix(false);
    EXPECT_EQ(SamplesAtLevel(mix, 0), kSoundFrames * 2);  // every sample of both channels, once
}

TEST_F(SdlBackendTest, WithoutAnAudioDeviceTheMixRunsOnTheClockAndTheAudioFileKeepsIt) {
    // A driver that does not exist: the window has no audio device.
    setenv("SDL_AUDIODRIVER", "tovis-no-such-driver", 1);
    TempFolder folder;
    host::Options options;
    options.audioOutPath = folder.File("mix.wav");
    // Starts the host again over the one from SetUp, this time with the unusable driver and the
    // output path in force.
    ASSERT_EQ(host::Start(options), host::Backend::Sdl);
    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    IDirectSoundBuffer* buffer = PlayLevelSound(sound);
    ASSERT_NE(buffer, nullptr);
    // Time passes in the main loop; the buffer plays out on the host's clock (give it ten seconds).
    DWORD status = DSBSTATUS_PLAYING;
    // The unsigned difference stays right even if the millisecond counter wraps during the wait.
    for (const DWORD start = timeGetTime(); (status & DSBSTATUS_PLAYING) && timeGetTime() - start < 10000;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        // Waits at most 10 ms for a message, so the loop neither spins nor sleeps past the end of
        // the sound.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        buffer->GetStatus(&status);
    }
    EXPECT_EQ(status, 0u);
    buffer->Release();
    sound->Release();
    host::Stop();  // writes the audio file
    unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(options.audioOutPath, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 44u);
    // A plain WAV header is 44 bytes and ends with the little-endian data length. The top byte is
    // widened first, because shifting 0x80 or more by 24 would overflow an int.
    const uint32_t data = file[40] | file[41] << 8 | file[42] << 16 | static_cast<uint32_t>(file[43]) << 24;
    EXPECT_EQ(data, file.size() - 44);
    // Silence may surround the sound, so the length has only a lower bound, 17640 bytes, while the
    // count of sounding samples is exact.
    EXPECT_GE(data, kSoundFrames * 4);                      // at least as long as the sound
    EXPECT_EQ(SamplesAtLevel(file, 44), kSoundFrames * 2);  // every sample of both channels, once
}

}  // namespace

TEST_F(SdlBackendTest, ShownCursorsBecomeSdlsPointerAndNullHidesIt) {
    HWND window = MakeWindow();
    ASSERT_NE(RealWindow(), nullptr);
    SDL_Cursor* before = SDL_GetCursor();
    // SetCursor returns the previous cursor. It must not be the I-beam already, or comparing SDL's
    // cursor before and after would prove nothing.
    ASSERT_NE(SetCursor(LoadCursorA(nullptr, IDC_IBEAM)), LoadCursorA(nullptr, IDC_IBEAM));
    SDL_Cursor* ibeam = SDL_GetCursor();
    if (ibeam == before)
        GTEST_SKIP() << "SDL's off-screen driver makes no cursors";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    SetCursor(nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
    EXPECT_EQ(SDL_GetCursor(), ibeam);  // made once per handle
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    SetCursor(nullptr);
    DestroyWindow(window);
}
