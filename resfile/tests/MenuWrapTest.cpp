// Menus from menu resources and string sets: commands, separators, titles, columns and submenus from
// item texts; refusal of damaged or self-naming resources; the states the host's model keeps; and the
// default drawing of items the program draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resfile/fuzz/MemoryResFile.h"
#include "resfile/menus/CustomDrawMenu.h"
#include "resfile/menus/MenuResource.h"
#include "resfile/menus/MenuWrap.h"
#include "resfile/tests/IffBytes.h"
#include "resfile/tests/MenuTestBytes.h"
#include "resfile/tests/ToolboxCanvas.h"

namespace {

// One item as the host's menu functions report it, not as MenuWrap remembers it.
struct ItemSeen {
    UINT command;
    std::string text;
    UINT state;  // GetMenuState by position
};

// Reads the items by position rather than by command, because itemnum can give an item any command
// and submenus and separators must be seen too.
std::vector<ItemSeen> Items(const MenuWrap& menu) {
    std::vector<ItemSeen> items;
    HMENU h = menu.GetHandle();
    for (int i = 0; i < GetMenuItemCount(h); ++i) {
        char text[256];
        GetMenuStringA(h, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back({GetMenuItemID(h, i), text, GetMenuState(h, static_cast<UINT>(i), MF_BYPOSITION)});
    }
    return items;
}

// The first byte of the title is its length, so 256 bytes hold the longest one, and no terminating
// zero is needed.
std::string Title(const MenuWrap& menu) {
    uint8_t title[256];
    menu.GetTitle(title);
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
}

// Each test gets an empty resource file and fills it through the Add helpers before it builds
// menus from it. The tests' own MenuWrap objects are locals of the test body, so they are gone
// before TearDown counts what is left.
class MenuWrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host's count covers menus made before this test as well, so later checks compare
        // with this value instead of zero.
        menusBefore = host::LiveMenuCount();
        // The refusal texts begin with this name.
        file.fileName = "Menus.iff";
    }
    void TearDown() override {
        // Removes menus that are still registered after the test body; the two counts then show
        // that neither a registration nor a host menu outlives the test.
        MenuWrap::DeleteAll();
        EXPECT_EQ(MenuWrap::RegisteredCount(), 0);
        EXPECT_EQ(host::LiveMenuCount(), menusBefore);
    }
    void AddMenu(int16_t id, const std::string& title, const std::vector<MenuItemBytes>& items) {
        const std::vector<uint8_t> b = MenuBytes(id, title, items);
        file.Add(kMenuResType, id, "", b.data(), b.size(), false);
    }
    void AddBytes(uint32_t type, int16_t id, const std::vector<uint8_t>& b, const std::string& name = "") {
        file.Add(type, id, name, b.data(), b.size(), false);
    }
    // Stores the text as it stands, with no length or count in front. Each string of the set sits
    // between two carets, so "^First^^Second^" holds two.
    void AddCaretSet(uint32_t type, int16_t id, const std::string& name, const std::string& text) {
        file.Add(type, id, name, reinterpret_cast<const uint8_t*>(text.data()), text.size(), false);
    }

    MemoryResFile file;
    int32_t menusBefore = 0;
};

// Each case appends its texts to an empty menu and lists the items that should result, which can
// be fewer than the texts. With a title-only text and "A", the first only renames the menu and "A"
// still gets command 1.
TEST_F(MenuWrapTest, ItemTextsGiveCommandsSeparatorsAndTitles) {
    const struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<ItemSeen> items;
        std::string title;
    } cases[] = {
        {"a plain first item is command 1", {"Open"}, {{1, "Open", MF_STRING}}, ""},
        {"itemnum sets the command", {"Open", "[[itemnum=5]]Five"}, {{1, "Open", 0}, {5, "Five", 0}}, ""},
        {"itemnum 0 keeps the place", {"[[itemnum=0]]Zero"}, {{1, "Zero", 0}}, ""},
        {"a title-only item renames the menu", {"[[title=\"Pick One\"]]", "A"}, {{1, "A", 0}}, "Pick One"},
        {"single brackets stay", {"A [b] c]"}, {{1, "A [b] c]", 0}}, ""},
        {"attributes anywhere in the text", {"Sa[[itemnum=9]]ve"}, {{9, "Save", 0}}, ""},
        {"a leading '-' and break make separators",
         {"-", "x[[break]]"},
         {{1, "", MF_SEPARATOR}, {2, "", MF_SEPARATOR}},
         ""},
        {"the Mac ellipsis", {"Wait\xC9"}, {{1, "Wait...", 0}}, ""},
    };
    for (const Case& c : cases) {
        // A new menu for each case makes the commands count from 1 again and leaves no title from
        // the case before.
        MenuWrap menu;
        for (const std::string& text : c.texts)
            menu.AppendItem(PName(text).bytes, 0);
        const std::vector<ItemSeen> items = Items(menu);
        // A fatal check, because the loop below indexes the expected items with the actual count.
        ASSERT_EQ(items.size(), c.items.size()) << c.what;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].command, c.items[i].command) << c.what;
            EXPECT_EQ(items[i].state, c.items[i].state) << c.what;
            // A separator is recognised by its state alone; its text is not compared.
            if (c.items[i].state != MF_SEPARATOR) {
                EXPECT_EQ(items[i].text, c.items[i].text) << c.what;
            }
        }
        EXPECT_EQ(Title(menu), c.title) << c.what;
        EXPECT_EQ(menu.GetItemCount(), static_cast<int16_t>(c.items.size())) << c.what;
    }
}

// The test relies on consecutive ids and on the lower bound, not on the first menu getting exactly
// the first id.
TEST_F(MenuWrapTest, NewMenusTakeIdsFrom200AndTheThirtyFirstItemStartsAColumn) {
    MenuWrap first;
    MenuWrap second(PName("Named").bytes);
    EXPECT_EQ(second.GetID(), first.GetID() + 1);
    EXPECT_GE(first.GetID(), MenuWrap::kFirstNewId);
    EXPECT_EQ(Title(second), "Named");
    // 62 items reach into a third column: 30, 30 and 2.
    for (int i = 1; i <= 62; ++i)
        first.AppendItemC(("Item " + std::to_string(i)).c_str());
    const std::vector<ItemSeen> items = Items(first);
    for (size_t i = 0; i < items.size(); ++i) {
        // Positions count from 0, so 30 and 60 are the 31st and the 61st item.
        const bool starts = i == 30 || i == 60;
        EXPECT_EQ((items[i].state & MF_MENUBARBREAK) != 0, starts) << i;
    }
}

// Item numbers count from 1 and include separators, so "Three" is item 3 although it is only the
// second item with text.
TEST_F(MenuWrapTest, StatesAndTextsReadBackFromTheHostsModel) {
    MenuWrap menu;
    menu.AppendItemC("One");
    menu.AppendSeparator();
    menu.AppendItemC("Three");
    menu.DisableItem(1);
    EXPECT_EQ(GetMenuState(menu.GetHandle(), 1, MF_BYCOMMAND), MFS_GRAYED);
    menu.SetItemChecked(1, true);  // other state bits are not kept
    EXPECT_EQ(GetMenuState(menu.GetHandle(), 1, MF_BYCOMMAND), MFS_CHECKED);
    // Enabling likewise replaces the whole state: the check mark set above is gone.
    menu.EnableItem(1);
    EXPECT_EQ(GetMenuState(menu.GetHandle(), 1, MF_BYCOMMAND), MFS_ENABLED);
    uint8_t text[256];
    menu.GetItemText(3, text);
    EXPECT_EQ(PName("Three").Text(), std::string(reinterpret_cast<char*>(text + 1), text[0]));
    menu.GetItemText(2, text);  // the separator
    EXPECT_EQ(text[0], 0);
    // A number past the last item gives an empty string, as the separator does.
    menu.GetItemText(9, text);
    EXPECT_EQ(text[0], 0);
    menu.RemoveAllItems();
    // The host's count and the wrapper's own count must both drop to zero, since they are read in
    // different ways.
    EXPECT_EQ(GetMenuItemCount(menu.GetHandle()), 0);
    EXPECT_EQ(menu.GetItemCount(), 0);
}

// A submenu can be named in two ways: by the hierarchical key with the submenu's id in the mark
// byte, as for 129, or by a submenu attribute in the text, as for 130. A mark is one byte, so the
// first way reaches ids up to 255 only.
TEST_F(MenuWrapTest, BuildsFromTheMenuResourceWithItsSubmenus) {
    AddMenu(128, "Actions", {{"Eat"}, {"More", kMenuHierarchicalKey, 129}, {"[[submenu=130]]Extra"}, {"Sleep"}});
    AddMenu(129, "Ignored title", {{"Dance"}, {"Sing"}});
    AddMenu(130, "", {{"Deep"}});
    {
        // The inner block ends this menu's life before the test does, so that the counts after it
        // show what its destructor released.
        MenuWrap menu(&file, kMenuResType, 128, nullptr);
        EXPECT_EQ(Title(menu), "Actions");
        const std::vector<ItemSeen> items = Items(menu);
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[0].text, "Eat");
        EXPECT_EQ(items[1].text, "More");
        EXPECT_EQ(items[1].state, MF_POPUP);
        EXPECT_EQ(items[2].text, "Extra");
        EXPECT_EQ(items[3].command, 4u);  // submenus count as items
        // Submenus are registered under their resource type and id, which is how a test gets at a
        // menu it did not create itself.
        MenuWrap* more = MenuWrap::FindMenu(kMenuResType, 129);
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->GetParent(), &menu);
        EXPECT_EQ(GetSubMenu(menu.GetHandle(), 1), more->GetHandle());
        EXPECT_EQ(Title(*more), "More");  // titled with the item's text
        EXPECT_EQ(Items(*more).size(), 2u);
        // The submenu named by the attribute is found from the host's handle, which shows that the
        // handle maps back to its wrapper.
        EXPECT_EQ(MenuWrap::FindMenuByHandle(GetSubMenu(menu.GetHandle(), 2))->GetID(), 130);
        // The menu itself and its two submenus.
        EXPECT_EQ(MenuWrap::RegisteredCount(), 3);
        EXPECT_EQ(host::LiveMenuCount(), menusBefore + 3);
    }
    // The submenus went with their parent, each once.
    EXPECT_EQ(MenuWrap::RegisteredCount(), 0);
    EXPECT_EQ(host::LiveMenuCount(), menusBefore);
}

// With no menu resource of the id, the string set of the same id supplies the items and its name
// supplies the title. When the set is missing too, the menu stays empty and takes the title its
// caller gave.
TEST_F(MenuWrapTest, AMissingMenuIsBuiltFromItsStringSet) {
    AddCaretSet(kMenuStringsResType, 140, "Debug lists", "^First^^Second^^[[itemnum=7]]Seventh^");
    MenuWrap menu(&file, kMenuResType, 140, nullptr);
    EXPECT_EQ(Title(menu), "Debug lists");
    const std::vector<ItemSeen> items = Items(menu);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].text, "Second");
    // The attributes work in string sets as they do in item texts: the third string asks for
    // command 7 and gets it.
    EXPECT_EQ(items[2].command, 7u);
    MenuWrap nothing(&file, kMenuResType, 141, PName("Given").bytes);
    EXPECT_EQ(Items(nothing).size(), 0u);
    EXPECT_EQ(Title(nothing), "Given");
}

// A bar is a menu whose items are submenus titled with the menus' own titles. It comes from a menu
// bar resource or, when there is none, from a string set whose strings are menu ids.
TEST_F(MenuWrapTest, MenuBarsListTheirMenus) {
    AddMenu(128, "File", {{"Open"}});
    AddMenu(129, "Edit", {{"Undo"}, {"Redo"}});
    AddBytes(kMenuBarResType, 128, MenuBarBytes(2, {128, 129}));
    MenuWrap bar(&file, kMenuBarResType, 128, nullptr);
    // Fatal, because the checks below look at the second item.
    ASSERT_EQ(GetMenuItemCount(bar.GetHandle()), 2);
    char text[32];
    GetMenuStringA(bar.GetHandle(), 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Edit");
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar.GetHandle(), 1)), 2);

    // The strings are read as numbers and their order is kept, so 129 comes first here although
    // the first bar had it second.
    AddCaretSet(kMenuBarStringsResType, 300, "Debug bar", "^129^^zero^^0^^128^");
    MenuWrap fallback(&file, kMenuBarResType, 300, nullptr);
    EXPECT_EQ(Title(fallback), "Debug bar");
    ASSERT_EQ(GetMenuItemCount(fallback.GetHandle()), 2);  // "zero" and "0" name no menu
    // Registered menus are taken as they are: 129 and 128 of the first bar.
    EXPECT_EQ(GetSubMenu(fallback.GetHandle(), 0), MenuWrap::FindMenu(kMenuResType, 129)->GetHandle());
}

// The bar finds menu 128 already registered, but that one is a local of this test. Had the bar
// taken it, the menu would be destroyed with the bar and then again at the end of its own scope.
// So the bar has to build a second menu from resource 128.
TEST_F(MenuWrapTest, AMenuItsCallerOwnsIsNeverTakenAsAnotherMenusSubmenu) {
    AddMenu(128, "File", {{"Open"}});
    AddCaretSet(kMenuBarStringsResType, 300, "Bar", "^128^");
    MenuWrap owned(&file, kMenuResType, 128, nullptr);
    {
        // The bar and its submenu end with this block; the checks after it show that the caller's
        // menu is still registered and still a live host menu.
        MenuWrap bar(&file, kMenuBarResType, 300, nullptr);
        ASSERT_EQ(GetMenuItemCount(bar.GetHandle()), 1);
        EXPECT_NE(GetSubMenu(bar.GetHandle(), 0), owned.GetHandle());
        EXPECT_EQ(owned.GetParent(), nullptr);
    }
    EXPECT_TRUE(MenuWrap::IsRegistered(&owned));
    EXPECT_TRUE(IsMenu(owned.GetHandle()));
}

// A refusal does not throw: the menu exists with the items that could be used, and LastRefusal
// tells what was wrong and where. Damaged resources give no items at all, while a submenu that
// would lead back to its own menu costs only that one item.
TEST_F(MenuWrapTest, DamagedAndSelfNamingResourcesAreRefused) {
    std::vector<uint8_t> truncated = MenuBytes(150, "Cut", {{"One"}, {"Two"}});
    truncated.pop_back();  // no zero length byte
    std::vector<uint8_t> pastEnd = MenuBytes(151, "Long", {{"One"}});
    // The last byte is the closing zero, and the item before it takes 8 bytes: its length, "One"
    // and four attribute bytes. In these 28 bytes the length is therefore at 28 - 1 - 8 = 19. A
    // length of 200 reaches far past the end.
    pastEnd[pastEnd.size() - 1 - 8] = 200;  // the item's length byte
    pastEnd.resize(pastEnd.size() - 1);
    AddBytes(kMenuResType, 150, truncated);
    AddBytes(kMenuResType, 151, pastEnd);
    // Ten bytes are fewer than the 14 of the header and the title's length.
    AddBytes(kMenuResType, 152, std::vector<uint8_t>(10, 0));
    // The count promises 40 ids, but the data holds one.
    AddBytes(kMenuBarResType, 153, MenuBarBytes(40, {150}));
    AddMenu(154, "Self", {{"Me", kMenuHierarchicalKey, 154}, {"Fine"}});
    // 155 and 156 name each other. Building 155 builds 156 as its submenu, and there the way back
    // to 155 is refused, so 155 keeps its one item and the message speaks of a submenu of 156.
    AddMenu(155, "A", {{"To B", kMenuHierarchicalKey, 156}});
    AddMenu(156, "B", {{"[[submenu=155]]Back to A"}, {"Fine"}});
    AddMenu(157, "Attr self", {{"[[submenu=157]]Me"}});
    const struct Case {
        uint32_t type;
        int16_t id;
        int items;
        std::string refusal;
    } cases[] = {
        {kMenuResType, 150, 0, "Menus.iff 'MENU' 150: the items are not ended by a zero length"},
        {kMenuResType, 151, 0, "Menus.iff 'MENU' 151: item 1 runs past the end"},
        {kMenuResType, 152, 0, "Menus.iff 'MENU' 152: shorter than its header"},
        {kMenuBarResType, 153, 0, "Menus.iff 'MBAR' 153: its count of 40 menus runs past the end"},
        {kMenuResType, 154, 1, "Menus.iff 'MENU' 154: it names itself as a submenu of 154"},
        {kMenuResType, 155, 1, "Menus.iff 'MENU' 155: it names itself as a submenu of 156"},
        {kMenuResType, 157, 0, "Menus.iff 'MENU' 157: it names itself as a submenu of 157"},
    };
    for (const Case& c : cases) {
        // The menu ends with each pass, so a case does not find the menus of an earlier one.
        MenuWrap menu(&file, c.type, c.id, nullptr);
        EXPECT_EQ(GetMenuItemCount(menu.GetHandle()), c.items) << c.id;
        EXPECT_EQ(MenuWrap::LastRefusal(), "Menu resource refused: " + c.refusal) << c.id;
    }
}

// Only the path upwards matters: a menu may not become a submenu of itself or of a menu below it,
// since that would close a ring.
TEST_F(MenuWrapTest, AMenuIsNeverAppendedToItselfOrAnAncestor) {
    MenuWrap top;
    // The two submenus are allocated with new because their parent destroys them; a local would be
    // destroyed twice. Only the top menu belongs to this scope.
    auto* middle = new MenuWrap();
    auto* bottom = new MenuWrap();
    EXPECT_FALSE(top.AppendSubmenu(&top));
    EXPECT_TRUE(top.AppendSubmenu(middle));
    EXPECT_TRUE(middle->AppendSubmenu(bottom));
    // This would close the ring top, middle, bottom, top.
    EXPECT_FALSE(bottom->AppendSubmenu(&top));
    EXPECT_EQ(bottom->GetItemCount(), 0);
}

// The measure call finds its menu through the item data and the draw call through the menu handle,
// so both ways are tried.
TEST_F(MenuWrapTest, DrawnItemsMeasureAndDrawByDefault) {
    CustomDrawMenu menu(PName("Drawn").bytes);
    menu.AppendCustomItem();
    menu.AppendCustomItem();
    EXPECT_EQ(GetMenuItemID(menu.GetHandle(), 1), 2u);
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 2, 0, 0, reinterpret_cast<ULONG_PTR>(&menu)};
    ASSERT_TRUE(HandleMenuMeasureItem(&measure));
    EXPECT_EQ(measure.itemWidth, 20u);
    EXPECT_EQ(measure.itemHeight, 20u);
    // The item data points at something that is no menu; it has to be turned down without being
    // used as one.
    int notAMenu = 0;
    measure.itemData = reinterpret_cast<ULONG_PTR>(&notAMenu);
    EXPECT_FALSE(HandleMenuMeasureItem(&measure));

    for (const bool selected : {false, true}) {
        // The item's rectangle is one pixel smaller than the canvas on each side, so the grey
        // border shows any drawing outside it.
        ToolboxCanvas canvas(8, 6);
        const RECT all{0, 0, 8, 6};
        HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
        FillRect(canvas.dc(), &all, grey);
        DeleteObject(grey);
        DRAWITEMSTRUCT draw{
            ODT_MENU,         0, 1, ODA_DRAWENTIRE, selected ? ODS_SELECTED : 0u, menu.GetHandle(), canvas.dc(),
            RECT{1, 1, 7, 5}, 0};
        ASSERT_TRUE(HandleMenuDrawItem(&draw));
        // By default an item is a diagonal line on white from the upper left to the lower right. A
        // selected item has the same inside with a black frame around it.
        const std::string expected = selected ? "gggggggg\n"
                                                "g######g\n"
                                                "g###..#g\n"
                                                "g#..#.#g\n"
                                                "g######g\n"
                                                "gggggggg\n"
                                              : "gggggggg\n"
                                                "g#.....g\n"
                                                "g.##...g\n"
                                                "g...#..g\n"
                                                "g....##g\n"
                                                "gggggggg\n";
        EXPECT_EQ(canvas.Picture({{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}, {RGB(128, 128, 128), 'g'}}), expected)
            << selected;
    }
    // The device context is null, so the call has to refuse before it draws.
    DRAWITEMSTRUCT outside{ODT_MENU, 0, 3, ODA_DRAWENTIRE, 0, menu.GetHandle(), nullptr, RECT{0, 0, 1, 1}, 0};
    EXPECT_FALSE(HandleMenuDrawItem(&outside));  // only items 1 to the count
    outside.itemID = 1;
    // Item 1 exists, but a change of focus alone draws nothing.
    outside.itemAction = ODA_FOCUS;
    EXPECT_FALSE(HandleMenuDrawItem(&outside));
}

}  // namespace
