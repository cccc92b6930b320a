/*
 * Draws menu items in program code instead of leaving them to the system. AppendCustomItem stores
 * the menu's own address as item data; a measure record leads back to the menu through that
 * address, a draw record through the menu handle, and both handlers go on only for a registered
 * menu of this class.
 */
#include "resfile/menus/CustomDrawMenu.h"

#include <algorithm>

CustomDrawMenu::CustomDrawMenu(ConstPStr title) : MenuWrap(title) {}

void CustomDrawMenu::AppendCustomItem() {
    const UINT command = static_cast<UINT>(GetItemCount() + 1);
    // With MF_OWNERDRAW the last argument is item data, not text.
    AppendMenuA(GetHandle(), MF_OWNERDRAW, command, reinterpret_cast<const char*>(this));
    CountItem();
}

void CustomDrawMenu::DrawItem(int16_t, const MacRect* rect, bool selected) {
    MacEraseRect(rect);
    MacMoveTo(rect->left, rect->top);
    MacLineTo(rect->right, rect->bottom);
    if (selected)
        MacFrameRect(rect);
}

void CustomDrawMenu::MeasureItem(int16_t item, MacRect* out) {
    MacSetRect(out, 0, 0, kItemSide, kItemSide);
    MacOffsetRect(out, static_cast<int16_t>(item * kItemSide), 0);
}

bool HandleMenuDrawItem(const DRAWITEMSTRUCT* record) {
    if (record == nullptr || record->CtlType != ODT_MENU)
        return false;
    auto* menu = dynamic_cast<CustomDrawMenu*>(MenuWrap::FindMenuByHandle(record->hwndItem));
    if (menu == nullptr)
        return false;
    const auto item = static_cast<int32_t>(record->itemID);
    if (item < 1 || item > menu->GetItemCount())
        return false;
    // A record for a focus change alone is left unhandled.
    if ((record->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return false;
    MacRect rect;
    WinRectToMacRect(&rect, &record->rcItem);
    // The port is put back afterwards, since drawing is redirected to the item's device context.
    MacPort saved;
    MacGetPort(&saved);
    MacSetPortDC(record->hDC);
    menu->DrawItem(static_cast<int16_t>(item), &rect, (record->itemState & ODS_SELECTED) != 0);
    MacSetPort(saved);
    return true;
}

bool HandleMenuMeasureItem(MEASUREITEMSTRUCT* record) {
    if (record == nullptr || record->CtlType != ODT_MENU)
        return false;
    // The item data names the menu; it is only followed when it is a menu still registered.
    auto* named = reinterpret_cast<MenuWrap*>(record->itemData);
    if (!MenuWrap::IsRegistered(named))
        return false;
    auto* menu = dynamic_cast<CustomDrawMenu*>(named);
    if (menu == nullptr)
        return false;
    MacRect rect;
    menu->MeasureItem(static_cast<int16_t>(record->itemID), &rect);
    // Only the size counts here, so the sideways shift cancels out: item 3 spans 60 to 80 and is
    // 20 wide.
    record->itemWidth = static_cast<UINT>(std::max(0, rect.right - rect.left));
    record->itemHeight = static_cast<UINT>(std::max(0, rect.bottom - rect.top));
    return true;
}
