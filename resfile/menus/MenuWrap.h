// Pop-up menus and menu bars built from menu resources ('MENU', 'MBAR') or, when those are missing, from
// string sets ('MSTR', 'MBST'). Item texts may carry attributes between "[[" and "]]": itemnum=N sets
// the command, break makes a separator, title=T renames the menu, submenu=N attaches menu N. Every menu
// is registered process-wide; a menu deletes the submenus appended to it.
#pragma once

#include <cstdint>
#include <string>

#include "host/Menus.h"
#include "resfile/base/PString.h"
#include "resfile/toolbox/QuickDraw.h"

class iResFile;

class MenuWrap {
public:
    static constexpr int16_t kFirstNewId = 200;
    static constexpr int32_t kMaxTitleLength = 31;
    // Every 30th item after the first column starts a new column.
    static constexpr int16_t kItemsPerColumn = 30;
    // Submenus nest no deeper than this, however the resources chain them.
    static constexpr int32_t kMaxDepth = 16;

    // Type 'MENU': a pop-up, filled from the file's 'MENU' or 'MSTR' of that id when the id is not 0.
    // Type 'MBAR': a menu bar of the menus its 'MBAR' or 'MBST' lists. An id of 0 takes a new one; a
    // title (may be null) is kept over the resource's.
    MenuWrap(iResFile* file, uint32_t type, int16_t id, ConstPStr title);
    // An empty pop-up with a new id, untitled or titled.
    MenuWrap();
    explicit MenuWrap(ConstPStr title);
    virtual ~MenuWrap();

    MenuWrap(const MenuWrap&) = delete;
    MenuWrap& operator=(const MenuWrap&) = delete;

    // Shows the pop-up at a point of the game window (h across, v down) until a choice or a dismissal:
    // this menu's id and the chosen command, or 0 and 0.
    virtual void PopUpSelect(MacPoint point, int16_t* menuId, int16_t* command);
    virtual void Hook2(int32_t argument);

    void AppendItem(ConstPStr text, uint8_t keyEquivalent);
    // At most 255 characters are taken.
    void AppendItemC(const char* text);
    void AppendSeparator();
    // False (nothing appended) for this menu or one of its ancestors, which would make a loop.
    bool AppendSubmenu(MenuWrap* menu);

    int16_t GetItemCount() const { return itemCount_; }
    void GetTitle(PStr out) const;
    void RemoveAllItems();
    void DisableItem(int16_t command);
    void EnableItem(int16_t command);
    void SetItemChecked(int16_t command, bool on);
    // The text of a string item; empty for separators, submenus, drawn items and missing commands.
    void GetItemText(int16_t command, PStr out) const;

    HMENU GetHandle() const { return handle_; }
    MenuWrap* GetParent() const { return parent_; }
    int16_t GetID() const { return id_; }
    uint32_t GetType() const { return type_; }

    static MenuWrap* FindMenu(uint32_t type, int16_t id);
    static MenuWrap* FindMenuByHandle(HMENU handle);
    // True when the pointer is a menu still registered.
    static bool IsRegistered(const MenuWrap* menu);
    static int32_t RegisteredCount();
    // Deletes every registered menu (at program exit).
    static void DeleteAll();
    // The last resource refused, as written on the debug stream: file, type, id and reason.
    static const std::string& LastRefusal();

protected:
    void SetTitle(const char* text, int32_t length);
    // Counts one item appended by a subclass.
    void CountItem() { ++itemCount_; }

private:
    void Construct(iResFile* file, uint32_t type, int16_t id, ConstPStr title);
    void BuildMenu(ConstPStr title);
    void BuildMenuBar();
    // The menu to append as submenu `id`, titled `title`: one registered that was made as a submenu, or
    // a new one; null when
    // that menu is being built (it would hold itself) or the nesting is too deep.
    MenuWrap* SubmenuFor(int16_t id, ConstPStr title, bool reuseRegistered);
    void AttachSubmenu(MenuWrap* menu);
    void Refuse(uint32_t type, int16_t id, const std::string& reason) const;

    HMENU handle_ = nullptr;
    MenuWrap* parent_ = nullptr;
    int16_t id_ = 0;
    int16_t itemCount_ = 0;
    uint32_t type_ = 0;
    uint32_t flags_ = 0;
    uint8_t title_[kMaxTitleLength + 1] = {};
    iResFile* file_ = nullptr;
    bool madeAsSubmenu_ = false;  // made here for a submenu item, so owned by the menus, not a caller
};
