/*
 * Holds colours, fonts, bitmaps and sounds by id and builds ready-furnished controls from them.
 * The look has to be registered before controls are made, because a control gets the pointers that
 * stand under the ids at that moment. Once a font or bitmap has been handed out, its entry is
 * marked as lent and can no longer be replaced, since controls may still point to it. Init fetches
 * the font and sound systems, and Shutdown uses them to give everything back.
 */
#include "framework/gfx/controls/cJXWinCtrlMgr.h"

#include <unordered_set>

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "framework/gfx/controls/cJXWinText.h"
#include "framework/sound/cJXSndSys.h"

namespace {

// Room set aside in each map to spare rehashing while the look is registered; it is no upper
// limit.
constexpr size_t kExpectedEntries = 100;

template <typename Map, typename Value>
Value Lookup(const Map& map, uint32_t id, Value missing) {
    // Uses find and not the index operator, so asking for an unknown id does not add an entry.
    const auto it = map.find(id);
    return it != map.end() ? it->second : missing;
}

}  // namespace

cJXWinCtrlMgr::cJXWinCtrlMgr() {
    mColors.reserve(kExpectedEntries);
    mFonts.reserve(kExpectedEntries);
    mBitmaps.reserve(kExpectedEntries);
    mSounds.reserve(kExpectedEntries);
}

cJXWinCtrlMgr::~cJXWinCtrlMgr() {
    Shutdown();
}

// The systems are fetched only on the first call, and later calls return early until a Shutdown.
// The framework should therefore exist before Init runs.
bool cJXWinCtrlMgr::Init() {
    if (mInitialised)
        return true;
    mInitialised = true;
    if (cIJXFrameWork* frameWork = GetFrameWorkInterface()) {
        mFontSystem = frameWork->GetFontSystem();
        mSoundSystem = frameWork->GetSoundSystem();
    }
    return true;
}

// Accepts a null font and a missing font system, so Shutdown and SetFont can call it without
// checks of their own.
void cJXWinCtrlMgr::ReleaseFont(cJXFont* font) {
    if (font != nullptr && mFontSystem != nullptr)
        mFontSystem->ReleaseFont(font);
}

bool cJXWinCtrlMgr::Shutdown() {
    if (!mInitialised)
        return true;
    // At process exit the framework, and the font and sound systems with it, may be gone already.
    if (GetFrameWorkInterface() == nullptr) {
        // With both pointers null, the loops below skip the font and sound systems, while the
        // bitmaps are still deleted and the maps emptied.
        mFontSystem = nullptr;
        mSoundSystem = nullptr;
    }
    mColors.clear();
    for (auto& [id, entry] : mFonts)
        ReleaseFont(entry.font);
    mFonts.clear();
    // One bitmap registered under two ids is deleted once.
    std::unordered_set<cIJXBuffer*> deleted;
    // insert reports true only for a pointer not seen before. If ids 5 and 9 share a bitmap, the
    // first one met deletes it and the other is passed over.
    for (auto& [id, entry] : mBitmaps) {
        if (entry.bitmap != nullptr && deleted.insert(entry.bitmap).second)
            delete entry.bitmap;
    }
    mBitmaps.clear();
    for (auto& [id, soundId] : mSounds) {
        if (mSoundSystem != nullptr)
            mSoundSystem->RemoveSoundByKey(soundId, true);
    }
    mSounds.clear();
    mFontSystem = nullptr;
    mSoundSystem = nullptr;
    // Everything is back to the empty state, so Init may run again and fetch the systems afresh.
    mInitialised = false;
    return true;
}

cJXFont* cJXWinCtrlMgr::GetFont(uint32_t id) {
    auto it = mFonts.find(id);
    if (it == mFonts.end())
        return nullptr;
    // The mark stays until Shutdown drops the entry, as nothing reports when a control stops using
    // the font. A null font is not marked, so a real one can still be registered in its place.
    it->second.lent = it->second.lent || it->second.font != nullptr;
    return it->second.font;
}

// A stored font belongs to the manager, which releases it on replacement or at Shutdown. On false
// the font was not stored and stays with the caller.
bool cJXWinCtrlMgr::SetFont(uint32_t id, cJXFont* font) {
    auto it = mFonts.find(id);
    if (it == mFonts.end()) {
        mFonts.emplace(id, FontEntry{font, false});
        return true;
    }
    if (it->second.font == font)
        return true;
    // Controls borrow the look's fonts without a reference of their own.
    if (it->second.lent)
        return false;
    ReleaseFont(it->second.font);
    it->second.font = font;
    return true;
}

cIJXBuffer* cJXWinCtrlMgr::GetBitmap(uint32_t id) {
    auto it = mBitmaps.find(id);
    if (it == mBitmaps.end())
        return nullptr;
    // Follows the same rule as GetFont. The Create functions fetch their bitmaps through here, so
    // making a single control is enough to fix the bitmap under that id.
    it->second.lent = it->second.lent || it->second.bitmap != nullptr;
    return it->second.bitmap;
}

bool cJXWinCtrlMgr::SetBitmap(uint32_t id, cIJXBuffer* bitmap, bool keyed) {
    auto it = mBitmaps.find(id);
    if (it == mBitmaps.end()) {
        mBitmaps.emplace(id, BitmapEntry{bitmap, keyed, false});
        return true;
    }
    // Registering the same bitmap again only updates the keyed flag, which is allowed even when it
    // is lent because no pointer changes.
    if (it->second.bitmap == bitmap) {
        it->second.keyed = keyed;
        return true;
    }
    // Buttons, dialogs and pie menus keep the pointer they were given.
    if (it->second.lent)
        return false;
    delete it->second.bitmap;
    it->second = BitmapEntry{bitmap, keyed, false};
    return true;
}

bool cJXWinCtrlMgr::IsBitmapKeyed(uint32_t id) {
    const auto it = mBitmaps.find(id);
    return it != mBitmaps.end() && it->second.keyed;
}

// The box is returned before its own Create has run, so it has no button yet. The bitmap set here
// is what that Create will pass to the button.
cIJXWin* cJXWinCtrlMgr::CreateCheck(uint32_t id, const cIJXString& caption) {
    auto* check = new cJXWinCheck(false);
    check->SetBitmap(GetBitmap(kLookBitmapCheckBox));
    check->SetID(id);
    check->SetCaption(cQLString(caption));
    check->SetFont(GetFont(kLookFontControl));
    return check;
}

cIJXWin* cJXWinCtrlMgr::CreatePushButton(uint32_t id, const cIJXString& caption) {
    auto* button = new cJXWinPushBtn();
    cIJXBuffer* bitmap = GetBitmap(kLookBitmapPushButton);
    // The colour key is magenta and is set on the shared bitmap itself, so it holds for whatever
    // else draws from that bitmap. The null test covers a look without a push button bitmap.
    if (bitmap != nullptr && IsBitmapKeyed(kLookBitmapPushButton))
        bitmap->SetColorKey(bitmap->MakeColor(255, 0, 255));
    button->SetID(id);
    button->SetFont(GetFont(kLookFontControl));
    button->SetCaption(cQLString(caption));
    button->SetBitmap(bitmap);
    return button;
}

cIJXWin* cJXWinCtrlMgr::CreateText(uint32_t id, const cIJXString& text) {
    auto* label = new cJXWinText();
    label->SetID(id);
    label->SetCaption(cQLString(text));
    label->SetFont(GetFont(kLookFontControl));
    label->SetAlignment(kJXTextAlignLeftMiddle);
    label->SetOpaque(false);
    label->SetFlag(kJXTextWrap, false);
    // Comes last because the fit depends on the text, font and wrapping set above.
    label->FitToText();
    return label;
}

// Serves scrollbars as well, which are sliders by type. Unlike the push button's, the keyed flag
// is handed to the control and not applied to the bitmap here.
cIJXWin* cJXWinCtrlMgr::SetUpSlider(cJXWinSlider* slider, uint32_t id, const cIJXString& name, int32_t orientation,
                                    uint32_t bitmapId) {
    slider->SetID(id);
    slider->SetCaption(cQLString(name));
    slider->SetOrientation(orientation);
    slider->SetBitmap(GetBitmap(bitmapId), IsBitmapKeyed(bitmapId));
    return slider;
}

cIJXWin* cJXWinCtrlMgr::CreateVerticalSlider(uint32_t id, const cIJXString& name) {
    return SetUpSlider(new cJXWinSlider(), id, name, kJXVertical, kLookBitmapSliderV);
}

cIJXWin* cJXWinCtrlMgr::CreateHorizontalSlider(uint32_t id, const cIJXString& name) {
    return SetUpSlider(new cJXWinSlider(), id, name, kJXHorizontal, kLookBitmapSliderH);
}

cIJXWin* cJXWinCtrlMgr::CreateVerticalScrollbar(uint32_t id, const cIJXString& name) {
    // Both scrollbar directions share one bitmap, whereas sliders have one for each direction.
    return SetUpSlider(new cJXWinScrollbar(), id, name, kJXVertical, kLookBitmapScrollBar);
}

cIJXWin* cJXWinCtrlMgr::CreateHorizontalScrollbar(uint32_t id, const cIJXString& name) {
    return SetUpSlider(new cJXWinScrollbar(), id, name, kJXHorizontal, kLookBitmapScrollBar);
}

uint32_t cJXWinCtrlMgr::GetSound(uint32_t id) {
    return Lookup(mSounds, id, 0u);
}

void cJXWinCtrlMgr::SetSound(uint32_t id, uint32_t soundId) {
    // Sounds and colours are plain numbers copied to the caller, so they can be replaced at any
    // time and need no lent mark.
    mSounds[id] = soundId;
}

uint32_t cJXWinCtrlMgr::GetColor(uint32_t id) {
    return Lookup(mColors, id, 0u);
}

void cJXWinCtrlMgr::SetColor(uint32_t id, uint32_t color) {
    mColors[id] = color;
}

// On a miss the caller's colour is left untouched, so it can hold a default beforehand.
bool cJXWinCtrlMgr::FindColor(uint32_t id, uint32_t* color) const {
    const auto it = mColors.find(id);
    if (it == mColors.end())
        return false;
    *color = it->second;
    return true;
}

bool PlayLookSound(uint32_t id) {
    constexpr int32_t kVolumeUnchanged = 1024;
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    // Asks the framework and not the manager, whose own pointer is null before Init and after
    // Shutdown.
    cJXSndSys* sound = frameWork != nullptr ? frameWork->GetSoundSystem() : nullptr;
    return sound != nullptr && sound->PlaySound(GetWinCtrlMgr()->GetSound(id), kVolumeUnchanged, false);
}

cJXWinCtrlMgr* GetWinCtrlMgr() {
    // Constructed on first use, before any control asks, and destroyed at process exit.
    static cJXWinCtrlMgr manager;
    return &manager;
}

namespace {
// Constructs the manager before the program's main code runs.
struct InstallControlManager {
    // If another source file's initialiser asks for the manager earlier, that call constructs it
    // and this one merely finds it, so the order of initialisers does not matter.
    InstallControlManager() { GetWinCtrlMgr(); }
} gInstallControlManager;
}  // namespace
