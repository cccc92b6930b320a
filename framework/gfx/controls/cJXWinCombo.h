// The drop-down selection box: a one-line edit field with an arrow at its right, an ordered list of item
// texts and a selection. A press on the arrow opens the items in a pop-up list box right below the box;
// the chosen item is selected, shown in the field and told to the owner (notification 13), as is Enter in
// an editable field. Just before the list opens the owner is told so (kJXNotifyComboOpening). cJXWinPie is the same box
// under its own interface id, arrow and code.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cIJXWinCombo.h"

class cJXLineInputWindow;

class cJXWinCombo : public cJXWin, public cIJXWinCombo {
public:
    explicit cJXWinCombo(bool editable);
    ~cJXWinCombo() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    void SetFont(cJXFont* font) override;
    bool RemoveItem(int32_t index) override;
    bool RemoveItemByText(const cQLString& text) override;
    void RemoveAll() override;
    bool InsertItem(const cQLString& text, int32_t position) override;
    bool Select(int32_t index, bool notify) override;
    int32_t GetSelection() override { return mSelection; }
    bool GetItemText(int32_t index, cQLString* text) override;
    bool FindItem(int32_t* index, const cQLString& text) override;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    // Up and Down choose the item before or after; any other key goes on to the parent (a dialog's
    // Escape and Enter among them).
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    // The edit field keeps to the left of the arrow at any size.
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // A list that takes no typing is one button: a press on its field opens the list as one on the arrow
    // does, and the keys then stay with the box (its field would drop them), which passes on what it does
    // not use. A field that takes typing takes its presses and keys itself.
    bool RouteInputEvent(JXMessage* event) override;
    // The drop-down.
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    // Enter in the edit field goes on to the owner.
    bool OnNotify(uintptr_t code, uintptr_t control) override;

    // The box takes the bitmap.
    void SetArrowBitmap(cIJXBuffer* bitmap);
    bool GetItem(int32_t index, const cQLString** item);
    // From now on the notices of a choice and of Enter name the box (their second word) instead of
    // carrying 0, so that an owner with two boxes can tell which one was chosen in.
    void NameSelfInNotices() { mNamesSelf = true; }
    // The drop-down shows at most this many items and scrolls to the rest (0: as many as the screen holds).
    void SetDropRows(int32_t rows) { mDropRows = rows; }

    int32_t GetCount() const { return static_cast<int32_t>(mItems.size()); }
    cJXLineInputWindow* GetEditField() const { return mEditField; }
    cJXFont* GetFont() const { return mFont; }
    bool IsDropped() const { return mDropped; }

protected:
    // What tells the twin apart.
    struct Variant {
        uint32_t interfaceId;
        uint32_t arrowBitmap;
        int32_t arrowInset;
        uint32_t notifyCode;
    };
    cJXWinCombo(bool editable, const Variant& variant);

private:
    void Tell();
    void ReleaseOwnedFont();

    Variant mVariant;
    cIJXBuffer* mArrowBitmap = nullptr;
    bool mArrowOwned = false;
    cJXLineInputWindow* mEditField = nullptr;
    std::vector<cQLString> mItems;
    cJXFont* mFont = nullptr;
    int32_t mSelection = -1;
    bool mDropped = false;
    bool mFontOwned = false;
    bool mEditable;
    bool mNamesSelf = false;
    int32_t mDropRows = 0;
};

class cJXWinPie : public cJXWinCombo {
public:
    explicit cJXWinPie(bool editable);
};
