/*
 * Shows one object's relationships in two lists: the other objects it has entries for, and the
 * variables toward the selected one. UpdateLists refills both from the live object, and the values
 * list draws its text from mRows. A double click or Enter on a value leads through OnControlNotify
 * to EditValue, which asks for a number, stores it and refills the lists. The band between the
 * lists reports mouse positions to BeginDrag, DragTo and EndDrag, and OnSize turns the resulting
 * height into the layout.
 */
#include "editor/live/RelMatrixDialog.h"

#include <algorithm>
#include <cstdio>

#include "editor/base/DialogTemplate.h"
#include "editor/base/WindowKinds.h"
#include "editor/dialogs/CGetString.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "host/MessageBox.h"
#include "resfile/base/StringSet.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"

namespace {

// The band between the two lists: a press there drags the border (the mouse is held until release).
class SplitterBand : public cJXWin {
public:
    explicit SplitterBand(RelMatrixDialog* dialog) : mDialog(dialog) {}
    bool OnMouseDownL(int32_t, int32_t y, uint32_t) override {
        if (gWinMgr != nullptr)
            gWinMgr->SetCaptureWindow(this);
        // The position arrives relative to the band, and the band itself moves during the drag.
        // Adding its top gives a coordinate that does not shift with it.
        mDialog->BeginDrag(y + GetTop());
        return true;
    }
    bool OnMouseMove(int32_t, int32_t y, uint32_t) override {
        if (gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this)
            mDialog->DragTo(y + GetTop());
        return true;
    }
    bool OnMouseUpL(int32_t, int32_t y, uint32_t) override {
        // A release without the capture does not belong to a drag begun here, so it is swallowed
        // without changing the border.
        if (gWinMgr == nullptr || gWinMgr->GetCaptureWindow() != this)
            return true;
        gWinMgr->ReleaseCaptureWindow(this);
        mDialog->EndDrag(y + GetTop());
        return true;
    }

private:
    RelMatrixDialog* mDialog;
};

// The name is a length byte followed by its characters: 3, 'B', 'e', 'd' gives "Bed". A missing
// object, definition or name gives an empty string.
std::string DefinitionName(const cXObject* object) {
    const ObjectDefinition* definition = object != nullptr ? object->GetDefinition() : nullptr;
    ConstPStr name = definition != nullptr ? definition->GetName() : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string();
}

}  // namespace

// Null is refused here because the constructor reads the object's id.
RelMatrixDialog* RelMatrixDialog::Open(cXObject* object) {
    return object != nullptr ? Opened(new RelMatrixDialog(object)) : nullptr;
}

RelMatrixDialog::RelMatrixDialog(cXObject* object)
    : LiveObjectWindow(kDialogRelationships, kKindRelationships), mObjectId(object->GetId()) {}

// The dialog keeps only the id and asks for the object at each use, so every caller has to handle
// null.
cXObject* RelMatrixDialog::Object() const {
    return gCurrentObjectModule != nullptr ? gCurrentObjectModule->GetObject(mObjectId) : nullptr;
}

cJXReportListWindow* RelMatrixDialog::GetValueList() const {
    return dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlRelValues));
}

// The list reads mRows whenever it draws, so its items and mRows have to be changed together, as
// FillValues does.
cIJXWin* RelMatrixDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    return control.id == kControlRelValues ? NewValueList(font, &mRows) : nullptr;
}

bool RelMatrixDialog::OnInitDialog() {
    cJXReportListWindow* list = GetValueList();
    if (list == nullptr || GetWindow() == nullptr)
        return false;
    list->InsertColumn("Name", kColumnWidth);
    list->InsertColumn("Value", kColumnWidth);
    mBand = new SplitterBand(this);
    GetWindow()->AddChild(mBand);
    // The rectangle from the dialog template sets the starting border. The top stays fixed from
    // here on, and dragging changes just the height.
    const JXRect others = ControlRect(kControlRelOthers);
    mOthersTop = others.top;
    mOthersHeight = others.bottom - others.top;
    // Zeroed, so the length byte is 0 and the title has an empty name when the object cannot be
    // found.
    uint8_t name[256] = {0};
    if (cXObject* object = Object())
        object->GetName(name);
    char title[300];
    std::snprintf(title, sizeof title, "%.*s %d Relationships", name[0], reinterpret_cast<const char*>(name + 1),
                  static_cast<int>(mObjectId));
    SetWindowText(title);
    UpdateLists();
    return true;
}

// The order matters: the values belong to the selected other object, and FillOthers rebuilds that
// list and restores its selection.
void RelMatrixDialog::UpdateLists() {
    FillOthers();
    FillValues();
}

void RelMatrixDialog::FillOthers() {
    // The selection is remembered by position and put back after the refill, not matched by id.
    const int32_t selected = GetSelectedItem(kControlRelOthers);
    ResetItems(kControlRelOthers);
    mOtherIds.clear();
    cXObject* object = Object();
    const int32_t count = object != nullptr ? object->Relationships().GetEntryCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t other = object->Relationships().GetOtherId(i);
        cXObject* otherObject =
            gCurrentObjectModule != nullptr ? gCurrentObjectModule->GetObject(static_cast<int16_t>(other)) : nullptr;
        char line[300];
        // The temporary string from DefinitionName lives until the end of this whole call, so its
        // c_str() stays valid while the line is formatted.
        std::snprintf(line, sizeof line, "%s %d", otherObject != nullptr ? DefinitionName(otherObject).c_str() : "???",
                      static_cast<int>(other));
        AddItem(kControlRelOthers, line);
        // Runs parallel to the list items, so SelectedOther can turn a list position into an id.
        mOtherIds.push_back(other);
    }
    SelectItem(kControlRelOthers, selected);
}

int32_t RelMatrixDialog::SelectedOther() const {
    const int32_t selected = GetSelectedItem(kControlRelOthers);
    return selected >= 0 && selected < static_cast<int32_t>(mOtherIds.size()) ? mOtherIds[static_cast<size_t>(selected)]
                                                                              : -1;
}

// Empties the list and mRows first, so both stay empty when nothing is selected or the object is
// gone.
void RelMatrixDialog::FillValues() {
    cJXReportListWindow* list = GetValueList();
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    mRows.clear();
    const int32_t other = SelectedOther();
    cXObject* object = Object();
    if (other < 0 || object == nullptr)
        return;
    cXObject* otherObject =
        gCurrentObjectModule != nullptr ? gCurrentObjectModule->GetObject(static_cast<int16_t>(other)) : nullptr;
    // The variable names come from the object file of the other object, not of the one this window
    // is about.
    const ObjectDefinition* definition = otherObject != nullptr ? otherObject->GetDefinition() : nullptr;
    StringSet names;
    // The result is ignored on purpose: without the names, each row falls back to its "Var" label
    // below.
    if (definition != nullptr && definition->GetObjectFile() != nullptr)
        (void)names.Load(definition->GetObjectFile(), kVariableNames);
    const int32_t count = object->Relationships().GetCount(other);
    for (int32_t v = 0; v < count; ++v) {
        ValueRow row;
        char name[256] = {0};
        // String numbers start at 1 here: variable 2 takes string 3, or the label "Var 2" when
        // that is empty. The limit keeps the number within int16_t.
        names.GetCString(static_cast<int16_t>(std::min(v + 1, 0x7FFF)), name, sizeof name);
        if (name[0] == '\0')
            std::snprintf(name, sizeof name, "Var %d", static_cast<int>(v));
        row.label = name;
        row.value.InitRelationship(object, other, v);
        row.shown = row.value.ToText();
        // The row goes into mRows before the list gets its item, because the list's text function
        // looks the row up there. The item carries v, which is also the row's index in mRows and
        // comes back as the variable in OnControlNotify.
        mRows.push_back(std::move(row));
        list->InsertItem(v);
    }
}

// `variable` serves both as the relationship variable and as the index into mRows, which
// FillValues fills in the same order.
void RelMatrixDialog::EditValue(int32_t otherId, int32_t variable) {
    cXObject* object = Object();
    if (object == nullptr || variable < 0 || variable >= static_cast<int32_t>(mRows.size()))
        return;
    uint8_t name[256] = {0};
    object->GetName(name);
    const int32_t selected = GetSelectedItem(kControlRelOthers);
    // The prompt is built bounded and cut to what the prompt holds: names can be long enough together to
    // overrun a fixed buffer.
    std::string prompt = "Type in new value for " + mRows[static_cast<size_t>(variable)].label +
                         " in relationship of " + std::string(reinterpret_cast<const char*>(name + 1), name[0]) + " " +
                         std::to_string(mObjectId) + " to " + GetItemText(kControlRelOthers, selected);
    prompt.resize(std::min(prompt.size(), CGetString::kMaxChars));
    CGetString ask;
    ask.SetPrompt(prompt);
    // Reads the value afresh, so the prompt starts from the current number even if the list shows
    // an older one.
    ask.SetText(mRows[static_cast<size_t>(variable)].value.ToText());
    if (ask.DoModal() != IDOK)
        return;
    // Builds a new cell from the ids after the prompt has closed, since the object and the rows
    // may have changed meanwhile. If the object is gone, the cell gets id 0 and SetFromText stores
    // nothing.
    InspectorValue cell;
    cell.InitRelationship(Object(), otherId, variable);
    cell.SetFromText(ask.GetText().substr(0, 256).c_str());
    // Reads everything back from the object, so the list shows the number that was stored and not
    // the text that was typed.
    UpdateLists();
}

bool RelMatrixDialog::OnCommand(uint32_t id) {
    if (id == kControlRelUpdate) {
        UpdateLists();
        return true;
    }
    return LiveObjectWindow::OnCommand(id);
}

// Only the values are refilled. Refilling the others as well would reset the very list whose
// selection just changed.
void RelMatrixDialog::OnListSelection(uint32_t id) {
    if (id == kControlRelOthers)
        FillValues();
}

void RelMatrixDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id != kControlRelValues || (code != kJXNotifyDoubleClick && code != kJXNotifyRowEnter))
        return;
    cJXReportListWindow* list = GetValueList();
    const int32_t other = SelectedOther();
    // Without a selected other object there is no value to edit. TakeEditedRow gives -1 for a null
    // list, so the list is used below only when it exists.
    const int32_t row = other >= 0 ? TakeEditedRow(list) : -1;
    if (row < 0)
        return;
    EditValue(other, static_cast<int32_t>(list->GetItemData(row)));
}

// The notice that this window's own object is being deleted closes the window. The notice after a
// deletion refills the lists for any object, since the deleted one may be among those listed.
int16_t RelMatrixDialog::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdObjectDeleting && argument == mObjectId) {
        DestroyWindow();
        return 1;
    }
    if (code == kCmdObjectDeleted) {
        UpdateLists();
        return 0;
    }
    return LiveObjectWindow::DoCommand(code, argument);
}

void RelMatrixDialog::BeginDrag(int32_t y) {
    mDragging = true;
    mDragStart = y;
    // The drag works on its own copy of the height; mOthersHeight changes only when the drag ends.
    mDragHeight = mOthersHeight;
}

void RelMatrixDialog::DragTo(int32_t y) {
    if (!mDragging)
        return;
    // Adds the movement since the last position: from height 100 at y 200, a move to 230 gives
    // 130, and then one to 220 gives 120. The sum is not limited here; OnSize applies the minimum
    // to what it lays out.
    mDragHeight += y - mDragStart;
    mDragStart = y;
    OnSize();
}

void RelMatrixDialog::EndDrag(int32_t y) {
    if (!mDragging)
        return;
    // The last movement must be added while mDragging is still set, as DragTo ignores it
    // otherwise. The height is then stored with the minimum applied, and OnSize uses that stored
    // value from now on.
    DragTo(y);
    mDragging = false;
    mOthersHeight = std::max(kMinOthersHeight, mDragHeight);
    OnSize();
}

void RelMatrixDialog::OnSize() {
    if (GetWindow() == nullptr)
        return;
    const JXRect others = ControlRect(kControlRelOthers);
    const int32_t left = others.left;
    // The left margin also serves as the right and bottom margin and as the gap between the lists.
    // With left 8, top 20, height 100 and a client area of 300 by 400, the upper list spans y 20
    // to 120, the band 120 to 128 and the values 128 to 392. The band's rectangle is shifted by
    // ClientLeft and ClientTop because it is set directly on the window's child and not through
    // PlaceControl.
    const int32_t height = std::max(kMinOthersHeight, mDragging ? mDragHeight : mOthersHeight);
    const int32_t bottom = mOthersTop + height;
    PlaceControl(kControlRelOthers, JXRect{left, mOthersTop, ClientWidth() - left, bottom});
    PlaceControl(kControlRelValues, JXRect{left, bottom + left, ClientWidth() - left, ClientHeight() - left});
    // The band between them takes the presses that drag the border.
    if (mBand != nullptr)
        mBand->SetRect(JXRect{left + 1 + cJXPlainDialog::ClientLeft(), bottom + cJXPlainDialog::ClientTop(),
                              ClientWidth() - left - 1 + cJXPlainDialog::ClientLeft(),
                              bottom + left + cJXPlainDialog::ClientTop()});
}
