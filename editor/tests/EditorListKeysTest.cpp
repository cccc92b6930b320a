// Every list of the editor's inspector and browser windows moves its selection and tells its window on
// Home, End, Down, Up, Page Down, Page Up and a letter, as a click does; the window follows (the
// resource browser's file line shows the file chosen).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/CMainFrame.h"
#include "editor/app/COrvexApp.h"
#include "editor/browsers/ResEditDialog.h"
#include "editor/live/CObjModuleDialog.h"
#include "editor/live/CSimGlobalsDialog.h"
#include "editor/live/RelMatrixDialog.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/LiveObjectFixture.h"
#include "editor/windows/CTraceDialog.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "host/VirtualKeys.h"
#include "resfile/files/ResFile.h"
#include "sim/object/XObjLang.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TraceState.h"

namespace {

// Stands between a list and its window: counts the selections told and hands every notice on.
class NoticeSpy : public cJXWin {
public:
    // The window is kept but not owned, so it must outlive the spy. The keys test puts the list's
    // real owner back before it has the spy destroyed.
    explicit NoticeSpy(cIJXWin* window) : mWindow(window) {}
    bool OnNotify(uintptr_t code, uintptr_t parameter) override {
        // Only a selection notice raises the count; every other code passes through uncounted.
        told += code == kJXNotifyListSelection ? 1 : 0;
        // The notice is rebuilt with the same code and parameter and sent to the real window,
        // whose answer is returned. Without this the window would never hear of the selection, and
        // the checks of what it shows would fail.
        return mWindow->GetMessageTarget()->DoMessage(JXMessage{kJXEventNotify, code, parameter, 0});
    }
    int told = 0;

private:
    cIJXWin* mWindow;
};

// A list of either kind, through what both share.
struct AnyList {
    // Null when the control is of neither kind. The functions below are then empty too, and
    // calling an empty std::function throws, so the test checks this pointer first.
    cJXWin* window = nullptr;
    std::function<int32_t()> selected;
    std::function<int32_t()> count;
    std::function<std::string(int32_t)> text;
};

// The lambdas capture the control's raw pointer, so the result may be used only while its dialog
// is open.
AnyList ListOf(cIJXWin* control) {
    if (auto* box = dynamic_cast<cJXListBoxWindow*>(control)) {
        return AnyList{box, [box] { return box->GetSelection(); }, [box] { return box->GetCount(); },
                       [box](int32_t i) {
                           cQLString text;
                           return box->GetItemText(i, &text) ? std::string(text.GetCString()) : std::string();
                       }};
    }
    // A report list can have several rows selected and several columns; the first selected row and
    // the text of column 0 stand for it here.
    if (auto* report = dynamic_cast<cJXReportListWindow*>(control)) {
        return AnyList{report, [report] { return report->GetFirstSelected(); },
                       [report] { return report->GetItemCount(); },
                       [report](int32_t i) { return report->GetItemText(i, 0); }};
    }
    // Reached for a null control as well, since dynamic_cast of a null pointer gives null.
    return AnyList{};
}

class EditorListKeysTest : public InspectorTest {
protected:
    void TearDown() override {
        // The tracer was created on the raw pointer of the trace state, so it goes first, and both
        // go before the base fixture takes its own things down.
        tracer.reset();
        state.reset();
        InspectorTest::TearDown();
        // The behaviour made in Plot holds raw pointers to `language` and to the file in `trees`.
        // Those members are destroyed before the base's definitions, so the behaviour has to be
        // released here, while they still exist.
        for (auto& definition : definitions)
            definition->definition.behavior.reset();
    }

    // A lamp with relationships towards three others, traced in "Lamp main".
    cXObject* Plot() {
        cXObject* lamp = Add("Lamp");
        // Three relationships give the list of others the minimum of three rows that the keys test
        // asks for.
        for (const char* other : {"Sofa", "Bed", "Chair"}) {
            cXObject* object = Add(other);
            lamp->Relationships().Ensure(object->GetId(), 3);
        }
        trees = std::make_unique<TreeFile>(folder, "Lamp.iff");
        // The tree's id, 4096, is the one PushCall is given below; the two have to agree.
        trees->Put(TestTree{4096, 0, {{0, 1, 1, {0, 0, 0, 0}}}, "Lamp main"});
        ObjectDefinition* definition = lamp->GetDefinition();
        language = std::make_unique<XObjLang>(definition);
        definition->behavior = std::make_unique<LayerBehavior>(language.get(), nullptr, &trees->file, nullptr);
        // The behaviour must already be set, since the call is pushed from it. EXPECT is used
        // because ASSERT can't return from a function with a result.
        EXPECT_TRUE(lamp->PushCall(definition->behavior.get(), nullptr, 4096));
        return lamp;
    }

    // The tracer of `object`, kept by the fixture.
    CDialog* OpenTracer(cXObject* object) {
        state = std::make_unique<TraceState>(object->GetId());
        tracer.reset(CreateTraceDialog(state.get()));
        // The link runs both ways: the tracer was created on the state, and the state is now told
        // its window.
        state->SetWindow(tracer.get());
        return tracer.get();
    }

    // Declared first and so destroyed last, after the tree file that was made in it.
    TempFolder folder;
    std::unique_ptr<TreeFile> trees;
    std::unique_ptr<XObjLang> language;
    std::unique_ptr<TraceState> state;
    std::unique_ptr<CTraceDialog> tracer;
};

TEST_F(EditorListKeysTest, EveryListMovesItsSelectionAndTellsItsWindowOnEachKey) {
    cXObject* lamp = Plot();
    // The browser lists the files opened as object files: three of them, by names of three letters.
    ObjResFile files[3];
    // The first letters differ, so a typed letter can match just one of these three names.
    const char* const names[] = {"Apple.iff", "Berry.iff", "Cherry.iff"};
    for (int i = 0; i < 3; ++i) {
        const PName path(folder.File(names[i]));
        {
            // The inner block ends the creating file object before the same path is opened again
            // as an object file.
            IFFResFile made;
            ASSERT_EQ(made.Create(path.bytes), 0);
        }
        ASSERT_EQ(files[i].OpenPath(path.bytes), 0);
    }

    // Set when the second entry of the table opens its dialog and returned by the third, so those
    // two entries must stay in this order.
    RelMatrixDialog* relationships = nullptr;
    const struct Window {
        const char* name;
        std::function<CDialog*()> open;
        uint32_t list;
        // What the window shows of the item chosen, when it shows it elsewhere; empty: nothing to check.
        std::function<void(CDialog*, const AnyList&)> follows;
    } windows[] = {
        {"module inspector", [] { return CObjModuleDialog::Open(); }, kControlInspectorObjects, nullptr},
        {"relationships: the others", [&] { return relationships = RelMatrixDialog::Open(lamp); }, kControlRelOthers,
         [](CDialog* dialog, const AnyList&) {
             EXPECT_EQ(dynamic_cast<RelMatrixDialog*>(dialog)->GetValueList()->GetItemCount(), 3);
         }},
        {"relationships: the values", [&]() -> CDialog* { return relationships; }, kControlRelValues, nullptr},
        {"simulation globals",
         [] {
             // The command answers only whether it was handled, so the dialog is looked up
             // afterwards among the commanders, passing over those without a window.
             EXPECT_TRUE(gEditorApp->OnCommand(kCmdSimGlobalsDialog));
             CSimGlobalsDialog* found = nullptr;
             for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
                 if (auto* dialog = dynamic_cast<CSimGlobalsDialog*>(c); dialog != nullptr && dialog->GetWindow())
                     found = dialog;
             }
             return found;
         },
         kControlGlobalsList, nullptr},
        {"resource browser", [] { return ResEditDialog::Show(); }, kControlBrowserList,
         [](CDialog* dialog, const AnyList& list) {
             // rfind from position 0 tests for a prefix: with "Berry.iff" selected, the line must
             // begin with "Berry.iff ". The added space keeps a longer name from matching.
             EXPECT_EQ(dialog->GetDlgItemText(kControlResFileLine).rfind(list.text(list.selected()) + " ", 0), 0u)
                 << dialog->GetDlgItemText(kControlResFileLine);
         }},
        {"tracer: the variables", [&] { return OpenTracer(lamp); }, kControlTraceVariables, nullptr},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        CDialog* dialog = w.open();
        ASSERT_NE(dialog, nullptr);
        const AnyList list = ListOf(dialog->GetDlgItem(w.list));
        ASSERT_NE(list.window, nullptr);
        const int32_t count = list.count();
        // With three rows every key has room to move. When a page spans the list, the selection
        // runs 0, 1, 2, 0, 1, 2, 1, and then to a row with the letter. With two rows, End would
        // find Down already on the last one.
        ASSERT_GE(count, 3);
        cIJXWin* owner = list.window->GetOwner();
        auto* spy = new NoticeSpy(owner);
        list.window->SetOwner(spy);
        // The letter is the last row's, in upper case because the virtual-key codes of letters are
        // their capitals. An empty text gives a zero character, not a read out of bounds.
        const char letter =
            static_cast<char>(std::toupper(static_cast<unsigned char>(list.text(count - 1).substr(0, 1)[0])));
        const struct Step {
            uint32_t key;
            // The page steps check only the direction, since how far a page moves depends on the
            // list.
            std::function<bool(int32_t before, int32_t after)> moved;
        } steps[] = {
            {VK_HOME, [](int32_t, int32_t after) { return after == 0; }},
            {VK_DOWN, [](int32_t before, int32_t after) { return after == before + 1; }},
            {VK_END, [count](int32_t, int32_t after) { return after == count - 1; }},
            {VK_PRIOR, [](int32_t before, int32_t after) { return after < before; }},
            {VK_DOWN, [](int32_t before, int32_t after) { return after == before + 1; }},
            {VK_NEXT, [](int32_t before, int32_t after) { return after > before; }},
            {VK_UP, [](int32_t before, int32_t after) { return after == before - 1; }},
            {static_cast<uint32_t>(letter),
             [&](int32_t, int32_t after) {
                 return after >= 0 && std::toupper(static_cast<unsigned char>(list.text(after)[0])) == letter;
             }},
        };
        for (const Step& s : steps) {
            const int32_t before = list.selected();
            // The count runs on through all the steps, so each key is measured against its value
            // just before: exactly one more notice, neither none nor two.
            const int told = spy->told;
            EXPECT_TRUE(list.window->GetMessageTarget()->DoMessage(JXMessage{kJXEventKeyDown, s.key, 0, 0}));
            EXPECT_TRUE(s.moved(before, list.selected())) << s.key << ": " << before << " to " << list.selected();
            EXPECT_EQ(spy->told, told + 1) << s.key;
            if (w.follows)
                w.follows(dialog, list);
        }
        // The real owner returns before the spy is destroyed, so the list never points at a dead
        // window.
        list.window->SetOwner(owner);
        gWinMgr->DestroyWindow(spy);
    }
    // The windows close while the lamp and the files they show still exist; the files are closed
    // only afterwards.
    Commander::Broadcast(kCmdCloseEditorWindows, 0);
    for (ObjResFile& file : files)
        (void)file.Close();
}

// The live inspectors and the tracer are editor windows too: the frame's Window menu lists each while it
// is open, under its caption.
TEST_F(EditorListKeysTest, TheInspectorsAndTheTracerAreListedInTheWindowMenu) {
    cXObject* lamp = Plot();
    const struct {
        const char* name;
        std::function<CDialog*()> open;
    } windows[] = {
        {"module inspector", [] { return CObjModuleDialog::Open(); }},
        {"relationships", [&] { return RelMatrixDialog::Open(lamp); }},
        {"simulation globals", [] { return CSimGlobalsDialog::Open(); }},
        {"tracer", [&] { return OpenTracer(lamp); }},
    };
    CMainFrame* frame = gEditorApp->GetMainFrame();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        CDialog* dialog = w.open();
        ASSERT_NE(dialog, nullptr);
        auto* commander = dynamic_cast<Commander*>(dialog);
        ASSERT_NE(commander, nullptr);
        // Called again after each opening, so that the menu takes in the new window before it is
        // read.
        frame->OnInitMenu();
        // Positions count from zero, so 3 is the fourth popup of the menu bar.
        HMENU popup = GetSubMenu(frame->GetMenu(), 3);
        // A window's menu id is the list's base plus its commander's serial: serial 5 is found at
        // base + 5.
        const UINT id = kCmdWindowListBase + static_cast<UINT>(commander->GetSerial());
        char text[256] = {};
        // The call answers the length of the text copied, and 0 when no item has this id, so a
        // window left out of the menu fails here.
        ASSERT_GT(GetMenuStringA(popup, id, text, sizeof text, MF_BYCOMMAND), 0);
        EXPECT_EQ(std::string(text), dialog->GetWindowText());
    }
    Commander::Broadcast(kCmdCloseEditorWindows, 0);
}

}  // namespace
