/*
 * Builds pop-up menus and menu bars from stored resources, string sets or direct calls, and keeps
 * them in a single registry. A constructor registers the menu, then reads its resource; a submenu
 * named there is constructed in turn, so one constructor call can build a whole tree. SubmenuFor
 * stops cycles and too deep nesting by looking at the registry's list of menus being built, and
 * AttachSubmenu hangs the result under its parent. From then on the parent owns the submenu, and
 * deleting a menu deletes what hangs below it.
 */
#include "resfile/menus/MenuWrap.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include "framework/platform/DebugStringStream.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/iResFile.h"
#include "resfile/markup/MarkupAttributes.h"
#include "resfile/markup/PStringBuffer.h"
#include "resfile/menus/MenuResource.h"

namespace {

// The state shared by all menus. The building list works as a stack: Construct pushes a menu
// before reading its items and pops it afterwards, so at any moment it holds the chain of menus
// that led to the current one.
struct Registry {
    std::list<MenuWrap*> menus;  // newest first
    int16_t nextId = MenuWrap::kFirstNewId;
    std::vector<const MenuWrap*> building;  // menus whose items are being read, outermost first
    std::string lastRefusal;

    // Menus still registered at exit are deleted here, while the members that DeleteAll works on
    // are still alive.
    ~Registry() { MenuWrap::DeleteAll(); }
};

Registry& TheRegistry() {
    // The host's menu table must outlive the registry, which destroys menus at exit: touching it first
    // makes it constructed first and so destroyed last.
    static const bool hostFirst = host::LiveMenuCount() >= 0;
    (void)hostFirst;
    static Registry registry;
    return registry;
}

// The high byte comes first, so 0x4D454E55 reads as MENU.
std::string TypeText(uint32_t type) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((type >> shift) & 0xFF);
    return text;
}

}  // namespace

MenuWrap::MenuWrap(iResFile* file, uint32_t type, int16_t id, ConstPStr title) {
    Construct(file, type, id, title);
}

MenuWrap::MenuWrap() {
    Construct(nullptr, kMenuResType, 0, nullptr);
}

MenuWrap::MenuWrap(ConstPStr title) {
    Construct(nullptr, kMenuResType, 0, title);
}

// An id of 0 asks for the next free-running id, and such a pop-up is not read from a file. A menu
// bar is read whenever there is a file.
void MenuWrap::Construct(iResFile* file, uint32_t type, int16_t id, ConstPStr title) {
    Registry& registry = TheRegistry();
    // Registration comes before building, so the menu can already be found while its submenus are
    // being made.
    registry.menus.push_front(this);
    const bool given = id != 0;
    id_ = given ? id : registry.nextId++;
    type_ = type;
    file_ = file;
    flags_ &= ~1u;
    if (type == kMenuResType) {
        handle_ = CreatePopupMenu();
        if (title != nullptr)
            SetTitle(reinterpret_cast<const char*>(title + 1), title[0]);
        if (given && file != nullptr) {
            registry.building.push_back(this);
            BuildMenu(title);
            registry.building.pop_back();
        }
    } else if (type == kMenuBarResType) {
        handle_ = CreateMenu();
        if (file != nullptr) {
            registry.building.push_back(this);
            BuildMenuBar();
            registry.building.pop_back();
        }
    }
}

// Children go first because DestroyMenu also destroys the submenus still attached to a menu, and
// each child destroys its own handle.
MenuWrap::~MenuWrap() {
    Registry& registry = TheRegistry();
    for (;;) {
        // The search starts over after each deletion: a child's destructor removes it and its own
        // children from this list, so an iterator kept across the deletion could be invalid.
        const auto child = std::find_if(registry.menus.begin(), registry.menus.end(),
                                        [this](MenuWrap* m) { return m->parent_ == this; });
        if (child == registry.menus.end())
            break;
        delete *child;
    }
    if (handle_ != nullptr)
        (void)DestroyMenu(handle_);
    registry.menus.remove(this);
}

// Records why a resource was not used and writes the same text to the debug stream. It does not
// stop anything itself: the callers return, and the menu stays registered with the items it has.
// The file name is left empty when there is no file or its name cannot be had.
void MenuWrap::Refuse(uint32_t type, int16_t id, const std::string& reason) const {
    uint8_t name[256] = {0};
    if (file_ == nullptr || file_->GetName(name) != 0)
        name[0] = 0;
    std::string text = "Menu resource refused: ";
    text += std::string(reinterpret_cast<const char*>(name + 1), name[0]) + " '" + TypeText(type) + "' " +
            std::to_string(id) + ": " + reason;
    TheRegistry().lastRefusal = text;
    DebugStringStream stream;
    stream << text << "\n";
    stream.Flush();
}

// Fills the menu from its 'MENU' resource, or from a string set when there is no such resource. A
// resource that is present but malformed is refused and does not fall back to the strings.
void MenuWrap::BuildMenu(ConstPStr title) {
    MacHandle* handle = file_->GetResource(kMenuResType, id_, MenuSwapProc);
    if (handle != nullptr) {
        MenuResource resource;
        std::string reason;
        // The reader copies what it needs, so the handle can be unlocked and freed before any item
        // is appended. That matters because appending can construct submenus, which load resources
        // of their own.
        const bool read = ReadMenuResource(HLock(handle), GetHandleSize(handle), &resource, &reason);
        HUnlock(handle);
        (void)file_->FreeResource(handle);
        if (!read) {
            Refuse(kMenuResType, id_, reason);
            return;
        }
        // A title passed by the caller wins over the stored one.
        if (title == nullptr)
            SetTitle(resource.title.data(), static_cast<int32_t>(resource.title.size()));
        for (const MenuResourceItem& item : resource.items) {
            uint8_t text[256];
            // The stored length was a single byte, so the text has at most 255 characters and fits
            // both the length byte and the buffer.
            text[0] = static_cast<uint8_t>(item.text.size());
            std::memcpy(text + 1, item.text.data(), item.text.size());
            if (item.key != kMenuHierarchicalKey) {
                AppendItem(text, item.key);
                continue;
            }
            // For a hierarchical item the item's text becomes the submenu's title.
            if (MenuWrap* submenu = SubmenuFor(item.mark, text, true))
                AttachSubmenu(submenu);
        }
        return;
    }
    StringSet strings;
    if (strings.LoadType(file_, id_, kMenuStringsResType) != 0 || strings.Count() == 0)
        return;
    uint8_t name[256];
    strings.GetName(name);
    SetTitle(reinterpret_cast<const char*>(name + 1), name[0]);
    for (int16_t i = 1; i <= strings.Count(); ++i) {
        uint8_t text[256];
        strings.GetPString(i, text);
        AppendItem(text, 0);
    }
}

void MenuWrap::BuildMenuBar() {
    MacHandle* handle = file_->GetResource(kMenuBarResType, id_, MenuBarSwapProc);
    if (handle != nullptr) {
        std::vector<int16_t> ids;
        std::string reason;
        const bool read = ReadMenuBarResource(HLock(handle), GetHandleSize(handle), &ids, &reason);
        HUnlock(handle);
        (void)file_->FreeResource(handle);
        if (!read) {
            Refuse(kMenuBarResType, id_, reason);
            return;
        }
        // Each id gets a newly built menu here, while the string form below may take a registered
        // one again.
        for (const int16_t id : ids) {
            if (MenuWrap* submenu = SubmenuFor(id, nullptr, false))
                AttachSubmenu(submenu);
        }
        return;
    }
    StringSet strings;
    if (strings.LoadType(file_, id_, kMenuBarStringsResType) != 0)
        return;
    uint8_t name[256];
    strings.GetName(name);
    SetTitle(reinterpret_cast<const char*>(name + 1), name[0]);
    for (int16_t i = 1; i <= strings.Count(); ++i) {
        uint8_t text[256];
        strings.GetPString(i, text);
        int32_t id = 0;
        // Text that is not a number, zero and ids beyond 16 bits are skipped: 70000 would narrow
        // to 4464, so the comparison fails.
        if (PStrToInt(text, &id) == 0 || id == 0 || id != static_cast<int16_t>(id))
            continue;
        if (MenuWrap* submenu = SubmenuFor(static_cast<int16_t>(id), nullptr, true))
            AttachSubmenu(submenu);
    }
}

// A menu naming itself, directly or through a chain, would be built without end or become its own
// ancestor, so a menu being built is never a submenu.
MenuWrap* MenuWrap::SubmenuFor(int16_t id, ConstPStr title, bool reuseRegistered) {
    Registry& registry = TheRegistry();
    // The whole chain is searched, not just the direct parent, so a cycle such as 5, 6, 5 is
    // stopped when 6 asks for 5.
    for (const MenuWrap* open : registry.building) {
        if (open->type_ == kMenuResType && open->id_ == id) {
            Refuse(kMenuResType, id, "it names itself as a submenu of " + std::to_string(id_));
            return nullptr;
        }
    }
    if (static_cast<int32_t>(registry.building.size()) >= kMaxDepth) {
        Refuse(kMenuResType, id, "submenus nest deeper than " + std::to_string(kMaxDepth));
        return nullptr;
    }
    // Only menus this code made are taken again: a menu its caller owns must not gain a parent that
    // would delete it.
    if (reuseRegistered) {
        MenuWrap* found = FindMenu(kMenuResType, id);
        if (found != nullptr && found->madeAsSubmenu_)
            return found;
    }
    // The constructor reads the new menu's items before it returns, so this call recurses through
    // SubmenuFor for the levels below.
    auto* made = new MenuWrap(file_, kMenuResType, id, title);
    made->madeAsSubmenu_ = true;
    return made;
}

void MenuWrap::SetTitle(const char* text, int32_t length) {
    length = std::clamp(length, 0, kMaxTitleLength);
    title_[0] = static_cast<uint8_t>(length);
    std::memcpy(title_ + 1, text, static_cast<size_t>(length));
}

void MenuWrap::GetTitle(PStr out) const {
    PStrCopy(title_, out);
}

void MenuWrap::PopUpSelect(MacPoint point, int16_t* menuId, int16_t* command) {
    // The pop-up answers the command itself, so no WM_COMMAND is left queued for the main window.
    const UINT chosen = TrackPopupMenu(handle_, TPM_LEFTBUTTON, point.h, point.v, 0, nullptr, nullptr);
    *command = static_cast<int16_t>(chosen & 0xFFFF);
    *menuId = chosen != 0 ? id_ : 0;
}

void MenuWrap::Hook2(int32_t) {}

// Text between [[ and ]] is not shown but parsed as attributes that change what the item does. For
// example, "Save as[[itemnum=12]]" shows "Save as" and sends command 12. The parser lowers
// unquoted letters, so ItemNum works as well.
void MenuWrap::AppendItem(ConstPStr text, uint8_t) {
    std::string display;
    uint8_t attributes[256] = {0};
    const int32_t length = text[0];
    bool inAttributes = false;
    for (int32_t i = 1; i <= length; ++i) {
        const uint8_t c = text[i];
        // The test on i keeps the look at the next character inside the string; a lone bracket at
        // the end is ordinary text.
        if (!inAttributes && c == '[' && i < length && text[i + 1] == '[') {
            inAttributes = true;
            ++i;
            continue;
        }
        if (inAttributes && c == ']' && i < length && text[i + 1] == ']') {
            inAttributes = false;
            ++i;
            continue;
        }
        if (inAttributes) {
            if (attributes[0] < 255)
                attributes[++attributes[0]] = c;
        } else if (c == kMacEllipsis) {
            display += "...";
        } else {
            display += static_cast<char>(c);
        }
    }
    bool separator = !display.empty() && display[0] == '-';
    // Without a usable itemnum the command is the item's place. Separators and submenus count too,
    // so the item after one item and a separator gets command 3.
    UINT command = static_cast<UINT>(itemCount_ + 1);
    if (attributes[0] > 0) {
        PStringBuffer source(attributes);
        MarkupAttributes parsed;
        parsed.Parse(&source);
        int32_t number = 0;
        if (parsed.GetIntValue("itemnum", &number) && number != 0)
            command = static_cast<UINT>(number);
        if (parsed.FindValue("break") != nullptr)
            separator = true;
        // A title attribute renames this menu and adds no item.
        if (const char* title = parsed.FindValue("title")) {
            SetTitle(title, static_cast<int32_t>(std::strlen(title)));
            return;
        }
        // The visible text becomes the submenu's title. No plain item is added in this case, even
        // when the number does not fit 16 bits or the submenu is refused.
        if (parsed.GetIntValue("submenu", &number)) {
            uint8_t title[256];
            CopyCStrToPStr255(display.c_str(), title);
            if (number == static_cast<int16_t>(number)) {
                if (MenuWrap* submenu = SubmenuFor(static_cast<int16_t>(number), title, false))
                    AttachSubmenu(submenu);
            }
            return;
        }
    }
    UINT flags = separator ? MF_SEPARATOR : MF_STRING;
    // The break belongs to the item that opens a new column, so the very first item does not get
    // one.
    if (itemCount_ > 0 && itemCount_ % kItemsPerColumn == 0)
        flags |= MF_MENUBARBREAK;
    AppendMenuA(handle_, flags, command, display.c_str());
    ++itemCount_;
}

// The text goes through AppendItem, so double brackets and a leading '-' have their special
// meaning here too.
void MenuWrap::AppendItemC(const char* text) {
    uint8_t p[256];
    CopyCStrToPStr255(text, p);
    AppendItem(p, 0);
}

void MenuWrap::AppendSeparator() {
    AppendItemC("-");
}

// A menu that already hangs under another parent, or that a caller made, is left alone when it
// cannot be attached.
void MenuWrap::AttachSubmenu(MenuWrap* menu) {
    // A menu made for the item and refused (it would hold one of its ancestors) is not kept.
    if (!AppendSubmenu(menu) && menu->madeAsSubmenu_ && menu->parent_ == nullptr)
        delete menu;
}

bool MenuWrap::AppendSubmenu(MenuWrap* menu) {
    // The walk starts at this menu, so it also refuses to attach a menu to itself. A loop of
    // parents would make this walk and the destructor run without end.
    for (const MenuWrap* m = this; m != nullptr; m = m->parent_) {
        if (m == menu)
            return false;
    }
    // The title is copied into the item now; a later SetTitle on the submenu does not change what
    // the parent shows.
    const std::string title(reinterpret_cast<const char*>(menu->title_ + 1), menu->title_[0]);
    if (!AppendMenuA(handle_, MF_POPUP, reinterpret_cast<UINT_PTR>(menu->handle_), title.c_str()))
        return false;
    // Setting the parent hands over ownership, so it waits until the system has accepted the item.
    menu->parent_ = this;
    ++itemCount_;
    return true;
}

// RemoveMenu detaches a submenu without destroying it, so submenus removed here keep their parent
// and are deleted with it. Resetting the count makes default commands start at 1 again.
void MenuWrap::RemoveAllItems() {
    while (GetMenuItemCount(handle_) > 0)
        (void)RemoveMenu(handle_, 0, MF_BYPOSITION);
    itemCount_ = 0;
}

namespace {

// Writes the item's whole state rather than one flag: enabling an item also clears its check mark,
// and checking a grayed item enables it.
void SetState(HMENU menu, int16_t command, UINT state) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    info.fState = state;
    (void)SetMenuItemInfoA(menu, static_cast<UINT>(command), FALSE, &info);
}

}  // namespace

void MenuWrap::DisableItem(int16_t command) {
    SetState(handle_, command, MFS_GRAYED);
}

void MenuWrap::EnableItem(int16_t command) {
    SetState(handle_, command, MFS_ENABLED);
}

void MenuWrap::SetItemChecked(int16_t command, bool on) {
    SetState(handle_, command, on ? MFS_CHECKED : MFS_ENABLED);
}

// Gives an empty string for an unknown command and for separators, drawn items and submenus.
// Longer texts are cut to the 255 characters a length byte can count.
void MenuWrap::GetItemText(int16_t command, PStr out) const {
    PStrClear(out);
    const UINT state = GetMenuState(handle_, static_cast<UINT>(command), MF_BYCOMMAND);
    if (state == 0xFFFFFFFF || (state & (MF_SEPARATOR | MF_OWNERDRAW | MF_POPUP)) != 0)
        return;
    char text[256];
    GetMenuStringA(handle_, static_cast<UINT>(command), text, sizeof text, MF_BYCOMMAND);
    CopyCStrToPStr255(text, out);
}

// New menus go to the front of the list, so when several share a type and an id the newest is
// found.
MenuWrap* MenuWrap::FindMenu(uint32_t type, int16_t id) {
    for (MenuWrap* menu : TheRegistry().menus) {
        if (menu->type_ == type && menu->id_ == id)
            return menu;
    }
    return nullptr;
}

MenuWrap* MenuWrap::FindMenuByHandle(HMENU handle) {
    for (MenuWrap* menu : TheRegistry().menus) {
        if (menu->handle_ == handle)
            return menu;
    }
    return nullptr;
}

// Only addresses are compared and the pointer is not followed, so a value taken from a window
// message can be tested before it is used.
bool MenuWrap::IsRegistered(const MenuWrap* menu) {
    const auto& menus = TheRegistry().menus;
    return std::find(menus.begin(), menus.end(), menu) != menus.end();
}

int32_t MenuWrap::RegisteredCount() {
    return static_cast<int32_t>(TheRegistry().menus.size());
}

void MenuWrap::DeleteAll() {
    Registry& registry = TheRegistry();
    // Parents delete their submenus, so the menus without a parent are enough.
    for (;;) {
        // Each deletion can remove a whole tree from the list, so the search begins again from the
        // front.
        const auto top = std::find_if(registry.menus.begin(), registry.menus.end(),
                                      [](MenuWrap* m) { return m->parent_ == nullptr; });
        if (top != registry.menus.end()) {
            delete *top;
            continue;
        }
        if (registry.menus.empty())
            break;
        // Reached only when every remaining menu has a parent; deleting the front one still
        // shortens the list, so the loop ends.
        delete registry.menus.front();
    }
}

const std::string& MenuWrap::LastRefusal() {
    return TheRegistry().lastRefusal;
}
