/*
 * Builds the resource browser's window and keeps its three controls in step. FillFileList walks
 * the open files into mRecords and gives each list item its record's index as data; a selection in
 * the list leads to FillResourceTree, which sets mSelected and fills the band's text and the tree
 * from that record. Selecting or double-clicking a tree item goes through SelectedResource to a
 * viewer. Records hold plain file pointers that can go stale, so both paths ask IsListed before
 * using one and rebuild the list when the file is gone.
 */
#include "editor/browsers/ResEditDialog.h"

#include <algorithm>
#include <cstdio>

#include "editor/base/DialogTemplate.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/OpenResourceViewer.h"
#include "editor/browsers/ResEditSplitBar.h"
#include "editor/browsers/ResourceTextViewer.h"
#include "editor/browsers/ResourceTreeItems.h"
#include "editor/resources/DialogIds.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "framework/gfx/controls/cJXTreeListWindow.h"
#include "resfile/files/FlatResFile.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/iResFile.h"

namespace {

struct ListColumn {
    const char* title;
    int32_t width;
};
constexpr ListColumn kColumns[] = {{"Name", 150}, {"Class", 100}, {"Mode", 75}, {"Count", 50}, {"Path", 500}};
// Must stay the index of "Count" in kColumns; the cases of ColumnText follow the same order.
constexpr int32_t kCountColumn = 3;

// Whether `file` is still among the open resource files: the list is not refreshed when the game
// closes a file (a house loaded), and a gone file must not be read.
bool IsListed(iResFile* file) {
    // Compares addresses only, so `file` is not dereferenced and may already be deleted.
    for (iResFile* f = iResFile::FirstFile(); f != nullptr; f = f->NextFile()) {
        if (f == file)
            return true;
    }
    return false;
}

}  // namespace

ResEditDialog* ResEditDialog::Show() {
    auto* dialog = new ResEditDialog();
    if (dialog->GetWindow() == nullptr) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

ResEditDialog::ResEditDialog() : BrowserWindow(kDialogResEdit, kKindResEdit) {
    // The member initialisers have run by now, so callbacks made from Open() find mSplitter,
    // mRecords and mSelected at their defaults. Virtual calls made here reach this class's
    // overrides, but would not reach those of a derived class.
    Open();
}

ResEditDialog::~ResEditDialog() {
    // The bar keeps a plain pointer back to this dialog and its mouse handlers test it for null,
    // so it is cleared while the window exists; without a window mSplitBar is not touched.
    if (mSplitBar != nullptr && GetWindow() != nullptr)
        mSplitBar->ForgetDialog();
}

cJXReportListWindow* ResEditDialog::GetList() const {
    return dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlBrowserList));
}

cJXTreeListWindow* ResEditDialog::GetTree() const {
    return dynamic_cast<cJXTreeListWindow*>(GetDlgItem(kControlResourceTree));
}

ResourceTextViewer* ResEditDialog::GetViewer() const {
    // mViewer may point at a viewer already deleted; IsOpen looks the address up without reading
    // through it.
    return ResourceTextViewer::IsOpen(mViewer) ? mViewer : nullptr;
}

cIJXWin* ResEditDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    if (control.id == kControlBrowserList) {
        auto* list = new cJXReportListWindow();
        list->SetFont(font);
        return list;
    }
    if (control.id == kControlResourceTree) {
        auto* tree = new cJXTreeListWindow();
        tree->SetFont(font);
        return tree;
    }
    if (control.id == kControlResFileLine) {
        mSplitBar = new ResEditSplitBar(this);
        mSplitBar->SetFont(font);
        mSplitBar->SetAlignment(kJXTextAlignLeft);
        mSplitBar->SetOpaque(true);
        mSplitBar->SetUserValue(mSplitBar->MakeColor(192, 192, 192));
        mSplitBar->SetFlag(kJXWinTakesMouse, true);
        return mSplitBar;
    }
    return nullptr;
}

bool ResEditDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    cJXReportListWindow* list = GetList();
    for (const ListColumn& column : kColumns)
        list->InsertColumn(column.title, column.width);
    // Cell text is looked up through the item's data, an index into mRecords; an index out of
    // range gives an empty string.
    list->SetTextFunction([this](intptr_t data, int32_t column) {
        return data >= 0 && static_cast<size_t>(data) < mRecords.size()
                   ? ColumnText(mRecords[static_cast<size_t>(data)], column)
                   : std::string();
    });
    FillFileList();
    return true;
}

std::string ResEditDialog::ColumnText(const ResFileRecord& record, int32_t column) {
    switch (column) {
        case 0:
            return record.shortName;
        case 1:
            return record.className;
        case 2:
            return record.mode;
        case 3:
            return std::to_string(record.count);
        case 4:
            return record.name;
        default:
            return "???";
    }
}

void ResEditDialog::FillFileList() {
    cJXReportListWindow* list = GetList();
    list->DeleteAllItems();
    mRecords.clear();
    mSelected = -1;
    for (iResFile* file = iResFile::FirstFile(); file != nullptr; file = file->NextFile()) {
        // Files read through another file (an object file's IFF member) are shown by that file.
        if (dynamic_cast<IFFResFile*>(file) != nullptr || dynamic_cast<FlatResFile*>(file) != nullptr)
            continue;
        ResFileRecord record = MakeResFileRecord(file);
        // Sorting reorders the list's items but not mRecords, so this index keeps leading to the
        // right record until the next refill.
        record.position = static_cast<int32_t>(mRecords.size());
        mRecords.push_back(record);
        list->InsertItem(record.position);
    }
    FillResourceTree();
}

const ResFileRecord* ResEditDialog::GetSelectedRecord() const {
    return mSelected >= 0 && static_cast<size_t>(mSelected) < mRecords.size()
               ? &mRecords[static_cast<size_t>(mSelected)]
               : nullptr;
}

void ResEditDialog::FillResourceTree() {
    cJXReportListWindow* list = GetList();
    const int32_t first = list->GetFirstSelected();
    // Takes the item's data, not its row: after a sort row 0 may hold record 4, and mSelected is
    // then 4.
    mSelected = first >= 0 ? static_cast<int32_t>(list->GetItemData(first)) : -1;
    cJXTreeListWindow* tree = GetTree();
    tree->DeleteAllItems();
    const ResFileRecord* record = GetSelectedRecord();
    if (record != nullptr && !IsListed(record->file)) {
        // The file was closed since the list was made, so its record is not read: the list is made
        // again (nothing is chosen then).
        FillFileList();
        // `record` pointed into the mRecords just cleared, and the nested call has already
        // refreshed the tree and the band.
        return;
    }
    if (record == nullptr) {
        SetDlgItemText(kControlResFileLine, "");
        return;
    }
    char line[1200];
    std::snprintf(line, sizeof line, "%s %s %s count %d", record->shortName.c_str(), record->className.c_str(),
                  record->mode.c_str(), record->count);
    SetDlgItemText(kControlResFileLine, line);
    AddResourceItems(*tree, record->file);
}

void ResEditDialog::SortByColumn(int32_t column) {
    GetList()->SortItems([this, column](intptr_t a, intptr_t b) {
        const ResFileRecord& first = mRecords[static_cast<size_t>(a)];
        const ResFileRecord& second = mRecords[static_cast<size_t>(b)];
        // As numbers 9 comes before 10; as texts "10" would come before "9".
        if (column == kCountColumn)
            return first.count < second.count;
        return ColumnText(first, column) < ColumnText(second, column);
    });
}

// Stacks list, band and tree with one-pixel gaps; the band keeps the height it has. With a client
// area of 600 by 400, mSplitter 200 and a band 16 high, the list spans 1 to 201, the band 202 to
// 218 and the tree 219 to 399.
void ResEditDialog::Layout() {
    if (GetWindow() == nullptr)
        return;
    const int32_t w = ClientWidth();
    const int32_t h = ClientHeight();
    const JXRect text = ControlRect(kControlResFileLine);
    const int32_t textHeight = text.bottom - text.top;
    PlaceControl(kControlBrowserList, JXRect{1, 1, w - 1, 1 + mSplitter});
    PlaceControl(kControlResFileLine, JXRect{1, mSplitter + 2, w - 1, mSplitter + 2 + textHeight});
    PlaceControl(kControlResourceTree, JXRect{1, mSplitter + 2 + textHeight + 1, w - 1, h - 1});
    GetWindow()->Invalidate();
}

void ResEditDialog::BeginSplitterDrag(int32_t y) {
    mDragging = true;
    mDragStart = y;
    mDragLast = y;
}

void ResEditDialog::DragSplitterTo(int32_t y) {
    if (!mDragging)
        return;
    // Moves by the distance since the last call, with y in the dialog's coordinates. In a client
    // height of 400 with a band 16 high, a drag from 200 to 350 puts the tree's top at 369 and
    // leaves it 30 pixels, so mSplitter goes back by 10 to 340 and the tree keeps kMinimumPane.
    mSplitter += y - mDragLast;
    mDragLast = y;
    const JXRect text = ControlRect(kControlResFileLine);
    const int32_t treeTop = mSplitter + 2 + (text.bottom - text.top) + 1;
    const int32_t treeHeight = ClientHeight() - 1 - treeTop;
    if (treeHeight < kMinimumPane)
        mSplitter -= kMinimumPane - treeHeight;
    else if (mSplitter < kMinimumPane)
        mSplitter = kMinimumPane;
    Layout();
}

void ResEditDialog::EndSplitterDrag() {
    mDragging = false;
}

// A resource is a child item: its own data is the id and its parent's data the type. A type's root
// has no parent and so gives false, as does a file that has been closed, after the list is
// refilled.
bool ResEditDialog::SelectedResource(uint32_t* type, int16_t* id) {
    cJXTreeListWindow* tree = GetTree();
    const int32_t item = tree->GetSelectedItem();
    const int32_t parent = tree->GetParentItem(item);
    const ResFileRecord* record = GetSelectedRecord();
    if (item == cJXTreeListWindow::kNone || parent == cJXTreeListWindow::kNone || record == nullptr)
        return false;
    if (!IsListed(record->file)) {
        FillFileList();
        return false;
    }
    *type = static_cast<uint32_t>(tree->GetItemData(parent));
    *id = static_cast<int16_t>(tree->GetItemData(item));
    return true;
}

void ResEditDialog::OpenSelectedResource() {
    uint32_t type = 0;
    int16_t id = 0;
    // True also means that GetSelectedRecord() is not null, so it may be dereferenced; it must be
    // asked after this call, which can refill mRecords.
    if (SelectedResource(&type, &id))
        mViewer = OpenResourceViewer(*GetSelectedRecord(), type, id);
}

// The viewer opened last follows the tree's selection while it stays open (among resources that open in
// its kind of viewer), as a preview does; the viewers opened before keep what they show.
void ResEditDialog::FollowTreeSelection() {
    if (!ResourceTextViewer::IsOpen(mViewer)) {
        // Forgotten at once, because a later viewer could be allocated at the same address and
        // would then be taken for this one.
        mViewer = nullptr;
        return;
    }
    uint32_t type = 0;
    int16_t id = 0;
    if (SelectedResource(&type, &id))
        PointResourceViewer(mViewer, *GetSelectedRecord(), type, id);
}

void ResEditDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id == kControlBrowserList && code == kJXNotifyHeaderClick)
        SortByColumn(GetList()->GetClickedColumn());
    else if (id == kControlBrowserList && code == kJXNotifyListSelection)
        FillResourceTree();
    else if (id == kControlResourceTree && code == kJXNotifyDoubleClick)
        OpenSelectedResource();
    else if (id == kControlResourceTree && code == kJXNotifyListSelection)
        FollowTreeSelection();
}
