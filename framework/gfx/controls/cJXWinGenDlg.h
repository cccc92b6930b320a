// The game-drawn dialog that the panels and the main game view derive from: a frame in one of three
// styles, a caption band, factories for the standard controls, and one callback for their
// notifications. With window flag 32 it answers the left button itself, so a movable dialog is dragged
// by any point no child takes; without it presses and moves go on to the parent.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cIJXWinGenDlg.h"

class cJXFont;

class cJXWinGenDlg : public cJXWin, public cIJXWinGenDlg {
public:
    static constexpr int32_t kFrameNine = 0;   // nine cells of the frame bitmap, caption band
    static constexpr int32_t kFrameWhole = 1;  // the whole frame bitmap
    static constexpr int32_t kFramePlain = 2;  // filled with the user value
    // Process-wide: the margins a nine-cell dialog takes, and the first cell of the frame bitmap.
    static constexpr JXRect kDefaultMargins{6, 6, 6, 6};
    static constexpr JXRect kFrameCell{0, 0, 10, 10};

    explicit cJXWinGenDlg(int32_t frameStyle);
    ~cJXWinGenDlg() override;

    // Answers ids 0x20FEDAA6 and 1 with the dialog interface; no other id (a dialog is found as a
    // window through its cJXWin base).
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    bool SetFrameBitmap(cIJXBuffer* bitmap) override;
    cIJXWin* CreatePushButton(const JXRect& rect, const cIJXString& caption) override;
    cIJXWin* CreateCheck(const JXRect& rect, const cIJXString& caption) override;
    void GetMargins(JXRect* margins) override { *margins = mMargins; }
    int32_t GetFrameStyle() override { return mFrameStyle; }
    void SetNotifyCallback(JXWinGenDlgNotifyFn callback, uintptr_t data) override;

    // Graph factories.
    cIJXWin* CreateLineGraph(const JXRect& rect) override;
    cIJXWin* CreateBarGraph(const JXRect& rect) override;
    cIJXWin* CreateScatterGraph(const JXRect& rect) override;

    // Factories of the texts, bitmaps, sliders, lists and editors (cJXWinGenDlgControls.cpp).
    cIJXWin* CreateBitmapWindow(const JXRect& rect, cIJXBuffer* bitmap) override;
    cIJXWin* CreateText(const JXRect& rect, const cIJXString& text, int32_t alignment, bool transparent) override;
    cIJXWin* CreateSlider(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                          int32_t orientation) override;
    cIJXWin* CreateScrollbar(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                             int32_t orientation) override;
    cIJXWin* CreateListBox(const JXRect& rect) override;
    cIJXWin* CreateLineInput(const JXRect& rect) override;
    cIJXWin* CreateSpinner(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value) override;
    cIJXWin* CreateCombo(const JXRect& rect, bool editable) override;
    cIJXWin* CreateTextEdit(const JXRect& rect, const cIJXString& text) override;
    // The combo box's twin.
    cIJXWin* CreatePie(const JXRect& rect, bool editable);
    // A slider with the given id and name in place of its own id and the fixed names.
    cIJXWin* CreateSliderControl(const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                                 int32_t orientation, uint32_t id, const cIJXString& name);

    // False, leaving the dialog uncreated, without a frame bitmap (styles 0 and 1: the look's bitmap 9
    // serves a nine-cell dialog) or without the look's caption font.
    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    // Code 1 from a direct child: to the callback, or, from a child of id 0, the end of the dialog's
    // modal run with result 0. Any other code: to the callback. Always false.
    bool OnNotify(uintptr_t code, uintptr_t control) override;

    // A font the dialog shares: Destroy does not hand it back.
    void SetDialogFont(cJXFont* font, bool shared);
    cJXFont* GetDialogFont() const { return mDialogFont; }
    cJXFont* GetCaptionFont() const { return mCaptionFont; }
    cIJXBuffer* GetFrameBitmap() const { return mFrameBitmap; }
    bool IsFrameBitmapOwned() const { return mFrameBitmapOwned; }

protected:
    // The id a factory gives its control: unique among live windows and never 0.
    static uint32_t NewControlId();
    // The factories' common steps: id, rectangle, parent.
    cIJXWin* Place(cIJXWin* control, const JXRect& rect);
    // The event to the parent, in its coordinates; false without a live parent.
    bool PassToParent(uint32_t type, int32_t x, int32_t y, uint32_t flags);
    // The slider factories' steps: made, id and rectangle, range and value, then the parent.
    cIJXWin* PlaceSlider(cIJXWin* slider, const JXRect& rect, int32_t minimum, int32_t maximum, int32_t value,
                         uint32_t id);

private:
    cJXFont* mDialogFont = nullptr;
    bool mFontShared = false;
    cJXFont* mCaptionFont = nullptr;
    cIJXBuffer* mFrameBitmap = nullptr;
    bool mFrameBitmapOwned = true;
    JXRect mMargins{0, 0, 0, 0};
    JXWinGenDlgNotifyFn mNotifyCallback = nullptr;
    uintptr_t mCallbackData = 0;
    int32_t mFrameStyle;
};
