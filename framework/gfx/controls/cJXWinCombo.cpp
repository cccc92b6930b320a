/*
 * Keeps a list of texts and one chosen index, and shows the chosen text in a child edit field
 * beside an arrow. Select is the common path of a choice: the arrow keys and the pop-up list both
 * end there, and it updates index, field and picture before the owner is told. Create fills in the
 * look's arrow and a control font where none was set, so SetArrowBitmap and SetFont belong before
 * it. The two owned flags record what has to be given back.
 */
#include "framework/gfx/controls/cJXWinCombo.h"

#include <algorithm>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLCursor.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/JXItemTexts.h"
#include "framework/gfx/controls/cIJXListBoxWindow.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "host/VirtualKeys.h"

namespace {

// The arrow's strip right of the edit field, and the arrow's square.
constexpr int32_t kArrowStrip = 16;
constexpr int32_t kArrowSide = 16;

}  // namespace

cJXWinCombo::cJXWinCombo(bool editable)
    : cJXWinCombo(editable, Variant{kIID_cIJXWinCombo, kLookBitmapCombo, 16, kJXNotifyComboChoice}) {}

cJXWinCombo::cJXWinCombo(bool editable, const Variant& variant) : mVariant(variant), mEditable(editable) {}

// Differs from the plain box only in the four Variant values. The inset of 17 instead of 16 moves
// the 16 wide arrow one pixel in from the right and bottom edges.
cJXWinPie::cJXWinPie(bool editable)
    : cJXWinCombo(editable, Variant{kIID_cIJXWinPie, kLookBitmapPieCentre, 17, kJXNotifyPieSelection}) {}

// Destroy does nothing on a box that was never created, so an arrow or font set before Create is
// freed here. After a real Destroy the arrow's flag is already cleared and it is not deleted
// twice.
cJXWinCombo::~cJXWinCombo() {
    Destroy();
    if (mArrowOwned)
        delete mArrowBitmap;
    ReleaseOwnedFont();
}

bool cJXWinCombo::QueryInterface(uint32_t id, void** out) {
    // The id comes from the variant, so a cJXWinPie answers to its own id here and passes the
    // plain box's id on to the base class. The caller gets a reference that it has to release.
    if (id == mVariant.interfaceId) {
        *out = static_cast<cIJXWinCombo*>(this);
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

void cJXWinCombo::ReleaseOwnedFont() {
    GiveBackControlFont(&mFont, &mFontOwned);
}

void cJXWinCombo::SetFont(cJXFont* font) {
    ReleaseOwnedFont();
    mFont = font;
}

void cJXWinCombo::SetArrowBitmap(cIJXBuffer* bitmap) {
    // Setting the same bitmap again must not delete it, and one borrowed from the control manager
    // is not this box's to delete.
    if (mArrowOwned && mArrowBitmap != bitmap)
        delete mArrowBitmap;
    mArrowBitmap = bitmap;
    mArrowOwned = true;
}

// When the last of three items is selected and removed, the count drops to 2, so selection 2 is
// out of range and becomes -1.
bool cJXWinCombo::RemoveItem(int32_t index) {
    if (index > GetCount() - 1)
        return false;
    if (index >= 0)
        mItems.erase(mItems.begin() + index);
    // A selection may not name an item that is gone.
    if (mSelection >= GetCount())
        mSelection = -1;
    return true;
}

bool cJXWinCombo::RemoveItemByText(const cQLString& text) {
    int32_t index = -1;
    // RemoveItem runs only after a successful search, since FindItem leaves the index alone when
    // it finds nothing.
    return FindItem(&index, text) && RemoveItem(index);
}

void cJXWinCombo::RemoveAll() {
    mItems.clear();
    mSelection = -1;
}

// With three items, position 1 inserts before the second one, while 3 or more appends, as
// kJXListEnd does.
bool cJXWinCombo::InsertItem(const cQLString& text, int32_t position) {
    if (position == kJXListEnd || position >= GetCount())
        mItems.push_back(text);
    else if (position >= 0)
        mItems.insert(mItems.begin() + position, text);
    return true;
}

// Hands out a pointer into the vector. It holds only until items are inserted or removed;
// GetItemText gives a copy that outlasts such changes.
bool cJXWinCombo::GetItem(int32_t index, const cQLString** item) {
    if (index < 0 || index >= GetCount())
        return false;
    *item = &mItems[static_cast<size_t>(index)];
    return true;
}

bool cJXWinCombo::GetItemText(int32_t index, cQLString* text) {
    const cQLString* item = nullptr;
    if (!GetItem(index, &item))
        return false;
    *text = *item;
    return true;
}

bool cJXWinCombo::FindItem(int32_t* index, const cQLString& text) {
    const int32_t found = FindItemText(mItems, text);
    if (found < 0)
        return false;
    *index = found;
    return true;
}

// The message goes straight to the owner's target, so the owner's handler runs before Tell
// returns. The pointer is cast to cIJXWin first, and a receiver must turn the number back into
// that same type.
void cJXWinCombo::Tell() {
    cIJXWin* owner = GetOwner();
    if (owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(
            JXMessage{kJXEventNotify, mVariant.notifyCode,
                      mNamesSelf ? reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)) : uintptr_t{0}, 0});
}

bool cJXWinCombo::Select(int32_t index, bool notify) {
    // -1 chooses nothing (the dialogs' lists show a stored value past their end so); the text goes too.
    if (index == -1 && !notify) {
        mSelection = -1;
        if (mEditField != nullptr)
            mEditField->SetTextChars("");
        InvalidateWithAncestors();
        return true;
    }
    // Refuses an index outside the list and leaves the old choice standing. That includes -1 when
    // notify is set, which is how a step up from the first item ends without effect.
    if (index < 0 || index >= GetCount())
        return false;
    mSelection = index;
    if (mEditField != nullptr)
        mEditField->SetText(&mItems[static_cast<size_t>(index)]);
    InvalidateWithAncestors();
    // The owner is told last, when the selection and the field already agree. Choosing the item
    // that is already selected tells it again.
    if (notify)
        Tell();
    return true;
}

bool cJXWinCombo::Create() {
    if (IsCreated())
        return true;
    if (mArrowBitmap == nullptr) {
        // This bitmap stays the manager's. The cleared flag keeps Destroy from deleting it, and
        // GetBitmap marks it as lent, so the manager will not replace it while controls point to
        // it.
        mArrowBitmap = GetWinCtrlMgr()->GetBitmap(mVariant.arrowBitmap);
        mArrowOwned = false;
    }
    if (mFont == nullptr) {
        mFont = TakeControlFont(kJXControlFontFace, kJXControlFontSize, 0);
        mFontOwned = mFont != nullptr;
    }
    mEditField = new cJXLineInputWindow(mEditable);
    // In a box 120 wide the field covers 0 to 104 and leaves the last 16 to the arrow.
    mEditField->SetRect(JXRect{0, 0, GetWidth() - kArrowStrip, GetHeight()});
    mEditField->SetFont(mFont);
    mEditField->SetFrameColor(GetUserValue());
    mEditField->SetUserValue(GetUserValue());
    AddChild(mEditField);
    SetCursor(kCursorFinger, false);
    return cJXWin::Create();
}

bool cJXWinCombo::Destroy() {
    if (!IsCreated())
        return true;
    if (mArrowOwned)
        delete mArrowBitmap;
    // Cleared so that the destructor finds nothing left to delete and a later Create looks the
    // arrow up again.
    mArrowBitmap = nullptr;
    mArrowOwned = false;
    ReleaseOwnedFont();
    mEditField = nullptr;
    return cJXWin::Destroy();
}

bool cJXWinCombo::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr || mArrowBitmap == nullptr || !buffer->LockColor(kJXLockBlit))
        return true;
    const JXRect& d = GetDrawRect();
    // The arrow is placed from the right and bottom edges. With a right edge of 200, an inset of
    // 16 gives 184 to 200 and one of 17 gives 183 to 199.
    const int32_t left = d.right - mVariant.arrowInset;
    const int32_t top = d.bottom - mVariant.arrowInset;
    buffer->Blit(mArrowBitmap, *mArrowBitmap->GetBoundsRef(), JXRect{left, top, left + kArrowSide, top + kArrowSide},
                 nullptr);
    buffer->UnlockColor(kJXLockBlit);
    return true;
}

// Up and Down count as used even at the ends of the list, so they do not reach the parent. With
// nothing selected (-1), Down asks for index 0 and so picks the first item.
bool cJXWinCombo::OnKeyDown(uint32_t key, uint32_t modifiers) {
    if (key == VK_UP) {
        Select(mSelection - 1, true);
        return true;
    }
    if (key == VK_DOWN) {
        Select(mSelection + 1, true);
        return true;
    }
    cIJXWin* parent = GetParent();
    return parent != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(parent) &&
           parent->GetMessageTarget()->DoMessage(JXMessage{kJXEventKeyDown, key, modifiers, 0});
}

void cJXWinCombo::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    cJXWin::SetRectCoords(left, top, right, bottom);
    // The field exists only after Create. The lower limit of 0 keeps a box narrower than the
    // arrow's strip from giving it a negative width.
    if (mEditField != nullptr)
        mEditField->SetRect(JXRect{0, 0, std::max(0, GetWidth() - kArrowStrip), GetHeight()});
}

bool cJXWinCombo::RouteInputEvent(JXMessage* event) {
    return mEditable ? cJXWin::RouteInputEvent(event) : TakeInputEvent(event);
}

bool cJXWinCombo::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    // RunModal returns only once the list is done, so a press can arrive while this call is still
    // running; the flag stops it from opening a second list.
    if (mDropped || gWinMgr == nullptr)
        return false;
    // The owner hears first that the list opens: it may take what the field shows before it changes.
    cIJXWin* owner = GetOwner();
    if (owner != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(JXMessage{kJXEventNotify, kJXNotifyComboOpening,
                                                       reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)), 0});
    mDropped = true;
    const JXRect& global = *GetGlobalRectPtr();
    auto* list = new cJXListBoxWindow(true);
    // The list is placed in global coordinates. A box from (100, 50) to (220, 70) gives it the
    // rectangle (100, 70) to (220, 90).
    list->SetRect(JXRect{global.left, global.bottom, global.right, global.bottom + GetHeight()});
    list->SetFont(mFont);
    list->SetMaxRows(mDropRows);
    list->SetUserValue(MakeColor(187, 187, 187));
    // The press is relative to the box, so the box's global corner is added to it.
    list->SetOpeningPress(global.left + x, global.top + y);
    for (const cQLString& item : mItems)
        list->InsertItem(item, kJXListEnd);
    // The list opens on the item chosen now, so that its keys move on from there.
    if (mSelection >= 0 && mSelection < GetCount())
        list->Select(mSelection, false);
    // The list opens in the tree that holds the combo box: the editor's desktop has a root of its own,
    // and a list opened in the game's root would take input the desktop never gets.
    cIJXWin* root = this;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    const int32_t chosen = gWinMgr->RunModal(root, list);
    // An index outside the items is refused by Select, which keeps the old choice and tells
    // nobody. The box still counts as dropped while the owner hears of a new one.
    Select(chosen, true);
    gWinMgr->DestroyWindow(list);
    mDropped = false;
    return true;
}

bool cJXWinCombo::OnNotify(uintptr_t code, uintptr_t) {
    if (code != kJXNotifyEnter)
        return false;
    // Enter is told with the same code as a choice, but the selection is left as it was. After
    // typing, the field's text may therefore differ from the selected item's.
    Tell();
    return true;
}
