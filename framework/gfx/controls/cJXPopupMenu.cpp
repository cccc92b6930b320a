/*
 * Shows a Windows menu handle as pop-up boxes drawn into the framework's own buffers and returns
 * the command the user picks. Open lays out the first box, Select adds and removes submenu boxes
 * as the highlight moves, and the mouse, key and paint handlers work from the same stack, mLevels,
 * whose last entry is the deepest submenu. The tracker stretches the window over its root, so
 * boxes and pointer share the root's coordinates. Track must size the window before Open, and Open
 * must precede Run; End then posts the result that finishes Run's modal loop.
 */
#include "framework/gfx/controls/cJXPopupMenu.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cIJXWinMgr.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/MenuItemText.h"
#include "host/Gdi.h"
#include "host/Messages.h"
#include "host/VirtualKeys.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kBackground{222, 218, 206};
constexpr Rgb kFrame{64, 64, 64};
constexpr Rgb kHighlight{40, 72, 150};
constexpr Rgb kSeparator{140, 140, 140};
constexpr Rgb kText{0, 0, 0};
constexpr Rgb kSelectedText{255, 255, 255};
constexpr Rgb kGrayedText{150, 150, 150};

uint16_t Pixel(cIJXBuffer* buffer, Rgb c) {
    return buffer->MakeColor(c.r, c.g, c.b);
}

// The right and bottom edges count as outside, so stacked rows do not share a point: with rows
// from 0 to 20 and 20 to 40, y 20 falls in the second.
bool Inside(const JXRect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

// mFont measures text during layout, while painting takes fonts of the same face and size from
// FontIn, so measured widths fit what is drawn. When it is null, OpenLevel estimates the sizes.
cJXPopupMenu::cJXPopupMenu(HMENU menu, HWND owner) : mMenu(menu), mOwner(owner) {
    mFont = TakeControlFont(kJXControlFontFace, kJXControlFontSize, 0);
}

cJXPopupMenu::~cJXPopupMenu() {
    if (cIJXFontSys* fonts = ControlFontSystem()) {
        for (cJXFont* font : mInks)
            fonts->ReleaseFont(font);
        if (mFont != nullptr)
            fonts->ReleaseFont(mFont);
    }
}

// A font carries its colour, so one is fetched per ink and kept in mInks until the destructor
// returns it. A failed fetch gives null and is not kept, so the next paint tries again.
cJXFont* cJXPopupMenu::FontIn(uint16_t color) {
    for (cJXFont* font : mInks) {
        if (font->GetColor() == color)
            return font;
    }
    cIJXFontSys* fonts = ControlFontSystem();
    cJXFont* font = fonts != nullptr ? fonts->GetFont(kJXControlFontFace, kJXControlFontSize, 0, color) : nullptr;
    if (font != nullptr)
        mInks.push_back(font);
    return font;
}

void cJXPopupMenu::Open(int32_t x, int32_t y) {
    mLevels.clear();
    OpenLevel(mMenu, x, y, nullptr);
    // Taken after the layout, since the box may have been shifted under the pointer: a menu 200
    // wide opened at x 700 in a root 800 wide starts at 600.
    mOpenedOver = ItemAt(x, y);
    mReleaseChooses = false;
}

// A pair of -1 and -1 means outside the boxes, while a level with item -1 means a spot in a box
// that holds no item, such as its border.
std::pair<int32_t, int32_t> cJXPopupMenu::ItemAt(int32_t x, int32_t y) const {
    int32_t level = -1;
    int32_t item = -1;
    if (!HitTest(x, y, &level, &item))
        return {-1, -1};
    return {level, item};
}

// Works in two passes: the first places items relative to their column, because a column's width
// is known only after its last item; the second turns the rectangles into root coordinates once
// the box's position is settled. `besides` is the parent's box for a submenu and null for the
// first level.
void cJXPopupMenu::OpenLevel(HMENU menu, int32_t x, int32_t y, const JXRect* besides) {
    Level level;
    level.menu = menu;
    const int32_t rowHeight = (mFont != nullptr ? mFont->GetLineHeight() : 12) + kRowPadding;
    auto TextWidth = [this](const std::string& text) {
        const auto count = static_cast<int32_t>(text.size());
        return mFont != nullptr ? mFont->MeasureText(text.data(), count) : 6 * count;
    };
    // Items in columns: a break flag starts a new column.
    struct Column {
        int32_t width = 0;
        int32_t height = 0;
        size_t first = 0;
    };
    std::vector<Column> columns(1);
    // GetMenuItemCount returns -1 on failure, which is treated as an empty menu.
    const int count = std::max(0, GetMenuItemCount(menu));
    for (int i = 0; i < count; ++i) {
        Item item{};
        item.position = static_cast<UINT>(i);
        item.state = GetMenuState(menu, item.position, MF_BYPOSITION);
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_DATA;
        GetMenuItemInfoA(menu, item.position, TRUE, &info);
        item.id = info.wID;
        item.data = info.dwItemData;
        // A break on the first item is ignored, as it would leave an empty column. The new
        // column's `first` is read before the item is added, so it is this item's index: a break
        // at index 3 of five items gives columns 0 to 2 and 3 to 4.
        if (i > 0 && (item.state & (MF_MENUBARBREAK | MF_MENUBREAK)) != 0) {
            columns.push_back(Column{0, 0, level.items.size()});
            item.columnLine = (item.state & MF_MENUBARBREAK) != 0;
        }
        int32_t width = 0;
        int32_t height = rowHeight;
        if ((item.state & MF_SEPARATOR) != 0) {
            height = kSeparatorHeight;
        } else if ((item.state & MF_OWNERDRAW) != 0) {
            // If the owner leaves the zeros, the height becomes 1 and the width stays 0, which
            // DrawOwnerItem skips. Limiting the values while still unsigned keeps a huge one from
            // turning negative, and bounds the bitmap made later to 1000 by 1000.
            MEASUREITEMSTRUCT measure{ODT_MENU, 0, item.id, 0, 0, item.data};
            if (mOwner != nullptr)
                SendMessageA(mOwner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
            width = static_cast<int32_t>(std::min<UINT>(measure.itemWidth, 1000));
            height = static_cast<int32_t>(std::clamp<UINT>(measure.itemHeight, 1, 1000));
        } else {
            char text[256];
            const int length = GetMenuStringA(menu, item.position, text, sizeof text, MF_BYPOSITION);
            const MenuItemText shown = SplitMenuItemText(text, length);
            width = 2 * kTextInset + TextWidth(shown.label);
            if (!shown.shortcut.empty())
                width += kShortcutGap + TextWidth(shown.shortcut);
        }
        Column& column = columns.back();
        item.rect = JXRect{0, column.height, width, column.height + height};
        column.width = std::max(column.width, width);
        column.height += height;
        level.items.push_back(item);
    }
    int32_t width = 0;
    int32_t height = 0;
    for (const Column& column : columns) {
        width += column.width;
        height = std::max(height, column.height);
    }
    width += 2 * kBorder;
    height += 2 * kBorder;
    // Were kBorder 2, with a root 800 wide and a parent box from 600 to 760, a submenu 150 wide
    // asked for at 758 would end at 908; it moves to 600 - 150 + 2 = 452 and overlaps the parent's
    // left border by 2.
    const int32_t rootWidth = GetWidth();
    const int32_t rootHeight = GetHeight();
    // Kept inside the root; a submenu that does not fit on the right opens on the left of its parent.
    if (x + width > rootWidth)
        x = besides != nullptr ? besides->left - width + kBorder : rootWidth - width;
    if (y + height > rootHeight)
        y = rootHeight - height;
    // Done last, so that a box larger than the root keeps its top left corner in view and runs off
    // the far edges instead.
    x = std::max(0, x);
    y = std::max(0, y);
    level.box = JXRect{x, y, x + width, y + height};
    int32_t left = x + kBorder;
    for (size_t c = 0; c < columns.size(); ++c) {
        const size_t end = c + 1 < columns.size() ? columns[c + 1].first : level.items.size();
        for (size_t i = columns[c].first; i < end; ++i) {
            JXRect& r = level.items[i].rect;
            // Ordinary items widen to their column, so the highlight and the right-aligned
            // shortcuts reach its edge; an owner-drawn item keeps its measured width.
            const bool drawn = (level.items[i].state & MF_OWNERDRAW) != 0;
            r = JXRect{left, y + kBorder + r.top, drawn ? left + r.right : left + columns[c].width,
                       y + kBorder + r.bottom};
        }
        left += columns[c].width;
    }
    // This can reallocate mLevels, so callers must not use references into it after OpenLevel
    // returns.
    mLevels.push_back(std::move(level));
    InvalidateWithAncestors();
}

UINT cJXPopupMenu::Run(cIJXWin* root) {
    if (root == nullptr && gWinMgr != nullptr)
        root = gWinMgr->GetRoot();
    if (root == nullptr)
        return 0;
    gWinMgr->SetCaptureWindow(this);
    const int32_t result = gWinMgr->RunModal(root, this);
    gWinMgr->ReleaseCaptureWindow(this);
    // What lay under the menus is drawn again.
    root->Invalidate();
    // End posts 0 for a cancelled menu, so a result that is not positive means no command.
    return result > 0 ? static_cast<UINT>(result) : 0;
}

bool cJXPopupMenu::Selectable(const Item& item) {
    return (item.state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) == 0;
}

// A submenu item can be highlighted but is not a command, so releasing the button on it leaves the
// menu open.
bool cJXPopupMenu::IsCommand(const Item& item) {
    return Selectable(item) && (item.state & MF_POPUP) == 0;
}

bool cJXPopupMenu::HitTest(int32_t x, int32_t y, int32_t* level, int32_t* item) const {
    // Deepest first, because a submenu overlaps its parent's border and is painted over it.
    for (int32_t l = static_cast<int32_t>(mLevels.size()) - 1; l >= 0; --l) {
        const Level& open = mLevels[static_cast<size_t>(l)];
        if (!Inside(open.box, x, y))
            continue;
        *level = l;
        *item = -1;
        for (size_t i = 0; i < open.items.size(); ++i) {
            if (Inside(open.items[i].rect, x, y))
                *item = static_cast<int32_t>(i);
        }
        return true;
    }
    return false;
}

// Keeps levels 0 to `level`: with three open, level 0 leaves one. Shrinking a vector does not
// reallocate it, so references to the remaining levels survive, which Select relies on. The root
// is redrawn because the closed boxes uncover what lay beneath.
void cJXPopupMenu::CloseLevelsAfter(int32_t level) {
    if (static_cast<int32_t>(mLevels.size()) > level + 1) {
        mLevels.resize(static_cast<size_t>(level + 1));
        if (gWinMgr != nullptr && gWinMgr->GetRoot() != nullptr)
            gWinMgr->GetRoot()->Invalidate();
    }
}

// Moves the highlight and makes the open submenus match it. A separator or greyed item counts as
// no item, which clears the highlight and closes the deeper levels. `level` must be an open one.
void cJXPopupMenu::Select(int32_t level, int32_t item) {
    Level& open = mLevels[static_cast<size_t>(level)];
    if (item >= 0 && !Selectable(open.items[static_cast<size_t>(item)]))
        item = -1;
    // Moving the pointer within the item whose submenu is open must not close and reopen that
    // submenu, which would lose the highlight inside it.
    const bool sameOpen = item == open.selected && static_cast<int32_t>(mLevels.size()) > level + 1;
    if (!sameOpen)
        CloseLevelsAfter(level);
    const bool changed = open.selected != item;
    open.selected = item;
    InvalidateWithAncestors();
    if (item < 0 || sameOpen)
        return;
    // The message carries the id in the low word and the state in the high word: id 40001 (0x9C41)
    // with state 8, checked, gives 0x00089C41. Sending it on a change alone avoids repeats while
    // the pointer moves within one item.
    const Item& chosen = open.items[static_cast<size_t>(item)];
    // The owner hears of the highlighted command (a status bar shows its prompt).
    if (changed && mOwner != nullptr && (chosen.state & MF_POPUP) == 0)
        SendMessageA(mOwner, WM_MENUSELECT, static_cast<WPARAM>((chosen.id & 0xFFFF) | ((chosen.state & 0xFFFF) << 16)),
                     reinterpret_cast<LPARAM>(open.menu));
    if ((chosen.state & MF_POPUP) == 0)
        return;
    HMENU submenu = GetSubMenu(open.menu, static_cast<int>(chosen.position));
    if (submenu != nullptr) {
        // Copied because `open` lives in mLevels, which OpenLevel grows. Starting kBorder above
        // the chosen item cancels the border OpenLevel adds, so the submenu's first row lines up
        // with that item unless the box has to be shifted.
        const JXRect besides = open.box;
        OpenLevel(submenu, open.box.right - kBorder, chosen.rect.top - kBorder, &besides);
    }
}

void cJXPopupMenu::End(UINT command) {
    if (mEnded || gWinMgr == nullptr)
        return;
    // Posting does not stop the modal loop at once, so more clicks or keys may arrive first; the
    // flag keeps them from posting a second result.
    mEnded = true;
    // Flags of 0xFFFF with a null menu are the Windows signal that the menu has closed.
    if (mOwner != nullptr)
        SendMessageA(mOwner, WM_MENUSELECT, static_cast<WPARAM>(0xFFFF0000u), 0);
    gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(static_cast<cIJXWin*>(this)),
                       static_cast<LPARAM>(command));
}

bool cJXPopupMenu::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    // Once set, this stays set, so moving away and back to the first item lets the release choose
    // it.
    if (ItemAt(x, y) != mOpenedOver)
        mReleaseChooses = true;
    int32_t level = 0;
    int32_t item = 0;
    if (HitTest(x, y, &level, &item)) {
        // A spot without an item selects -1, which closes the levels below that box. Outside the
        // boxes, a lone box loses its highlight, but with submenus open the highlights stay,
        // keeping the path to the submenu.
        Select(level, item);
    } else if (!mLevels.empty() && static_cast<int32_t>(mLevels.size()) == 1) {
        mLevels.back().selected = -1;
        InvalidateWithAncestors();
    }
    return true;
}

bool cJXPopupMenu::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    int32_t level = 0;
    int32_t item = 0;
    if (!HitTest(x, y, &level, &item)) {
        End(0);
        return true;
    }
    mReleaseChooses = true;
    // Treated as a move, so that the press itself highlights the item or opens its submenu.
    return OnMouseMove(x, y, flags);
}

// A right press outside cancels as a left one does; inside it changes nothing.
bool cJXPopupMenu::OnMouseDownR(int32_t x, int32_t y, uint32_t) {
    int32_t level = 0;
    int32_t item = 0;
    if (!HitTest(x, y, &level, &item))
        End(0);
    return true;
}

// The release of the press that opened the menu chooses only a command the pointer was moved onto: a
// menu kept inside the screen may open over the pointer, and a quick click would otherwise choose the
// command it happens to open under. A later press in the menu makes its release choose.
bool cJXPopupMenu::OnMouseUpL(int32_t x, int32_t y, uint32_t) {
    int32_t level = 0;
    int32_t item = 0;
    if (mReleaseChooses && HitTest(x, y, &level, &item) && item >= 0) {
        const Item& chosen = mLevels[static_cast<size_t>(level)].items[static_cast<size_t>(item)];
        if (IsCommand(chosen))
            End(chosen.id);
    }
    return true;
}

// Keys act on the deepest open level. Unused keys also return true, so they count as handled while
// the menu is up.
bool cJXPopupMenu::OnKeyDown(uint32_t key, uint32_t) {
    if (mLevels.empty())
        return true;
    const auto deepest = static_cast<int32_t>(mLevels.size()) - 1;
    Level& open = mLevels.back();
    const auto count = static_cast<int32_t>(open.items.size());
    switch (key) {
        case VK_ESCAPE:
        case VK_LEFT:
            if (deepest > 0)
                CloseLevelsAfter(deepest - 1);
            else if (key == VK_ESCAPE)
                End(0);
            return true;
        case VK_UP:
        case VK_DOWN: {
            // Going up adds count - 1, which modulo count is one step back without going negative.
            // With nothing highlighted among five items, Down starts from 4 and first tries 0, and
            // Up starts from 0 and first tries 4. An empty level skips the loop, so there is no
            // division by zero.
            const int32_t step = key == VK_DOWN ? 1 : count - 1;
            int32_t at = open.selected < 0 ? (key == VK_DOWN ? count - 1 : 0) : open.selected;
            for (int32_t tried = 0; tried < count; ++tried) {
                at = (at + step) % count;
                if (Selectable(open.items[static_cast<size_t>(at)])) {
                    // Set directly and not through Select, so passing over a submenu item by key
                    // does not open it; Right or Enter does.
                    open.selected = at;
                    InvalidateWithAncestors();
                    break;
                }
            }
            return true;
        }
        case VK_RIGHT:
        case VK_RETURN: {
            if (open.selected < 0)
                return true;
            const Item& chosen = open.items[static_cast<size_t>(open.selected)];
            if ((chosen.state & MF_POPUP) != 0) {
                open.selected = -1;  // selected again below, which opens the submenu
                Select(deepest, static_cast<int32_t>(&chosen - open.items.data()));
            } else if (key == VK_RETURN && IsCommand(chosen)) {
                End(chosen.id);
            }
            return true;
        }
        default:
            return true;
    }
}

bool cJXPopupMenu::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& draw = GetDrawRect();
    // Parents are drawn before their submenus, the reverse of HitTest's order, so the box on top
    // is also the one that gets the pointer.
    for (const Level& level : mLevels)
        DrawLevel(buffer, level, draw.left, draw.top);
    return true;
}

void cJXPopupMenu::DrawLevel(cIJXBuffer* buffer, const Level& level, int32_t dx, int32_t dy) {
    // DrawLine is reached through cJXBuffer; with another kind of buffer the separators, ticks and
    // arrows are left out, but the text is still drawn.
    auto* lines = dynamic_cast<cJXBuffer*>(buffer);
    const JXRect box{level.box.left + dx, level.box.top + dy, level.box.right + dx, level.box.bottom + dy};
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(Pixel(buffer, kBackground), box, nullptr);
        if (level.selected >= 0) {
            const Item& item = level.items[static_cast<size_t>(level.selected)];
            // An owner-drawn item shows its own highlight: its bitmap covers the whole rectangle
            // and the owner is told of the selection by ODS_SELECTED.
            if ((item.state & MF_OWNERDRAW) == 0) {
                const JXRect& r = item.rect;
                buffer->FillRect(Pixel(buffer, kHighlight),
                                 JXRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, nullptr);
            }
        }
        buffer->UnlockColor(kJXLockFill);
    }
    for (size_t i = 0; i < level.items.size(); ++i) {
        const Item& item = level.items[i];
        const bool selected = static_cast<int32_t>(i) == level.selected;
        const JXRect r{item.rect.left + dx, item.rect.top + dy, item.rect.right + dx, item.rect.bottom + dy};
        if ((item.state & MF_OWNERDRAW) != 0) {
            DrawOwnerItem(buffer, level, item, selected, dx, dy);
            continue;
        }
        if (lines != nullptr && buffer->LockColor(kJXLockLine)) {
            // Set on the first item of a column alone, which draws the line for the full height of
            // the box.
            if (item.columnLine)
                lines->DrawLine(r.left - 1, box.top + kBorder, r.left - 1, box.bottom - kBorder - 1,
                                Pixel(buffer, kSeparator), 1);
            const uint16_t ink = Pixel(buffer, selected ? kSelectedText : kText);
            if ((item.state & MF_SEPARATOR) != 0) {
                const int32_t middle = (r.top + r.bottom) / 2;
                lines->DrawLine(r.left + 2, middle, r.right - 3, middle, Pixel(buffer, kSeparator), 1);
            }
            if ((item.state & MF_CHECKED) != 0) {
                // With r.left 10 and the middle at 20, the tick runs from (15, 20) down to (18,
                // 23) and up to (24, 17).
                const int32_t cx = r.left + 5;
                const int32_t cy = (r.top + r.bottom) / 2;
                lines->DrawLine(cx, cy, cx + 3, cy + 3, ink, 1);
                lines->DrawLine(cx + 3, cy + 3, cx + 9, cy - 3, ink, 1);
            }
            if ((item.state & MF_POPUP) != 0) {
                // A small triangle pointing right.
                const int32_t ax = r.right - 12;
                const int32_t ay = (r.top + r.bottom) / 2;
                // The strokes shorten from the left: at k 0 the line spans ay - 3 to ay + 3, and
                // at k 3 it has shrunk to ay.
                for (int32_t k = 0; k < 4; ++k)
                    lines->DrawLine(ax + k, ay - 3 + k, ax + k, ay + 3 - k, ink, 1);
            }
            buffer->UnlockColor(kJXLockLine);
        }
        if ((item.state & MF_SEPARATOR) != 0)
            continue;
        // The text is read from the menu again at each paint, but the rectangle dates from
        // OpenLevel, so a label that has grown since is clipped to it.
        char text[256];
        const int length = GetMenuStringA(level.menu, item.position, text, sizeof text, MF_BYPOSITION);
        const bool grayed = (item.state & (MF_GRAYED | MF_DISABLED)) != 0;
        cJXFont* font = FontIn(Pixel(buffer, grayed ? kGrayedText : selected ? kSelectedText : kText));
        const MenuItemText shown = SplitMenuItemText(text, length);
        if (font != nullptr && !shown.label.empty()) {
            const int32_t top = r.top + (r.bottom - r.top - font->GetLineHeight()) / 2;
            const int32_t left = r.left + kTextInset;
            font->DrawTextClipped(buffer, left, top, shown.label.data(), static_cast<int32_t>(shown.label.size()), r);
            // The underline is a "_" placed after the width of the characters before it: for
            // "Save" with index 2 it starts after "Sa", under the v. A negative index means no
            // underline.
            if (shown.underlined >= 0) {
                const int32_t x = left + font->MeasureText(shown.label.data(), shown.underlined);
                font->DrawTextClipped(buffer, x, top, "_", 1, r);
            }
            if (!shown.shortcut.empty()) {
                const auto count = static_cast<int32_t>(shown.shortcut.size());
                const int32_t x = r.right - kTextInset - font->MeasureText(shown.shortcut.data(), count);
                font->DrawTextClipped(buffer, x, top, shown.shortcut.data(), count, r);
            }
        }
    }
    if (buffer->LockColor(kJXLockFrame)) {
        buffer->FrameRect(box, Pixel(buffer, kFrame), 1);
        buffer->UnlockColor(kJXLockFrame);
    }
}

// The program draws into a 32-bit bitmap of the item's size through WM_DRAWITEM; its pixels are then
// copied into the frame.
void cJXPopupMenu::DrawOwnerItem(cIJXBuffer* buffer, const Level& level, const Item& item, bool selected, int32_t dx,
                                 int32_t dy) {
    const int32_t width = item.rect.right - item.rect.left;
    const int32_t height = item.rect.bottom - item.rect.top;
    if (mOwner == nullptr || width <= 0 || height <= 0)
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row 0 in memory is the top row, as the
    // copy loop below expects.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        DeleteDC(dc);
        return;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Filled first, so that what the owner leaves undrawn matches the face of the menu.
    HBRUSH background = CreateSolidBrush(RGB(kBackground.r, kBackground.g, kBackground.b));
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, background);
    DeleteObject(background);
    SetBkColor(dc, RGB(kBackground.r, kBackground.g, kBackground.b));
    UINT state = selected ? ODS_SELECTED : 0;
    if ((item.state & (MF_GRAYED | MF_DISABLED)) != 0)
        state |= ODS_GRAYED;
    DRAWITEMSTRUCT record{ODT_MENU, 0, item.id, ODA_DRAWENTIRE, state, level.menu, dc, all, item.data};
    SendMessageA(mOwner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&record));
    if (buffer->LockColor(kJXLockPixels)) {
        const auto* pixels = static_cast<const uint8_t*>(bits);
        const int32_t left = item.rect.left + dx;
        const int32_t top = item.rect.top + dy;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const int32_t px = left + x;
                const int32_t py = top + y;
                // A box larger than the root runs past its edges, so pixels outside the buffer are
                // skipped one by one.
                if (px < 0 || py < 0 || px >= buffer->GetWidth() || py >= buffer->GetHeight())
                    continue;
                // Rows of 32-bit pixels need no padding, so the offset is plain: in an item 50
                // wide, x 3 and y 2 give (2 * 50 + 3) * 4 = 412.
                const uint8_t* p = pixels + (static_cast<size_t>(y) * width + x) * 4;  // blue, green, red
                buffer->PutPixel(px, py, buffer->MakeColor(p[2], p[1], p[0]));
            }
        }
        buffer->UnlockColor(kJXLockPixels);
    }
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

namespace {

class PopupMenuTracker : public host::MenuTracker {
public:
    UINT Track(HMENU menu, UINT, int x, int y, HWND owner) override {
        // Over the tree of the owner's host window (the editor's desktop has its own).
        cIJXWin* root = gWinMgr != nullptr && gWinMgr->GetHostRoot(owner) != nullptr ? gWinMgr->GetHostRoot(owner)
                        : gWinMgr != nullptr                                         ? gWinMgr->GetRoot()
                                                                                     : nullptr;
        if (root == nullptr)
            return 0;
        auto* popup = new cJXPopupMenu(menu, owner != nullptr ? owner : gMainWindowHandle);
        // OpenLevel fits the boxes into this window's size, so the size must be set before Open.
        popup->SetRect(JXRect{0, 0, root->GetWidth(), root->GetHeight()});
        popup->Open(x, y);
        const UINT command = popup->Run(root);
        // The command is already held in a local, as the popup must not be touched after this.
        gWinMgr->DestroyWindow(popup);
        return command;
    }
};

}  // namespace

void InstallPopupMenuTracker() {
    // Static because the host is given its address, which has to stay valid after this function
    // returns; a repeated call passes the same object.
    static PopupMenuTracker tracker;
    host::InstallMenuTracker(&tracker);
}
