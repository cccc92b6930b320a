// The process-wide control manager: the interface look registered by the game, kept by id until its
// shut-down. One static instance exists for the whole run (GetWinCtrlMgr); it is not reference counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "framework/gfx/controls/cIJXWinCtrlMgr.h"

class cIJXFontSys;
class cJXSndSys;
class cJXWinSlider;

class cJXWinCtrlMgr : public cIJXWinCtrlMgr {
public:
    cJXWinCtrlMgr();
    virtual ~cJXWinCtrlMgr();
    cJXWinCtrlMgr(const cJXWinCtrlMgr&) = delete;
    cJXWinCtrlMgr& operator=(const cJXWinCtrlMgr&) = delete;

    bool Init() override;
    bool Shutdown() override;
    cJXFont* GetFont(uint32_t id) override;
    bool SetFont(uint32_t id, cJXFont* font) override;
    cIJXBuffer* GetBitmap(uint32_t id) override;
    bool SetBitmap(uint32_t id, cIJXBuffer* bitmap, bool keyed) override;
    bool IsBitmapKeyed(uint32_t id) override;
    cIJXWin* CreateCheck(uint32_t id, const cIJXString& caption) override;
    cIJXWin* CreateUnsupported(uint32_t, const cIJXString&) override { return nullptr; }
    cIJXWin* CreatePushButton(uint32_t id, const cIJXString& caption) override;
    cIJXWin* CreateText(uint32_t id, const cIJXString& text) override;
    cIJXWin* CreateVerticalSlider(uint32_t id, const cIJXString& name) override;
    cIJXWin* CreateHorizontalSlider(uint32_t id, const cIJXString& name) override;
    cIJXWin* CreateVerticalScrollbar(uint32_t id, const cIJXString& name) override;
    cIJXWin* CreateHorizontalScrollbar(uint32_t id, const cIJXString& name) override;
    uint32_t GetSound(uint32_t id) override;
    void SetSound(uint32_t id, uint32_t soundId) override;
    uint32_t GetColor(uint32_t id) override;
    void SetColor(uint32_t id, uint32_t color) override;

    // The colour of the id when one is registered (GetColor cannot tell a registered 0 from none).
    bool FindColor(uint32_t id, uint32_t* color) const;
    bool IsInitialised() const { return mInitialised; }
    cJXSndSys* GetSoundSystem() const { return mSoundSystem; }
    size_t GetColorCount() const { return mColors.size(); }
    size_t GetFontCount() const { return mFonts.size(); }
    size_t GetBitmapCount() const { return mBitmaps.size(); }
    size_t GetSoundCount() const { return mSounds.size(); }

private:
    struct FontEntry {
        cJXFont* font;
        bool lent;
    };
    struct BitmapEntry {
        cIJXBuffer* bitmap;
        bool keyed;
        bool lent;
    };

    void ReleaseFont(cJXFont* font);
    // Id, name, then the orientation before the bitmap: the control sizes itself by both.
    cIJXWin* SetUpSlider(cJXWinSlider* slider, uint32_t id, const cIJXString& name, int32_t orientation,
                         uint32_t bitmapId);

    bool mInitialised = false;
    cIJXFontSys* mFontSystem = nullptr;
    cJXSndSys* mSoundSystem = nullptr;
    std::unordered_map<uint32_t, uint32_t> mColors;
    std::unordered_map<uint32_t, FontEntry> mFonts;
    std::unordered_map<uint32_t, BitmapEntry> mBitmaps;
    std::unordered_map<uint32_t, uint32_t> mSounds;
};

// The one control manager; never null.
cJXWinCtrlMgr* GetWinCtrlMgr();

// Plays the look's sound of the id once at its own volume, through the framework's sound system (asked
// each time); false when there is none or no sound has that id.
bool PlayLookSound(uint32_t id);
