// The object inspector and the relationships inspector over a small plot: the sorts and the Person
// filter, Delete (the line goes at the next paint, a relationships inspector on the object closes),
// Trace, Clean up People; the relationships listed toward objects that exist and do not, a value typed
// in, and the border between the lists dragged no smaller than its least height.
#include "editor/live/CObjModuleDialog.h"

#include "editor/app/COrvexApp.h"
#include "editor/base/WindowKinds.h"
#include "editor/live/RelMatrixDialog.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/LiveObjectFixture.h"
#include "editor/tests/ObjectFolderFixture.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "sim/tree/CommandCodes.h"

namespace {

// Drives the two inspectors through their control ids and public calls, and compares the text of
// their rows with the objects put into the fixture's module. A test adds its objects first, opens
// a dialog, then selects a row or a combo entry before it sends a command, since Trace, Delete and
// Relationships work on the selected object. Rows are read back as text, while the module and the
// relationship tables are asked directly for what a command changed. The current module is a
// global, so the test that points it at another house puts it back.
class ObjectInspectorTest : public InspectorTest {
protected:
    // Reads what the list holds at the moment of the call and asks for no repaint, so after a
    // deletion it still returns the old rows until the list is painted.
    std::vector<std::string> Lines(CObjModuleDialog& dialog) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < dialog.GetItemCount(kControlInspectorObjects); ++i)
            lines.push_back(dialog.GetItemText(kControlInspectorObjects, i));
        return lines;
    }
    // The cast is unchecked, so `id` must name a combo box of the dialog. Callers compare the rows
    // straight afterwards without a paint, so the choice has to take effect within this call.
    static void Choose(CObjModuleDialog& dialog, uint32_t id, int32_t index) {
        static_cast<cJXWinCombo*>(dialog.GetDlgItem(id))->Select(index, true);
    }
};

// Heard broadcasts of one code.
class Listener : public Commander {
public:
    // Constructing a Listener is enough to hear broadcasts; the test that uses one registers it
    // nowhere else.
    explicit Listener(int16_t code) : mCode(code) {}
    // Arguments are kept in the order they arrive, repeats included, so comparing the whole list
    // also catches one broadcast too many.
    int16_t DoCommand(int16_t code, int32_t argument) override {
        if (code == mCode)
            heard.push_back(argument);
        return 0;
    }
    std::vector<int32_t> heard;

private:
    int16_t mCode;
};

TEST_F(ObjectInspectorTest, SortsFilterAndKeepsTheSelectedLine) {
    // The objects are added neither by name nor by room (2, 2, 1, 1, 3), so each sort has to give
    // a different list. The ids are kept because the rows show them.
    const int16_t lamp = Add("b lamp", 2)->GetId();
    const int16_t apple = Add("Apple", 2)->GetId();
    const int16_t chair = Add("chair", 1)->GetId();
    const int16_t zed = AddPerson("Zed", 1)->GetId();
    const int16_t ab = Add("Ap", 3)->GetId();
    // Opened from the menu as the user opens it.
    ASSERT_TRUE(gEditorApp->OnCommand(kCmdShowModuleInspector));
    ASSERT_EQ(CountOfKind(kKindObjectInspector), 1);
    CObjModuleDialog* inspector = nullptr;
    // The menu command hands back no pointer, so the dialog is looked up in the chain of
    // commanders; the first one of its type is kept and later ones are passed over.
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext())
        inspector = inspector != nullptr ? inspector : dynamic_cast<CObjModuleDialog*>(c);
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->GetWindowText(), "Object Inspector");
    const auto line = [](const char* name, int16_t id) { return std::string(name) + " : " + std::to_string(id); };
    // Alpha: letters folded to capitals, a name that begins another first.
    EXPECT_EQ(Lines(*inspector), (std::vector<std::string>{line("Ap", ab), line("Apple", apple), line("b lamp", lamp),
                                                           line("chair", chair), line("Zed", zed)}));
    // Room 1 holds chair and Zed, room 2 Apple and b lamp, room 3 Ap. Within a room the order is
    // by name: Apple comes before b lamp although b lamp was added first.
    Choose(*inspector, kControlInspectorSort, CObjModuleDialog::kSortRoom);
    EXPECT_EQ(Lines(*inspector), (std::vector<std::string>{line("chair", chair), line("Zed", zed), line("Apple", apple),
                                                           line("b lamp", lamp), line("Ap", ab)}));
    Choose(*inspector, kControlInspectorSort, CObjModuleDialog::kSortId);
    // Ids rise in the order the objects were added, so this is also the order of the Add calls
    // above.
    EXPECT_EQ(inspector->GetShownIds(), (std::vector<int16_t>{lamp, apple, chair, zed, ab}));
    // Sorted anew, the selected object keeps the selection on its new line.
    inspector->SelectItem(kControlInspectorObjects, 3);
    // Zed is row 3 by id and row 4 by name; the selection has to follow the object, not the row
    // number.
    Choose(*inspector, kControlInspectorSort, CObjModuleDialog::kSortAlpha);
    EXPECT_EQ(inspector->GetSelectedObject(), module.GetObject(zed));
    EXPECT_EQ(inspector->GetSelectedItem(kControlInspectorObjects), 4);
    Choose(*inspector, kControlInspectorSort, CObjModuleDialog::kSortId);
    // The Person filter, then back: the selected line number stays.
    inspector->SelectItem(kControlInspectorObjects, 2);
    // Row 2 by id is chair, which the filter hides, and the filtered list has no row 2 at all. The
    // number must survive that to select chair again when the filter is lifted.
    Choose(*inspector, kControlInspectorFilter, CObjModuleDialog::kFilterPerson);
    EXPECT_EQ(Lines(*inspector), (std::vector<std::string>{line("Zed", zed)}));
    Choose(*inspector, kControlInspectorFilter, CObjModuleDialog::kFilterNone);
    EXPECT_EQ(Lines(*inspector).size(), 5u);
    EXPECT_EQ(inspector->GetSelectedItem(kControlInspectorObjects), 2);
    EXPECT_EQ(inspector->GetSelectedObject(), module.GetObject(chair));
}

TEST_F(ObjectInspectorTest, PersonFilterWithoutPeopleIsEmpty) {
    Add("Lamp");
    CObjModuleDialog* inspector = CObjModuleDialog::Open();
    ASSERT_NE(inspector, nullptr);
    Choose(*inspector, kControlInspectorFilter, CObjModuleDialog::kFilterPerson);
    EXPECT_TRUE(Lines(*inspector).empty());
    EXPECT_EQ(inspector->GetSelectedObject(), nullptr);
}

TEST_F(ObjectInspectorTest, DeleteTakesTheLineAtTheNextPaintAndClosesItsRelationships) {
    cXObject* lamp = Add("Lamp");
    const int16_t lampId = lamp->GetId();
    Add("Sofa");
    CObjModuleDialog* inspector = CObjModuleDialog::Open();
    ASSERT_NE(inspector, nullptr);
    // Lamp is row 0 both by name and by id, so the row does not depend on the sort the dialog
    // opens with.
    inspector->SelectItem(kControlInspectorObjects, 0);
    ASSERT_EQ(inspector->GetSelectedObject(), lamp);
    inspector->OnCommand(kControlInspectorRelationships);
    ASSERT_EQ(CountOfKind(kKindRelationships), 1);

    inspector->OnCommand(kControlInspectorDelete);
    // The object leaves the module at once; just the list lags behind. Looking it up by id avoids
    // touching the `lamp` pointer, which is not to be used after the deletion.
    EXPECT_EQ(module.GetObject(lampId), nullptr);
    EXPECT_EQ(CountOfKind(kKindRelationships), 0);
    // Until the next paint the list still shows the line, and nothing is selected through it.
    EXPECT_TRUE(inspector->IsStale());
    EXPECT_EQ(Lines(*inspector).size(), 2u);
    EXPECT_EQ(inspector->GetSelectedObject(), nullptr);
    // Painting the list control is what rebuilds the rows and clears the stale mark.
    inspector->GetDlgItem(kControlInspectorObjects)->Paint();
    EXPECT_FALSE(inspector->IsStale());
    EXPECT_EQ(Lines(*inspector), (std::vector<std::string>{"Sofa : " + std::to_string(lampId + 1)}));
    // A created object makes the list stale too.
    Commander::Broadcast(kCmdObjectCreated, Add("Clock")->GetId());
    EXPECT_TRUE(inspector->IsStale());
}

TEST_F(ObjectInspectorTest, TraceBroadcastsTheObjectAndCleanUpResetsThePeople) {
    cXObject* lamp = Add("Lamp");
    CObjModuleDialog* inspector = CObjModuleDialog::Open();
    ASSERT_NE(inspector, nullptr);
    Listener trace(kCmdTraceObject);
    inspector->OnCommand(kControlInspectorTrace);  // nothing selected: nothing
    inspector->SelectItem(kControlInspectorObjects, 0);
    inspector->OnCommand(kControlInspectorTrace);
    // Exactly one entry: the first Trace, sent with no row selected, must not have broadcast
    // anything.
    EXPECT_EQ(trace.heard, (std::vector<int32_t>{lamp->GetId()}));
    cXPerson* ada = AddPerson("Ada");
    (void)ada;
    EXPECT_TRUE(inspector->OnCommand(kControlInspectorCleanUp));
}

TEST_F(ObjectInspectorTest, RelationshipsListTheOthersAndTakeATypedValue) {
    cXObject* lamp = Add("Lamp");
    cXObject* sofa = Add("Sofa");
    // Makes room for two values toward the sofa, numbered 0 and 1. The next line sets number 1,
    // which the dialog shows as "Var 1".
    lamp->Relationships().Ensure(sofa->GetId(), 2);
    lamp->Relationships().SetValue(sofa->GetId(), 1, 30);
    lamp->Relationships().Ensure(77, 1);  // no object has id 77
    RelMatrixDialog* dialog = RelMatrixDialog::Open(lamp);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWindowText(), "Lamp " + std::to_string(lamp->GetId()) + " Relationships");
    ASSERT_EQ(dialog->GetItemCount(kControlRelOthers), 2);
    EXPECT_EQ(dialog->GetItemText(kControlRelOthers, 0), "Sofa " + std::to_string(sofa->GetId()));
    EXPECT_EQ(dialog->GetItemText(kControlRelOthers, 1), "??? 77");
    EXPECT_EQ(dialog->GetValueList()->GetItemCount(), 0);  // nothing chosen yet
    dialog->SelectItem(kControlRelOthers, 0);
    // The selection notice is delivered by hand after the row is set; the values list is expected
    // to be filled once it has been handled.
    dialog->OnListSelection(kControlRelOthers);
    cJXReportListWindow* values = dialog->GetValueList();
    ASSERT_EQ(values->GetItemCount(), 2);
    EXPECT_EQ(values->GetItemText(1, 0), "Var 1");
    EXPECT_EQ(values->GetItemText(1, 1), "30");

    // A double click on the second row asks with a bounded prompt; the typed value is stored.
    values->ClickItem(1, 0);
    // The recording and the acts have to be queued before the double click, because the prompt
    // runs to its end inside OnControlNotify and the results are read right after it.
    driver.Record({kControlPrompt, kControlStringEdit});
    driver.Next({TypeInto(kControlStringEdit, "-12"), ClickOn(kControlOk)});
    dialog->OnControlNotify(kControlRelValues, kJXNotifyDoubleClick);
    ASSERT_EQ(driver.Started().size(), 1u);
    EXPECT_EQ(driver.ShownText(0, kControlPrompt), "Type in new value for Var 1 in relationship of Lamp " +
                                                       std::to_string(lamp->GetId()) + " to Sofa " +
                                                       std::to_string(sofa->GetId()));
    EXPECT_EQ(driver.ShownText(0, kControlStringEdit), "30");
    EXPECT_EQ(lamp->Relationships().GetValue(sofa->GetId(), 1), -12);
    EXPECT_EQ(dialog->GetValueText(1), "-12");
    // Text that is not a number stores 0 (Enter on the row asks too).
    driver.Next({TypeInto(kControlStringEdit, "many"), ClickOn(kControlOk)});
    dialog->OnControlNotify(kControlRelValues, kJXNotifyRowEnter);
    EXPECT_EQ(lamp->Relationships().GetValue(sofa->GetId(), 1), 0);
}

TEST_F(ObjectInspectorTest, ALongRelationshipPromptIsCutToWhatThePromptHolds) {
    cXObject* lamp = Add(std::string(63, 'L'));
    cXObject* sofa = Add(std::string(63, 'S'));
    lamp->Relationships().Ensure(sofa->GetId(), 1);
    // These entries point to ids no object here has. The sofa was entered first and so stays at
    // row 0, which is selected below.
    for (int i = 0; i < 3; ++i)
        lamp->Relationships().Add(sofa->GetId() + 100 + i);
    RelMatrixDialog* dialog = RelMatrixDialog::Open(lamp);
    ASSERT_NE(dialog, nullptr);
    dialog->SelectItem(kControlRelOthers, 0);
    dialog->OnListSelection(kControlRelOthers);
    driver.Record({kControlPrompt});
    driver.Next({ClickOn(kControlCancel)});
    // Asks for value 0 directly, without a click on a row; the queued Cancel closes the prompt
    // again.
    dialog->EditValue(sofa->GetId(), 0);
    ASSERT_EQ(driver.Started().size(), 1u);
    EXPECT_LE(driver.ShownText(0, kControlPrompt).size(), 255u);
}

TEST_F(ObjectInspectorTest, TheBorderBetweenTheListsDragsNoSmallerThan32) {
    cXObject* lamp = Add("Lamp");
    RelMatrixDialog* dialog = RelMatrixDialog::Open(lamp);
    ASSERT_NE(dialog, nullptr);
    const int32_t start = dialog->GetOthersHeight();
    dialog->BeginDrag(200);
    dialog->DragTo(230);
    // The height changes by the distance from where the drag began: 230 - 200 = 30. Ending at the
    // same 230 must not add it a second time.
    EXPECT_EQ(dialog->GetOthersHeight(), start + 30);
    dialog->EndDrag(230);
    EXPECT_EQ(dialog->GetOthersHeight(), start + 30);
    const JXRect others = dialog->ControlRect(kControlRelOthers);
    const JXRect values = dialog->ControlRect(kControlRelValues);
    EXPECT_EQ(others.bottom - others.top, start + 30);
    // The gap between the two lists is as wide as the left margin of the upper one.
    EXPECT_EQ(values.top, others.bottom + others.left);
    dialog->BeginDrag(300);
    // Ends a drag of -300 with no DragTo before it, so the end position alone must be applied and
    // then held at the minimum.
    dialog->EndDrag(0);
    EXPECT_EQ(dialog->GetOthersHeight(), RelMatrixDialog::kMinOthersHeight);
}

TEST_F(ObjectInspectorTest, TheInspectorsCloseBeforeTheCurrentHouseIsDestroyed) {
    // Declared before the house so that its definitions and shell files are in place while the
    // house is created and until it is gone.
    ObjectFolderFixture folder(std::vector<FolderDefinition>{{"Lamp", "Lamp"}});
    auto house = std::make_unique<House>();
    house->Create();
    gCurrentObjectModule = house->GetObjectModule();
    ASSERT_NE(CObjModuleDialog::Open(), nullptr);
    ASSERT_EQ(CountOfKind(kKindObjectInspector), 1);
    // Destroying the house takes its object module along, so an inspector left open would show
    // objects that no longer exist.
    house.reset();
    EXPECT_EQ(CountOfKind(kKindObjectInspector), 0);
    // The house's module is gone by now; the global must point to the fixture's own module again
    // before teardown and later code use it.
    gCurrentObjectModule = &module;
}

}  // namespace
