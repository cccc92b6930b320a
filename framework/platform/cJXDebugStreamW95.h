// The debug stream with its console: a window of its own on the right third of the desktop showing the
// kept lines from the scroll position down, a scroll bar, and the command line at the bottom where a
// typed line runs its command. The window exists from Init to Shutdown; the lines are kept either way.
#pragma once

#include "framework/platform/cJXDebugStream.h"
#include "host/Gdi.h"
#include "host/Win32Types.h"

class cJXDebugStreamW95 : public cJXDebugStream {
public:
    static constexpr char kWindowClassName[] = "cJXDebugStreamW95";
    static constexpr char kWindowTitle[] = "Vantor Debug Window";
    static constexpr int kInputHeight = 25;
    // Our windows draw their scroll bars inside the client area, at its right.
    static constexpr int kScrollBarWidth = 16;

    cJXDebugStreamW95() = default;
    // The window goes with the stream.
    ~cJXDebugStreamW95() override;

    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    // Makes the console window and registers the font command.
    bool Init() override;
    // Deletes the font and destroys the window; the lines and commands stay.
    bool Shutdown() override;

    // Continues the last line; every "\n" begins a new one; the oldest lines go beyond DebugLineLimit.
    // With --log every text is echoed to standard error as well.
    void WriteText(const char* text) override;
    // WriteText without the echo, for a text that standard error has already had.
    void KeepText(const char* text);

    // False without a console window, and with an empty face name (which returns to the default font).
    bool SetFont(const cQLString& faceName, int points);
    void Show();
    void Hide();
    bool IsVisible() const { return mVisible != 0; }
    bool HasWindow() const { return mWindow != nullptr; }
    HWND GetWindow() const { return mWindow; }
    HFONT GetFont() const { return mFont; }

    // The console's command line changed to `text` (what a typed key or a paste leaves in it). Nothing
    // runs until the text holds a line break; then its first line is echoed and run, and the command
    // line is emptied.
    void SetInputText(const char* text);
    const cQLString& GetInputText() const { return mInput; }

    // The index of the first line shown, and the highest it can take.
    int GetScrollPosition() const { return mScrollPosition; }
    int GetScrollTop() const { return mScrollTop; }
    // The lines the window shows at once above the command line, with the current font.
    int GetVisibleRows();

    // The window's procedure, for the console of the stream stored in the window's user data.
    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnInputChanged();
    void UpdateScrollRange();
    // Marks the window for painting; the paint follows from the message loop.
    void Invalidate();
    void Paint();
    void Scroll(WORD request, int thumb);
    // A press in the client area: on the scroll bar it scrolls as the part pressed asks.
    void Press(int x, int y);
    // Measures the line height of the current font (kept: the rows are counted on every line written).
    void MeasureLineHeight();

    uint32_t mVisible = 1;
    HWND mWindow = nullptr;
    HFONT mFont = nullptr;
    bool mPaintPosted = false;
    int mLineHeight = 1;
    int mScrollPosition = 0;
    int mScrollTop = 0;
    cQLString mInput;
    cChangeFontDebugCommand mFontCommand;
};
