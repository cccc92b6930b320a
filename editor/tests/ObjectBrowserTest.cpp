// The object browser over a small object folder: its filters and the selection they keep, the fields
// of the selected definition, the buttons that wait for a selection, renaming (OK, Cancel, at most 63
// characters), a new instance in the house, its keys, and closing by command; the new-object form's
// offers.
#include "editor/browsers/ObjectBrowserDialog.h"

#include <memory>
#include <string>
#include <vector>

#include "editor/app/CMainFrame.h"
#include "editor/app/COrvexApp.h"
#include "editor/app/EditorGameHost.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/NewObjectDialog.h"
#include "editor/browsers/PascalText.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/ObjectFolderFixture.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "host/VirtualKeys.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/RecordingHouseView.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

// In name order: Broken 0, Lamp 1, Person 2, Sofa 3, Sofa right 4.
const std::vector<FolderDefinition> kDefinitions = {
    {"Lamp", "Lamp"},
    {"Sofa", "Sofa", 4, 7, -1},
    {"Sofa", "Sofa right", 4, 7, 1},
    {"Person", "Person", 2, 0, 0, false, true},
    {"Broken", "Broken", 4, 0, 0, true},
};

// Lamp stands first in kDefinitions and so has the fixture's first GUID. The rename test looks the
// definition up by it, because the name changes on the way.
const uint32_t kLampGuid = ObjectFolderFixture::kFirstGuid;

// Walks the list of live commanders, so it needs no window pointers and can still be asked after
// the windows counted have closed.
int32_t CountOfKind(int32_t kind) {
    int32_t count = 0;
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext())
        count += c->GetKind() == kind ? 1 : 0;
    return count;
}

class ObjectBrowserTest : public ObjectFolderDialogTest {
protected:
    ObjectBrowserTest() : ObjectFolderDialogTest(kDefinitions) {}

    // Flips the box first and sends its command second, as a click would, so the browser handles
    // the command with the new state already in place. Setting the box by itself does not stand
    // for a click.
    static void Toggle(ObjectBrowserDialog& browser, uint32_t id) {
        browser.CheckDlgButton(id, !browser.IsDlgButtonChecked(id));
        browser.OnCommand(id);
    }
    // Joins the title, name, file, definition index and write state into one string, so that a
    // single comparison catches a field left behind from an earlier selection. With nothing
    // selected it reads "Object Browser" followed by four blanks.
    static std::string Fields(ObjectBrowserDialog& browser) {
        std::string shown = browser.GetWindowText();
        for (uint32_t id : {kControlObjectName, kControlObjectFile, kControlDefinitionIndex, kControlWriteState})
            shown += " | " + browser.GetDlgItemText(id);
        return shown;
    }
};

TEST_F(ObjectBrowserTest, TheFiltersRefillTheListAndKeepTheSelectedIndexWhileInRange) {
    ObjectBrowserDialog* browser = ObjectBrowserDialog::Open();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetDlgItemText(kControlNewObjectInstance), "New Object Instance");
    EXPECT_TRUE(browser->IsDlgButtonChecked(kControlFilterLeads));
    EXPECT_FALSE(browser->IsDlgButtonChecked(kControlFilterPeople));
    EXPECT_TRUE(browser->IsDlgButtonChecked(kControlFilterEnabled));
    // The filters a browser opens with hide two of the five definitions: "Broken", which is not
    // enabled, and "Sofa right", which is not a lead. The items end in a space, and a definition
    // that is not a lead has a star before it.
    EXPECT_EQ(Items(*browser, kControlObjectList), (std::vector<std::string>{"Lamp ", "Person ", "Sofa "}));
    EXPECT_EQ(Fields(*browser), "Object Browser: Lamp | Lamp | Lamp | 1 | editable");

    // Moving the highlight from code is one step and telling the browser about it is another; the
    // fields are compared after both. Sofa is item 2 in the filtered list but shows definition
    // index 3, its place among all five names.
    browser->SelectItem(kControlObjectList, 2);
    browser->OnListSelection(kControlObjectList);
    EXPECT_EQ(Fields(*browser), "Object Browser: Sofa | Sofa | Sofa | 3 | editable");

    // The steps build on each other, starting from list index 2. Without the leads filter index 2
    // is still Sofa. Without the enabled filter Broken comes in at the front, so the same index
    // now means Person. The people filter leaves one item, index 2 is out of range and the
    // selection is dropped. When the people filter goes off again there is no index to keep, and
    // the browser shows the first item, Broken.
    const struct Step {
        uint32_t toggled;
        std::vector<std::string> items;
        std::string fields;
    } steps[] = {
        {kControlFilterLeads,
         {"Lamp ", "Person ", "Sofa ", "Sofa right* "},
         "Object Browser: Sofa | Sofa | Sofa | 3 | editable"},
        {kControlFilterEnabled,
         {"Broken ", "Lamp ", "Person ", "Sofa ", "Sofa right* "},
         "Object Browser: Person | Person | Person | 2 | read only"},
        {kControlFilterPeople, {"Person "}, "Object Browser |  |  |  | "},
        {kControlFilterPeople,
         {"Broken ", "Lamp ", "Person ", "Sofa ", "Sofa right* "},
         "Object Browser: Broken | Broken | Broken | 0 | editable"},
    };
    for (const Step& step : steps) {
        Toggle(*browser, step.toggled);
        EXPECT_EQ(Items(*browser, kControlObjectList), step.items) << step.toggled;
        EXPECT_EQ(Fields(*browser), step.fields) << step.toggled;
    }
    EXPECT_EQ(browser->GetDlgItemText(kControlFolder), ScenarioFolder());
}

// The folder field names the scenario folder in use: the shell's folder as the shell knows it, and the
// current folder (an empty shell folder, or no game) as "./", never a blank.
TEST_F(ObjectBrowserTest, TheFolderFieldNamesTheScenarioFolderInUse) {
    // A host that does nothing but report a folder the test can change between openings.
    class FolderGame final : public IEditorGameHost {
    public:
        void HoldGame() override {}
        void ReleaseGame() override {}
        std::string ScenarioFolder() override { return folder; }
        bool GetHouseName(int32_t*, std::string*) override { return false; }
        bool SetHouseName(const std::string&) override { return false; }
        std::string folder;
    } game;
    // The first two rows differ in whether a host is installed at all: no host and a host with an
    // empty folder must both read "./".
    const struct {
        std::string shell;
        bool installed;
        std::string shown;
    } cases[] = {{"", false, "./"}, {"", true, "./"}, {"ZRPScen/", true, "ZRPScen/"}};
    for (const auto& c : cases) {
        game.folder = c.shell;
        // The host is set before the browser opens, because the folder field is checked straight
        // after opening with no refresh in between.
        SetEditorGameHost(c.installed ? &game : nullptr);
        ObjectBrowserDialog* browser = ObjectBrowserDialog::Open();
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->GetDlgItemText(kControlFolder), c.shown) << c.shell;
    }
    // The close command goes out while the host is still installed. The host is then taken out
    // because it is a local of this test, and the global pointer to it must not outlive it.
    Commander::Broadcast(kCmdCloseEditorWindows, 0);
    SetEditorGameHost(nullptr);
}

// Keys in the list move the shown definition as clicks do, so Edit Name renames the highlighted one.
TEST_F(ObjectBrowserTest, KeysInTheListMoveTheShownDefinition) {
    ObjectBrowserDialog* browser = ObjectBrowserDialog::Open();
    ASSERT_NE(browser, nullptr);
    auto* list = dynamic_cast<cJXListBoxWindow*>(browser->GetDlgItem(kControlObjectList));
    ASSERT_NE(list, nullptr);
    // The list holds Lamp, Person and Sofa and starts on Lamp, and each step goes on from the one
    // before. A letter jumps to the name beginning with it; no name begins with Q, so the last
    // step stays on Person.
    const struct {
        uint32_t key;
        const char* shown;
    } steps[] = {{VK_DOWN, "Person"}, {VK_END, "Sofa"}, {VK_UP, "Person"}, {VK_HOME, "Lamp"},
                 {'S', "Sofa"},       {'L', "Lamp"},    {'P', "Person"},   {'Q', "Person"}};
    for (const auto& step : steps) {
        // The key goes to the list alone and the test does not call OnListSelection, so the fields
        // can follow only if the list itself reports the move to the browser.
        list->OnKeyDown(step.key, 0);
        EXPECT_EQ(browser->GetDlgItemText(kControlObjectName), step.shown) << step.key;
        EXPECT_EQ(browser->GetWindowText(), std::string("Object Browser: ") + step.shown) << step.key;
    }
}

TEST_F(ObjectBrowserTest, TwoBrowsersFilterApartAndCloseByCommandWhileTheNewObjectFormStays) {
    ASSERT_NE(gEditorApp, nullptr);
    ASSERT_TRUE(gEditorApp->GetMainFrame()->RunCommand(kCmdNewObjectBrowser));
    ASSERT_TRUE(gEditorApp->GetMainFrame()->RunCommand(kCmdNewObjectBrowser));
    ASSERT_NE(NewObjectDialog::Open(0), nullptr);
    ASSERT_EQ(CountOfKind(kKindObjectBrowser), 2);
    // The frame's command gives back only whether it ran, so the two browsers are picked out of
    // the commander list by their kind.
    std::vector<ObjectBrowserDialog*> browsers;
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
        if (c->GetKind() == kKindObjectBrowser)
            browsers.push_back(dynamic_cast<ObjectBrowserDialog*>(c));
    }
    ASSERT_EQ(browsers.size(), 2u);
    // Placed below the frame, at its left.
    cIJXWin* frame = gEditorApp->GetMainFrame()->GetWindow();
    EXPECT_EQ(browsers[0]->GetWindow()->GetLeft(), frame->GetLeft());
    EXPECT_EQ(browsers[0]->GetWindow()->GetTop(), frame->GetTop() + frame->GetHeight());

    // The people filter leaves just Person in the first browser, while the second keeps its three
    // leads: the filter state belongs to the window and is not shared.
    Toggle(*browsers[0], kControlFilterPeople);
    EXPECT_EQ(browsers[0]->GetItemCount(kControlObjectList), 1);
    EXPECT_EQ(browsers[1]->GetItemCount(kControlObjectList), 3);

    // The broadcast answers 1 although two browsers close on it, so the result is not a count of
    // windows. That is why the windows are counted separately below.
    EXPECT_EQ(Commander::Broadcast(kCmdCloseEditorWindows, 0), 1);
    EXPECT_EQ(CountOfKind(kKindObjectBrowser), 0);
    EXPECT_EQ(CountOfKind(kKindNewObject), 1);
}

TEST_F(ObjectBrowserTest, RenamingTakesOkKeepsCancelAndHoldsAtMost63Characters) {
    ObjectBrowserDialog* browser = ObjectBrowserDialog::Open();
    ASSERT_NE(browser, nullptr);
    // The order matters: the Cancel row expects the name that the OK row left behind. The last row
    // types 70 characters and keeps 63.
    const struct Case {
        const char* what;
        std::vector<DialogAct> acts;
        std::string name;
    } cases[] = {
        {"OK", {TypeInto(kControlStringEdit, "Desk Lamp"), ClickOn(kControlOk)}, "Desk Lamp"},
        {"Cancel", {TypeInto(kControlStringEdit, "Never"), ClickOn(kControlCancel)}, "Desk Lamp"},
        {"too long", {TypeInto(kControlStringEdit, std::string(70, 'x')), Press(VK_RETURN)}, std::string(63, 'x')},
    };
    driver.Record({kControlPrompt, kControlStringEdit, kControlMessage});
    size_t started = 0;
    for (const Case& c : cases) {
        // Read before the command runs, since the prompt must open on the name as it stood then.
        const std::string before = browser->GetDlgItemText(kControlObjectName);
        driver.Next(c.acts);
        browser->OnCommand(kControlEditName);
        // The count goes up by exactly one for each rename, which also makes started - 1 the index
        // of the prompt just closed in the checks below.
        ASSERT_EQ(driver.Started().size(), ++started) << c.what;
        EXPECT_EQ(driver.ShownText(started - 1, kControlPrompt), "What name is the new name?");
        EXPECT_EQ(driver.ShownText(started - 1, kControlStringEdit), before) << c.what;
        EXPECT_EQ(PascalText(ObjectDefinitionRegistry::FindByGUID(kLampGuid)->GetName()), c.name) << c.what;
        // The renamed item keeps its place at index 0 even when its new name, a row of x's, would
        // sort after Sofa.
        EXPECT_EQ(browser->GetItemText(kControlObjectList, 0), c.name + " ") << c.what;
        EXPECT_EQ(browser->GetWindowText(), "Object Browser: " + c.name) << c.what;
    }
    // A read-only file cannot take a new name: it says so, and the name stays.
    browser->SelectItem(kControlObjectList, 1);
    // The highlight was moved without OnListSelection, and the rename still goes to Person, so the
    // command goes by the list's current item.
    driver.Next({ClickOn(kControlOk)});
    browser->OnCommand(kControlEditName);
    // One more dialog and not two: the alert comes in place of the prompt, so the user is not
    // asked for a name that cannot be kept.
    ASSERT_EQ(driver.Started().size(), started + 1);
    EXPECT_EQ(driver.Started().back(), kDialogAlert);
    EXPECT_EQ(driver.ShownText(started, kControlMessage), "The new name could not be written to \"Person\".");
    EXPECT_EQ(browser->GetItemText(kControlObjectList, 1), "Person ");

    // The file holds the same name as the record: loaded again, the definition has it.
    folder->Reload();
    // Looked up afresh, since the reload replaces the definitions. The assertion stops the test
    // here if the GUID is gone, before the next line reads through the pointer.
    ASSERT_NE(ObjectDefinitionRegistry::FindByGUID(kLampGuid), nullptr);
    EXPECT_EQ(PascalText(ObjectDefinitionRegistry::FindByGUID(kLampGuid)->GetName()), std::string(63, 'x'));
}

TEST_F(ObjectBrowserTest, ButtonsWaitForASelectionButSoundsAlwaysAlerts) {
    // The plot loads the folder's definitions itself, as the game loads them.
    UnloadObjectDefinitions();
    // The house is local to the test, so the global module pointer set from it has to be cleared
    // again before the test ends.
    House house;
    house.Create();
    gCurrentObjectModule = house.GetObjectModule();
    RecordingHouseView view;
    // The centre comes to 728 and 648: 45 and 40 steps of 16, plus half a step.
    view.centre = {45 * 16 + 8, 40 * 16 + 8};
    ObjectBrowserDialog* browser = ObjectBrowserDialog::Open();
    ASSERT_NE(browser, nullptr);
    // Counted after the house is created, so that objects it may already hold do not upset the
    // comparison.
    const int32_t objects = house.GetObjectModule()->GetObjectCount();

    // "Lamp" is selected: a new one stands in the middle of the view.
    browser->OnCommand(kControlNewObjectInstance);
    EXPECT_EQ(house.GetObjectModule()->GetObjectCount(), objects + 1);

    // Nothing selected: nothing happens but the alert.
    Toggle(*browser, kControlFilterPeople);
    // The people filter alone would not clear the selection: index 0 is still in range and would
    // now mean Person. It has to be cleared by hand.
    browser->SelectItem(kControlObjectList, -1);
    ASSERT_EQ(browser->GetSelected(), nullptr);
    driver.Record({kControlMessage});
    driver.Next({ClickOn(kControlOk)});
    // Each command reports itself handled even with nothing selected. One answer is queued for the
    // six of them, and the single alert in the list of started dialogs belongs to the sounds
    // button.
    for (uint32_t id : {kControlNewObjectInstance, kControlEditBehavior, kControlEditTreeTable, kControlEditDefinition,
                        kControlEditName, kControlSounds})
        EXPECT_TRUE(browser->OnCommand(id)) << id;
    EXPECT_EQ(house.GetObjectModule()->GetObjectCount(), objects + 1);
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert}));
    EXPECT_EQ(driver.ShownText(0, kControlMessage), "Under Construction");
    // The objects are cleared while the global still points at their module; the pointer is reset
    // after that.
    house.GetObjectModule()->Clear();
    gCurrentObjectModule = nullptr;
}

TEST_F(ObjectBrowserTest, AltKeysRunTheButtonsWhileTheBrowserHasTheFocus) {
    ObjectBrowserDialog* browser = ObjectBrowserDialog::Open();
    ASSERT_NE(browser, nullptr);
    // The answers are used up in the order the dialogs start: OK for the alert that Alt+S raises,
    // Cancel for the rename prompt from Alt+N.
    driver.Next({ClickOn(kControlOk)});
    driver.Next({ClickOn(kControlCancel)});
    // The started column is a running total over the rows, not a count per key. Alt+Q belongs to
    // no button, so it is not used and the total stays at 2.
    const struct Case {
        UINT message;
        WPARAM key;
        int used;
        size_t started;
    } cases[] = {
        {WM_KEYDOWN, VK_SHIFT, 0, 0},  // a plain key is the browser's own
        {WM_SYSKEYDOWN, 'S', 1, 1},    // the alert
        {WM_KEYDOWN, 'N', 0, 1},       // no Alt: the dialog's own
        {WM_SYSKEYDOWN, 'N', 1, 2},    // rename, cancelled
        {WM_SYSKEYDOWN, 'Q', 0, 2},
    };
    for (const Case& c : cases) {
        MSG msg{host::EditorDesktopWindow(), c.message, c.key, 0, 0};
        EXPECT_EQ(ForwardEditorMessage(&msg), c.used) << c.key;
        EXPECT_EQ(driver.Started().size(), c.started) << c.key;
    }
    EXPECT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert, kDialogGetString}));
}

TEST_F(ObjectBrowserTest, TheNewObjectFormOffersEveryNameAndEachFileOnce) {
    // The argument is an index into the names in order, so 2 preselects Person.
    NewObjectDialog* form = NewObjectDialog::Open(2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetWindowText(), "New Object");
    // The browser's filters have no say here: Broken and "Sofa right" are both offered.
    EXPECT_EQ(Items(*form, kControlNewObjectName),
              (std::vector<std::string>{"Broken", "Lamp", "Person", "Sofa", "Sofa right"}));
    EXPECT_EQ(form->GetSelectedItem(kControlNewObjectName), 2);
    EXPECT_EQ(Items(*form, kControlNewObjectMode),
              (std::vector<std::string>{"Make New File", "Add to Existing File", "Copy Existing File"}));
    EXPECT_EQ(form->GetSelectedItem(kControlNewObjectMode), 0);
    // Two definitions share the Sofa file, so five names give four files. Person's file is at
    // index 2, the same as its name, because the shared file comes after it.
    EXPECT_EQ(Items(*form, kControlNewObjectFile), (std::vector<std::string>{"Broken", "Lamp", "Person", "Sofa"}));
    EXPECT_EQ(form->GetSelectedItem(kControlNewObjectFile), 2);
    // It ignores the browsers' close command; OK closes it.
    Commander::Broadcast(kCmdCloseEditorWindows, 0);
    EXPECT_EQ(CountOfKind(kKindNewObject), 1);
    form->OnCommand(kControlOk);
    EXPECT_EQ(CountOfKind(kKindNewObject), 0);

    // With -1 no name is preselected, and the file list falls back to its first entry.
    NewObjectDialog* first = NewObjectDialog::Open(-1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSelectedItem(kControlNewObjectName), -1);
    EXPECT_EQ(first->GetSelectedItem(kControlNewObjectFile), 0);
}

}  // namespace
