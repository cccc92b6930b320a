// The interface look as controls and panels see it: fonts, bitmaps, sounds and colours registered by
// the game under small ids, and the factories of the controls that need the look.
#pragma once

#include <cstdint>

class cIJXBuffer;
class cIJXString;
class cIJXWin;
class cJXFont;

// Look ids the framework itself reads; the game registers these (and more of its own).
constexpr uint32_t kLookBitmapPushButton = 0;   // a strip of 4 frames
constexpr uint32_t kLookBitmapCheckBox = 1;     // a strip of 6 frames
constexpr uint32_t kLookBitmapSliderH = 2;      // 4 frames
constexpr uint32_t kLookBitmapSliderV = 3;      // 4 frames
constexpr uint32_t kLookBitmapScrollBar = 4;    // 12 frames
constexpr uint32_t kLookBitmapDialogFrame = 9;  // a 3 x 3 grid of 10 x 10 cells
constexpr uint32_t kLookBitmapSpinner = 10;
constexpr uint32_t kLookBitmapCombo = 11;
constexpr uint32_t kLookBitmapListBoxA = 13;
constexpr uint32_t kLookBitmapListBoxB = 14;
constexpr uint32_t kLookBitmapPieCentre = 15;
constexpr uint32_t kLookBitmapPieCentreAlt = 16;
constexpr uint32_t kLookFontControl = 0;
constexpr uint32_t kLookFontCaption = 3;
constexpr uint32_t kLookColorTransparent = 0;
constexpr uint32_t kLookColorBackground = 1;
constexpr uint32_t kLookSoundError = 0;
constexpr uint32_t kLookSoundButtonUp = 1;
constexpr uint32_t kLookSoundButtonDown = 2;

class cIJXWinCtrlMgr {
public:
    // Binds the font and sound systems of the framework; a second call changes nothing. True.
    virtual bool Init() = 0;
    // Gives back every registered font, bitmap and sound and forgets the colours. True.
    virtual bool Shutdown() = 0;
    // Lookups answer 0 or null for an id never registered and do not register it.
    virtual cJXFont* GetFont(uint32_t id) = 0;
    // The manager keeps the font reference it is given. False, keeping the old font and leaving the
    // new one with the caller, when the old one has been handed out (controls may still draw with it).
    virtual bool SetFont(uint32_t id, cJXFont* font) = 0;
    // Hands the bitmap out: once handed out it is never replaced until Shutdown.
    virtual cIJXBuffer* GetBitmap(uint32_t id) = 0;
    // The manager owns every registered bitmap. False, the new bitmap staying the caller's, when the old
    // one has been handed out.
    virtual bool SetBitmap(uint32_t id, cIJXBuffer* bitmap, bool keyed) = 0;
    virtual bool IsBitmapKeyed(uint32_t id) = 0;
    // Factories: new windows, not in any tree; the caller gives them a rectangle and a parent.
    // A check box from look bitmap 1 and font 0, not checked.
    virtual cIJXWin* CreateCheck(uint32_t id, const cIJXString& caption) = 0;
    virtual cIJXWin* CreateUnsupported(uint32_t id, const cIJXString& caption) = 0;
    // A push button from look bitmap 0 (keyed on magenta when registered keyed) and font 0, the size
    // of one frame.
    virtual cIJXWin* CreatePushButton(uint32_t id, const cIJXString& caption) = 0;
    // A static text from font 0 showing the text on one line, left-aligned and centred vertically, on a
    // transparent background, fitted to the text.
    virtual cIJXWin* CreateText(uint32_t id, const cIJXString& text) = 0;
    // Sliders from look bitmaps 3 (vertical) and 2 (horizontal), scroll bars from bitmap 4; the name is
    // the window caption.
    virtual cIJXWin* CreateVerticalSlider(uint32_t id, const cIJXString& name) = 0;
    virtual cIJXWin* CreateHorizontalSlider(uint32_t id, const cIJXString& name) = 0;
    virtual cIJXWin* CreateVerticalScrollbar(uint32_t id, const cIJXString& name) = 0;
    virtual cIJXWin* CreateHorizontalScrollbar(uint32_t id, const cIJXString& name) = 0;
    virtual uint32_t GetSound(uint32_t id) = 0;
    // A registration replaces the id's earlier value.
    virtual void SetSound(uint32_t id, uint32_t soundId) = 0;
    virtual uint32_t GetColor(uint32_t id) = 0;
    virtual void SetColor(uint32_t id, uint32_t color) = 0;

protected:
    ~cIJXWinCtrlMgr() = default;
};
