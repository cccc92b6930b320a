// The debug stream with its console: the lines are shown in a window of their own with a command line
// at the bottom.
// Stand-in: the console is its logic only (the command line, the font, shown or hidden); the console
// window, drawn by the window layer, replaces it.
#pragma once

#include "framework/platform/cJXDebugStream.h"

class cJXDebugStreamW95 : public cJXDebugStream {
public:
    cJXDebugStreamW95() = default;

    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    // Registers the font command.
    bool Init() override;
    // Forgets the font; the lines and commands stay.
    bool Shutdown() override;

    // Continues the last line; every "\n" begins a new one; the oldest lines go beyond DebugLineLimit.
    // With --log every text is echoed to standard error as well.
    void WriteText(const char* text) override;
    // WriteText without the echo, for a text that standard error has already had.
    void KeepText(const char* text);

    // False without a console window, and with an empty face name (which returns to the default font).
    bool SetFont(const cQLString& faceName, int points);
    void Show() { mVisible = 1; }
    void Hide() { mVisible = 0; }
    bool IsVisible() const { return mVisible != 0; }
    bool HasWindow() const { return mHasWindow; }

    // The console's command line changed to `text` (what a typed key or a paste leaves in it). Nothing
    // runs until the text holds a line break; then its first line is echoed and run, and the command
    // line is emptied.
    void SetInputText(const char* text);
    const cQLString& GetInputText() const { return mInput; }

private:
    void OnInputChanged();

    uint32_t mVisible = 1;
    bool mHasWindow = false;
    cQLString mInput;
    cQLString mFaceName;
    int mFontPoints = 0;
    cChangeFontDebugCommand mFontCommand;
};
