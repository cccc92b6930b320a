/*
 * Shows the debug stream in a window of its own, with the lines on top, a hand-drawn scroll bar at
 * the right and a command line along the bottom. Written text is split into lines, the scroll
 * range is brought up to date and a paint message is posted; the painting itself happens when the
 * window procedure gets that message. Typed characters collect in mInput until a line break
 * arrives, which echoes the line and runs its command. Init must have made the window before a
 * font can be set, while lines are kept without one. The lines and the scroll state are shared
 * between threads under the recursive critical section.
 */
#include "framework/platform/cJXDebugStreamW95.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/Cursors.h"
#include "host/Host.h"
#include "host/PlainWindows.h"
#include "host/SystemText.h"
#include "host/TerminalText.h"
#include "host/Windows.h"

namespace {

// The command line's text goes out as into a 256-byte buffer.
constexpr size_t kCommandLineLength = 255;
// Lines moved by a click on the track above or below the thumb.
constexpr int kPageLines = 10;
constexpr int kTextInset = 3;
constexpr int kPointsPerInch = 72;
constexpr char kBackspace = 8;
constexpr char kCarriageReturn = 13;

// Rounds to the nearest whole number, halves away from zero, and multiplies in 64 bits so that the
// product cannot overflow. 10 points at 96 pixels per inch: 960 + 36 = 996, divided by 72 gives
// 13. The denominator must be positive.
int MulDivRounded(int value, int numerator, int denominator) {
    const int64_t product = static_cast<int64_t>(value) * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// The brush lives for this one call: without DeleteObject each paint would use up more GDI
// objects.
void Fill(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace

// Shutdown clears each handle it gives back, so running it again after an explicit Shutdown does
// nothing.
cJXDebugStreamW95::~cJXDebugStreamW95() {
    Shutdown();
}

bool cJXDebugStreamW95::Init() {
    cQLLock lock(GetCriticalSection());
    if (mWindow == nullptr) {
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        // The window takes the right third of the work area at full height: with a work area from
        // 0 to 1920 it is 640 wide and starts at 1280.
        const int width = (work.right - work.left) / 3;
        WNDCLASSA existing{};
        // A window class can be registered once per name, so a later stream or a second Init uses
        // the existing one.
        if (!GetClassInfoA(nullptr, kWindowClassName, &existing)) {
            WNDCLASSA wc{};
            wc.style = CS_OWNDC;
            wc.lpfnWndProc = &cJXDebugStreamW95::WindowProc;
            wc.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(kIdiApplication));
            wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            wc.hbrBackground = GetStockObject(WHITE_BRUSH);
            wc.lpszClassName = kWindowClassName;
            RegisterClassA(&wc);
        }
        // Show and Hide called before Init only set mVisible; it takes effect here.
        const DWORD style =
            WS_POPUP | WS_CAPTION | WS_VSCROLL | WS_THICKFRAME | WS_MINIMIZEBOX | (mVisible != 0 ? WS_VISIBLE : 0);
        mWindow = CreateWindowExA(0, kWindowClassName, kWindowTitle, style, work.right - width, work.top, width,
                                  work.bottom - work.top, nullptr, nullptr, nullptr, nullptr);
        if (mWindow != nullptr) {
            // Messages sent while CreateWindowExA runs come before this line, find no stream and
            // get the default handling. From here on WindowProc reaches the object.
            SetWindowLongPtrA(mWindow, GWLP_USERDATA, reinterpret_cast<intptr_t>(this));
            // Windows gives every window pixels; ours are asked for.
            host::KeepWindowPixels(mWindow);
            // The command line is drawn and edited by this window itself, in a strip at its bottom: the
            // host has no EDIT child windows.
            mInput.clear();
            // The order matters: the scroll range divides the window's height by the line height
            // measured here.
            MeasureLineHeight();
            UpdateScrollRange();
            Invalidate();
        }
    }
    // The command is a member and the list holds only its address. It gets its stream before it
    // can be found by name.
    mFontCommand.SetStream(this);
    AddCommand(&mFontCommand);
    return true;
}

bool cJXDebugStreamW95::Shutdown() {
    cQLLock lock(GetCriticalSection());
    if (mFont != nullptr) {
        DeleteObject(mFont);
        mFont = nullptr;
    }
    if (mWindow != nullptr) {
        HWND window = mWindow;
        // Both links are cut before the window is destroyed, so the messages that DestroyWindow
        // sends go to the default handling and not to a stream that is shutting down.
        mWindow = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    return true;
}

void cJXDebugStreamW95::WriteText(const char* text) {
    if (text == nullptr)
        return;
    // One lock around both steps keeps the terminal's order the same as that of the stored lines.
    // KeepText takes it a second time.
    cQLLock lock(GetCriticalSection());
    if (host::CurrentOptions().log)
        host::WriteTerminalText(stderr, host::SystemText(text));
    KeepText(text);
}

void cJXDebugStreamW95::KeepText(const char* text) {
    if (text == nullptr)
        return;
    cQLLock lock(GetCriticalSection());
    cQLString current;
    if (!mLines.empty()) {
        // The last stored line is still open, as no line feed has ended it, so it is taken out and
        // the new text goes on from there. With "a" stored last, "b\nc" leaves "ab" and then "c".
        current = std::move(mLines.back());
        mLines.pop_back();
    }
    auto store = [&](cQLString&& line) {
        mLines.push_back(std::move(line));
        // The oldest lines go first. With 2500 lines stored, "x\ny" takes the last one out (2499),
        // puts it back extended (2500) and adds "y" (2501), so one line drops off the front.
        while (mLines.size() > DebugLineLimit)
            mLines.pop_front();
    };
    for (const char* rest = text;;) {
        const char* end = std::strchr(rest, '\n');
        // The rest after the last line feed becomes the new open line. Text ending in a line feed
        // leaves an empty one, so the next write starts on a fresh line.
        if (end == nullptr) {
            current.append(rest);
            store(std::move(current));
            break;
        }
        current.append(rest, static_cast<size_t>(end - rest));
        store(std::move(current));
        // The string was moved from, so it is set to a known empty value before it is appended to
        // again.
        current = cQLString();
        rest = end + 1;
    }
    UpdateScrollRange();
    Invalidate();
}

bool cJXDebugStreamW95::SetFont(const cQLString& faceName, int points) {
    if (mWindow == nullptr)
        return false;
    // The old font can be deleted because painting and measuring put the previous font back into
    // the device context each time.
    if (mFont != nullptr) {
        DeleteObject(mFont);
        mFont = nullptr;
    }
    bool made = false;
    // An empty face name goes back to the device context's default font, and the answer is then
    // false.
    if (!faceName.empty()) {
        HDC dc = GetDC(mWindow);
        // A negative height asks for the character height without the internal leading, which is
        // what a point size means. 10 points at 96 pixels per inch give -13.
        const int height = -MulDivRounded(points, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
        ReleaseDC(mWindow, dc);
        mFont = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, FIXED_PITCH, faceName.GetCString());
        made = true;
    }
    MeasureLineHeight();
    // Windows keeps the scroll range until the next change; ours follows the new line height at once.
    UpdateScrollRange();
    Invalidate();
    return made;
}

void cJXDebugStreamW95::Show() {
    mVisible = 1;
    if (mWindow != nullptr)
        ShowWindow(mWindow, SW_SHOW);
}

void cJXDebugStreamW95::Hide() {
    mVisible = 0;
    if (mWindow != nullptr)
        ShowWindow(mWindow, SW_HIDE);
}

void cJXDebugStreamW95::SetInputText(const char* text) {
    // Null empties the command line. The new text may hold a line break, in which case the next
    // call runs it and clears mInput.
    mInput = text != nullptr ? text : "";
    OnInputChanged();
    Invalidate();
}

void cJXDebugStreamW95::OnInputChanged() {
    cQLLock lock(GetCriticalSection());
    // The first line, as the edit control hands it out into a 256-byte buffer.
    const size_t lineEnd = mInput.find_first_of("\r\n");
    // Without a line break the user is still typing, and nothing runs.
    if (lineEnd == std::string::npos)
        return;
    cQLString command(mInput.substr(0, std::min<size_t>(lineEnd, kCommandLineLength)));
    std::vector<cQLString> words;
    SplitWords(command, words);
    // The echo goes out before the command runs, so the command's own output stands below it. An
    // empty line is echoed as ">" and runs nothing.
    WriteText(cQLString(">").Append(command.GetCString()).Append("\n").GetCString());
    // Whatever followed the line break is dropped too: one change runs one command at most.
    mInput.clear();
    if (!words.empty()) {
        // The console compares the whole text with "help", unlike ExecuteCommandLine.
        if (command == "help" || command == "Help")
            WriteHelp();
        else
            RunCommands(words[0], command.GetCString());
    }
    UpdateScrollRange();
}

void cJXDebugStreamW95::MeasureLineHeight() {
    if (mWindow == nullptr)
        return;
    HDC dc = GetDC(mWindow);
    HGDIOBJ previous = mFont != nullptr ? SelectObject(dc, mFont) : nullptr;
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The class has CS_OWNDC, so the device context keeps its settings after ReleaseDC. A font
    // left selected here could not be deleted properly by SetFont or Shutdown.
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(mWindow, dc);
    // At least 1, because GetVisibleRows divides by it.
    mLineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
}

int cJXDebugStreamW95::GetVisibleRows() {
    RECT client{};
    if (mWindow == nullptr || !GetClientRect(mWindow, &client))
        return 0;
    // Only whole rows count, so the last line is fully visible when scrolled to the end: 410
    // pixels at a line height of 16 give 25 rows. A window lower than the command line gives 0.
    return std::max(0, static_cast<int>(client.bottom - client.top) - kInputHeight) / mLineHeight;
}

void cJXDebugStreamW95::UpdateScrollRange() {
    cQLLock lock(GetCriticalSection());
    if (mWindow == nullptr)
        return;
    // The index of the first line shown when scrolled to the end: 100 lines in 25 rows give 75.
    // The next line makes it 76; a view at 75 moves along to 76, one at 40 stays.
    const int top = std::max(0, static_cast<int>(mLines.size()) - GetVisibleRows());
    // While scrolled to the end the view follows new lines.
    if (mScrollPosition >= mScrollTop)
        mScrollPosition = top;
    mScrollTop = top;
    // The range shrinks when the window grows or the lines get lower, so the position is pulled
    // back into it.
    mScrollPosition = std::min(mScrollPosition, mScrollTop);
}

void cJXDebugStreamW95::Invalidate() {
    cQLLock lock(GetCriticalSection());
    if (mWindow == nullptr)
        return;
    InvalidateRect(mWindow, nullptr, TRUE);
    // Windows makes WM_PAINT by itself when the thread's queue is empty; our host does not, so one is
    // posted (once until the window has painted). Posting is safe from any thread that writes lines.
    if (!mPaintPosted && PostMessageA(mWindow, WM_PAINT, 0, 0))
        mPaintPosted = true;
}

void cJXDebugStreamW95::Paint() {
    // Held for the whole painting, since other threads may add lines to mLines or drop them
    // meanwhile.
    cQLLock lock(GetCriticalSection());
    // Cleared before the painting starts, so that a later change can post a new message even if
    // BeginPaint fails.
    mPaintPosted = false;
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(mWindow, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(mWindow, &client);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF grey = RGB(192, 192, 192);
    const COLORREF dark = RGB(128, 128, 128);
    Fill(dc, client, white);
    HGDIOBJ previous = mFont != nullptr ? SelectObject(dc, mFont) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, black);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
    const int linesBottom = client.bottom - kInputHeight;
    const RECT linesArea{client.left, client.top, client.right - kScrollBarWidth, linesBottom};
    // Keeps long lines out of the scroll bar and cuts a partly visible last row at the command
    // line.
    HRGN clip = CreateRectRgn(linesArea.left, linesArea.top, linesArea.right, linesArea.bottom);
    SelectClipRgn(dc, clip);
    int y = client.top;
    for (size_t i = static_cast<size_t>(std::max(0, mScrollPosition)); i < mLines.size() && y < linesBottom; ++i) {
        const cQLString& line = mLines[i];
        TextOutA(dc, 0, y, line.GetCString(), static_cast<int>(line.GetLength()));
        y += lineHeight;
    }
    SelectClipRgn(dc, nullptr);
    // SelectClipRgn works with a copy of the region, so this one is deleted by its maker.
    DeleteObject(clip);

    // The scroll bar: an arrow box at each end, the track, and the thumb at the position.
    const RECT bar{client.right - kScrollBarWidth, client.top, client.right, linesBottom};
    Fill(dc, bar, grey);
    const RECT up{bar.left, bar.top, bar.right, bar.top + kScrollBarWidth};
    const RECT down{bar.left, bar.bottom - kScrollBarWidth, bar.right, bar.bottom};
    Frame(dc, up, dark);
    Frame(dc, down, dark);
    // The way the thumb can travel: the space between the arrow boxes less the thumb's own height,
    // which equals the bar's width. On a track of 200, position 40 of 75 puts the thumb 107 pixels
    // below the upper box. Press repeats this calculation, so the two must change together.
    const int track = static_cast<int>(down.top - up.bottom) - kScrollBarWidth;
    if (track > 0) {
        const int thumbTop =
            static_cast<int>(up.bottom) + (mScrollTop > 0 ? MulDivRounded(track, mScrollPosition, mScrollTop) : 0);
        const RECT thumb{bar.left + 1, thumbTop, bar.right - 1, thumbTop + kScrollBarWidth};
        Fill(dc, thumb, white);
        Frame(dc, thumb, dark);
    }

    // The command line: a framed line across the bottom.
    const RECT input{client.left, linesBottom, client.right, client.bottom};
    Frame(dc, input, black);
    // With no line break find_first_of gives npos, the largest size_t, and the whole length is
    // taken.
    const size_t shown = std::min(mInput.find_first_of("\r\n"), mInput.size());
    TextOutA(dc, kTextInset, linesBottom + (kInputHeight - lineHeight) / 2, mInput.GetCString(),
             static_cast<int>(shown));
    if (previous != nullptr)
        SelectObject(dc, previous);
    EndPaint(mWindow, &paint);
}

void cJXDebugStreamW95::Scroll(WORD request, int thumb) {
    cQLLock lock(GetCriticalSection());
    int position = mScrollPosition;
    switch (request) {
        case SB_LINEUP:
            position -= 1;
            break;
        case SB_LINEDOWN:
            position += 1;
            break;
        case SB_PAGEUP:
            position -= kPageLines;
            break;
        case SB_PAGEDOWN:
            position += kPageLines;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The thumb value is a line index, as mScrollPosition is, and not a pixel position.
            position = thumb;
            break;
        default:
            return;
    }
    // Steps past an end stop there: a page up from 3 gives -7 and so 0. Reaching mScrollTop makes
    // the view follow new lines again.
    mScrollPosition = std::clamp(position, 0, mScrollTop);
    Invalidate();
}

void cJXDebugStreamW95::Press(int x, int y) {
    RECT client{};
    // Clicks on the lines or the command line do nothing; only the scroll bar reacts.
    if (!GetClientRect(mWindow, &client) || x < client.right - kScrollBarWidth || y >= client.bottom - kInputHeight)
        return;
    const int barBottom = static_cast<int>(client.bottom) - kInputHeight;
    // Two arrow boxes and the thumb, each as high as the bar is wide, come off the bar's height,
    // as in Paint.
    const int track = barBottom - 3 * kScrollBarWidth;
    const int thumbTop =
        kScrollBarWidth + (mScrollTop > 0 && track > 0 ? MulDivRounded(track, mScrollPosition, mScrollTop) : 0);
    // The tests below run from the arrow boxes inward to the thumb. What none of them takes lies
    // below the thumb and pages down.
    WORD request = SB_PAGEDOWN;
    if (y < kScrollBarWidth)
        request = SB_LINEUP;
    else if (y >= barBottom - kScrollBarWidth)
        request = SB_LINEDOWN;
    else if (y < thumbTop)
        request = SB_PAGEUP;
    else if (y < thumbTop + kScrollBarWidth)
        return;  // the thumb itself: dragging it is not offered
    // Sent as a scroll message, so that a click takes the same way through WindowProc to Scroll as
    // any other scroll request.
    SendMessageA(mWindow, WM_VSCROLL, request, 0);
}

LRESULT cJXDebugStreamW95::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* stream = reinterpret_cast<cJXDebugStreamW95*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // True while the window is being created or destroyed, when the object must not be touched.
    if (stream == nullptr || stream->mWindow != hwnd)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_SIZE: {
            // The command line keeps its height at the bottom, across the whole width.
            cQLLock lock(stream->GetCriticalSection());
            // A new height changes the number of visible rows, and with it the end of the range.
            stream->UpdateScrollRange();
            stream->Invalidate();
            return 0;
        }
        case WM_SETFOCUS:
            // The command line is the window's own: the keys come here.
            return 0;
        case WM_PAINT:
            stream->Paint();
            return 0;
        case WM_CHAR: {
            // The command line takes the typed characters; Enter breaks the line, which runs it.
            const char c = static_cast<char>(wParam & 0xFF);
            // Works on a copy, because SetInputText writes over mInput with the text it is given.
            cQLString text = stream->mInput;
            if (c == kBackspace) {
                if (!text.empty())
                    text.pop_back();
            } else if (c == kCarriageReturn) {
                // The break is what OnInputChanged looks for, so this key runs the line.
                text.append("\r\n");
            } else if (static_cast<unsigned char>(c) >= ' ') {
                // The test above compares as unsigned: a character such as 0xE9 counts as 233,
                // where a signed char would be negative and be refused. Other control characters
                // are ignored.
                text.push_back(c);
            } else {
                return 0;
            }
            stream->SetInputText(text.GetCString());
            return 0;
        }
        case WM_LBUTTONDOWN:
            // The coordinates are signed 16-bit halves of lParam, x in the low one and y in the
            // high one.
            stream->Press(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
            return 0;
        case WM_VSCROLL:
            // The high half is taken unsigned, 0 to 65535, which covers the index of every line
            // the stream can hold.
            stream->Scroll(static_cast<WORD>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF));
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
