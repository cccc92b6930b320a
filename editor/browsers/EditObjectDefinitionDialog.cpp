#include "editor/browsers/EditObjectDefinitionDialog.h"

#include <algorithm>
#include <cstring>

#include "editor/base/DialogTemplate.h"
#include "editor/base/ResFileName.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/PascalText.h"
#include "editor/dialogs/Alerts.h"
#include "editor/dialogs/UnwrittenEdit.h"
#include "editor/primitives/OperandNumber.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/cIJXWin.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/PString.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"

namespace {

// The string list of the labels file that names the OBJD words by word + 1.
constexpr int16_t kWordLabelsList = 204;

const char* const kFilterNames[EditObjectDefinitionDialog::kFilterCount] = {"All", "Tree ID", "Catalog"};

bool Passes(int16_t group, int32_t filter) {
    return filter == 0 || (filter & group) != 0;
}

// Whether a row of the fixed table covers the byte at `offset`.
bool Covered(int16_t offset) {
    for (int32_t i = 0; i < ObjectDefinitionData::kFieldCount; ++i) {
        const ObjectDefinitionField& field = ObjectDefinitionData::kFields[i];
        if (offset >= field.offset && offset < field.offset + field.width)
            return true;
    }
    return false;
}

}  // namespace

EditObjectDefinitionDialog::EditObjectDefinitionDialog(ConstPStr folderName, int16_t index, iResFile* labelsFile)
    : FriendlyDialog(kDialogEditObjectDefinition, kKindEditObjectDefinition),
      mFolderName(PascalText(folderName)),
      mIndex(index),
      mDefinition(ObjectDefinitionRegistry::Get(index)),
      mLabelsFile(labelsFile) {
    Create();
}

int32_t EditObjectDefinitionDialog::GetDataSize() const {
    if (mDefinition == nullptr || mDefinition->GetData().GetHandle() == nullptr)
        return 0;
    return GetHandleSize(mDefinition->GetData().GetHandle());
}

bool EditObjectDefinitionDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    Place(1, GetWindow());
    SetDlgItemText(kControlDefinitionFolder, mFolderName);
    BuildRows();
    if (mDefinition == nullptr) {
        for (const uint32_t id :
             {kControlDefinitionFile, kControlDefinitionObject, kControlDefinitionIndex, kControlFieldValue})
            SetDlgItemText(id, "");
        for (const uint32_t id : {kControlFieldValue, kControlFieldList, kControlFieldFilter}) {
            SelectItem(id, -1);
            SetEnabled(id, false);
        }
        return true;
    }
    mSaved = DataBytes();
    SetDlgItemText(kControlDefinitionFile, PascalText(mDefinition->GetFileName()));
    SetDlgItemText(kControlDefinitionObject, PascalText(mDefinition->GetName()));
    SetDlgItemText(kControlDefinitionIndex, std::to_string(mDefinition->GetSortedIndex()));
    FillFieldList(0);
    for (const char* name : kFilterNames)
        AddItem(kControlFieldFilter, name);
    SelectItem(kControlFieldFilter, 0);
    ShowValue();
    return true;
}

void EditObjectDefinitionDialog::BuildRows() {
    mRows.clear();
    for (int32_t i = 0; i < ObjectDefinitionData::kFieldCount; ++i) {
        const ObjectDefinitionField& field = ObjectDefinitionData::kFields[i];
        mRows.push_back({field.label, field.offset, field.width, field.group});
    }
    StringSet labels;
    if (mLabelsFile == nullptr || labels.Load(mLabelsFile, kWordLabelsList) != 0)
        labels.FreeStrings();
    for (int16_t offset = 0; offset < ObjectDefinitionData::kSize; offset += 2) {
        if (Covered(offset))
            continue;
        const char* label = labels.GetStringPtr(static_cast<int16_t>(offset / 2 + 1));
        mRows.push_back({label != nullptr ? std::string(label) : "_unused " + std::to_string(offset), offset, 2,
                         ObjectDefinitionData::kGroupAll});
    }
}

void EditObjectDefinitionDialog::FillFieldList(int32_t filter) {
    ResetItems(kControlFieldList);
    mFilter = filter;
    for (const DefinitionFieldRow& row : mRows) {
        if (Passes(row.group, filter))
            AddItem(kControlFieldList, row.label);
    }
    SelectItem(kControlFieldList, 0);
    ShowValue();
}

const DefinitionFieldRow* EditObjectDefinitionDialog::RowAt(int32_t position) const {
    if (position < 0)
        return nullptr;
    int32_t count = 0;
    for (const DefinitionFieldRow& row : mRows) {
        if (Passes(row.group, mFilter) && count++ == position)
            return &row;
    }
    return nullptr;
}

uint8_t* EditObjectDefinitionDialog::FieldData(const DefinitionFieldRow& row) const {
    // A short OBJD (a damaged or old file) holds fewer than its 160 bytes: a field past its end is
    // neither read nor written.
    if (row.offset < 0 || row.offset + row.width > GetDataSize())
        return nullptr;
    return mDefinition->GetData().GetHandle()->data + row.offset;
}

void EditObjectDefinitionDialog::ShowValue() {
    const DefinitionFieldRow* row = mDefinition != nullptr ? RowAt(GetSelectedItem(kControlFieldList)) : nullptr;
    const uint8_t* data = row != nullptr ? FieldData(*row) : nullptr;
    if (data == nullptr) {
        SetDlgItemText(kControlFieldValue, "");
        SetEnabled(kControlFieldValue, false);
        // When only the field lies past a short resource's end, the list keeps its selection, so the
        // other fields stay reachable.
        if (row == nullptr) {
            SelectItem(kControlFieldList, -1);
            SetEnabled(kControlFieldList, false);
        }
        return;
    }
    int32_t value = 0;
    if (row->width == 1) {
        value = static_cast<int8_t>(data[0]);
    } else if (row->width == 2) {
        int16_t word = 0;
        std::memcpy(&word, data, 2);
        value = word;
    } else {
        std::memcpy(&value, data, 4);
    }
    SetDlgItemText(kControlFieldValue, std::to_string(value));
    // The value of a read-only file's definition is not greyed: the box takes the user's edit, which is
    // then refused with a word, as the primitives' dialogs say it.
    SetEnabled(kControlFieldValue, true);
    SetEnabled(kControlFieldList, true);
}

void EditObjectDefinitionDialog::OnEditChange(uint32_t id) {
    if (id != kControlFieldValue || mDefinition == nullptr)
        return;
    const DefinitionFieldRow* row = RowAt(GetSelectedItem(kControlFieldList));
    uint8_t* data = row != nullptr ? FieldData(*row) : nullptr;
    if (data == nullptr)
        return;
    iResFile* file = mDefinition->GetObjectFile();
    if (file == nullptr || file->IsWritable() == 0) {
        // The definition is left as the file holds it, and the box shows it again.
        const bool say = !mSaidNotWritable;
        mSaidNotWritable = true;
        ShowValue();
        if (say)
            ShowAlertCStr("File is not writable.");
        return;
    }
    const int32_t value = ReadOperandNumber(GetDlgItemText(kControlFieldValue));
    if (row->width == 1) {
        data[0] = static_cast<uint8_t>(value);
    } else if (row->width == 2) {
        const int16_t word = static_cast<int16_t>(value);  // 70000 keeps its low 16 bits: 4464
        std::memcpy(data, &word, 2);
    } else {
        std::memcpy(data, &value, 4);
    }
}

void EditObjectDefinitionDialog::OnListSelection(uint32_t id) {
    if (id == kControlFieldList)
        ShowValue();
}

void EditObjectDefinitionDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id != kControlFieldFilter || code != kJXNotifyComboChoice)
        return;
    const int32_t position = GetSelectedItem(kControlFieldFilter);
    if (position >= 0 && position < kFilterCount) {
        // The list's positions are the groups: 0 all, 1 Tree ID, 2 Catalog.
        FillFieldList(position);
    } else {
        SelectItem(kControlFieldFilter, 0);
    }
}

void EditObjectDefinitionDialog::OnClose() {
    if (mDefinition != nullptr && !WrittenForClosing())
        return;
    FriendlyDialog::OnClose();
}

std::vector<uint8_t> EditObjectDefinitionDialog::DataBytes() const {
    const int32_t size = GetDataSize();
    if (size == 0)
        return {};
    const uint8_t* data = mDefinition->GetData().GetHandle()->data;
    return std::vector<uint8_t>(data, data + size);
}

// An edit the file will not take is kept: the window stays open with it unless the modder lets it go,
// so that the file can be made writable and the window closed (and the edit written) again. An edit let
// go of leaves the definition in use as its file holds it, not as a file it never reached.
bool EditObjectDefinitionDialog::WrittenForClosing() {
    iResFile* file = mDefinition->GetObjectFile();
    const bool changed = DataBytes() != mSaved;
    if (!changed && (file == nullptr || file->IsWritable() == 0))
        return true;  // nothing to write, and a file that could not take it
    if (ObjectDefinitionRegistry::SaveDefinition(mIndex) == 0 || !changed) {
        mSaved = DataBytes();
        return true;
    }
    if (KeepUnwrittenEdit("the definition \"" + PascalText(mDefinition->GetName()) + "\"", WhyNotWritten(file),
                          "close it again"))
        return false;
    if (MacHandle* handle = mDefinition->GetData().GetHandle())
        std::memcpy(handle->data, mSaved.data(), std::min(mSaved.size(), static_cast<size_t>(GetHandleSize(handle))));
    return true;
}

void EditObjectDefinitionDialog::SetEnabled(uint32_t id, bool on) {
    if (cIJXWin* control = GetDlgItem(id)) {
        control->SetFlag(kJXWinEnabled, on);
        control->Invalidate();
    }
}

EditObjectDefinitionDialog* OpenObjectDefinitionEditor(ConstPStr folderName, int16_t index, iResFile* labelsFile) {
    auto* editor = new EditObjectDefinitionDialog(folderName, index, labelsFile);
    if (editor->GetWindow() == nullptr) {
        delete editor;
        return nullptr;
    }
    const int32_t size = editor->GetDataSize();
    ObjectDefinition* definition = editor->GetDefinition();
    if (definition != nullptr && size < ObjectDefinitionData::kSize) {
        // The object file by the name it has in the folder (its path may not fit the alert).
        std::string file = ResFileName(definition->GetObjectFile());
        if (file.empty())
            file = ShownFileName(PascalText(definition->GetFileName()));
        const std::string text = "The definition \"" + PascalText(definition->GetName()) + "\" in \"" + file +
                                 "\" is short: it holds " + std::to_string(size) + " of its " +
                                 std::to_string(ObjectDefinitionData::kSize) +
                                 " bytes, so the fields past its end cannot be edited.";
        uint8_t message[256];
        CopyCStrToPStr255(text.c_str(), message);
        ShowEditorAlert(message);
    }
    return editor;
}
