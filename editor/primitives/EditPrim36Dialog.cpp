/*
 * Edits three string indexes through one shared index list and text input, along with the kind of
 * dialog. Retarget switches between the three: it commits the part being left, then loads the
 * operand byte of the new one. Text changes gather in mStrings and set mModified, and they reach
 * the file only through WriteStrings on OK. A failed write returns before the base OnOK, which
 * keeps the dialog open with its edits.
 */
#include "editor/primitives/EditPrim36Dialog.h"

#include <algorithm>
#include <string>

#include "editor/dialogs/Alerts.h"
#include "editor/dialogs/UnwrittenEdit.h"
#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "resfile/base/PString.h"
#include "resfile/files/iResFile.h"

namespace {
constexpr int32_t kListWord = 0;
constexpr int32_t kMessageByte = 2;
constexpr int32_t kTypeByte = 5;
constexpr size_t kMaxTextChars = 1023;
constexpr const char* kListName = "Dialog prim string set";
}  // namespace

EditPrim36Dialog::EditPrim36Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimShowDialog) {}

void EditPrim36Dialog::ShowOperands() {
    FillGlobalList(kControlPrimDialogType, kPrimListDialogTypes);
    SelectItem(kControlPrimDialogType, Byte(kTypeByte));
    ShowTypeText();
    if (WasDefault()) {
        SetWord(kListWord, kPrimListDialogStrings);
        SetByte(kMessageByte, 1);
        SetByte(kMessageByte + 1, 0);
        SetByte(kMessageByte + 2, 0);
    }
    // With no file or no such list, editing starts from an empty set, and the first "New" becomes
    // string 1.
    if (PrivateFile() == nullptr || mStrings.Load(PrivateFile(), Word(kListWord)) != 0)
        mStrings.FreeStrings();
    FillIndexList();
    SelectItem(kControlPrimDialogPart, 0);
    // mEditing is still -1 on the first opening, so the commit inside does nothing and only the
    // loading half takes effect.
    Retarget();
}

void EditPrim36Dialog::ShowTypeText() {
    char text[256] = "";
    const int32_t type = GetSelectedItem(kControlPrimDialogType);
    StringSet texts;
    // text starts out empty, so a missing file, no chosen kind or a failed load blanks the
    // description.
    if (GlobalFile() != nullptr && type >= 0 && texts.Load(GlobalFile(), kPrimListDialogTypeTexts) == 0)
        texts.GetCString(static_cast<int16_t>(type + 1), text, sizeof text);
    SetDlgItemText(kControlPrimDialogTypeText, text);
}

void EditPrim36Dialog::FillIndexList() {
    ResetItems(kControlPrimStringIndex);
    AddItem(kControlPrimStringIndex, "None");
    for (int16_t i = 1; i <= mStrings.Count(); ++i)
        AddItem(kControlPrimStringIndex, std::to_string(i));
    if (PrivateFile() != nullptr && PrivateFile()->IsWritable() != 0)
        AddItem(kControlPrimStringIndex, "New");
}

void EditPrim36Dialog::ShowString() {
    const int32_t index = GetSelectedItem(kControlPrimStringIndex);
    // "None", "New" and no selection all fall outside 1 to the count and show an empty input.
    const char* text =
        index >= 1 && index <= mStrings.Count() ? mStrings.GetStringPtr(static_cast<int16_t>(index)) : nullptr;
    SetDlgItemText(kControlPrimStringText, text != nullptr ? text : "");
}

void EditPrim36Dialog::Commit() {
    if (mEditing < 0)
        return;
    const int32_t index = GetSelectedItem(kControlPrimStringIndex);
    // "None" fills row 0, so a row position is the 1-based string index itself and needs no
    // offset.
    StoreListByte(kControlPrimStringIndex, mEditing);
    if (index <= 0)
        return;
    std::string text = GetDlgItemText(kControlPrimStringText);
    text.resize(std::min(text.size(), kMaxTextChars));
    // "New" sits one past the last string: with three strings it is row 4, and the text is
    // inserted as string 4. Refilling the list then drops the selection, so row 4 is selected
    // again, now as an ordinary string, and a second commit does not append another copy. An
    // existing string is replaced only when its text differs, which keeps mModified false for an
    // untouched list.
    if (index > mStrings.Count()) {
        mStrings.InsertString(static_cast<int16_t>(index), text.c_str(), static_cast<int32_t>(text.size()));
        mModified = true;
        FillIndexList();
        SelectItem(kControlPrimStringIndex, index);
    } else if (const char* old = mStrings.GetStringPtr(static_cast<int16_t>(index)); old == nullptr || text != old) {
        mStrings.SetString(static_cast<int16_t>(index), text.c_str(), static_cast<int32_t>(text.size()));
        mModified = true;
    }
}

void EditPrim36Dialog::Retarget() {
    // Must run first, while mEditing still names the part being left and the index list still
    // shows its choice. Part 1, for instance, then moves mEditing to byte 3.
    Commit();
    const int32_t part = GetSelectedItem(kControlPrimDialogPart);
    mEditing = part >= 0 && part <= 2 ? kMessageByte + part : -1;
    SelectItem(kControlPrimStringIndex, mEditing >= 0 ? Byte(mEditing) : -1);
    ShowString();
}

void EditPrim36Dialog::OnListChosen(uint32_t id) {
    if (id == kControlPrimDialogType)
        ShowTypeText();
    else if (id == kControlPrimDialogPart)
        Retarget();
    else if (id == kControlPrimStringIndex)
        ShowString();
}

void EditPrim36Dialog::OnOK() {
    // The part on show has not been stored yet, so it is committed before mModified is tested.
    // After a failed write mModified stays true, and the next OK tries again.
    Commit();
    StoreListByte(kControlPrimDialogType, kTypeByte);
    if (mModified && !WriteStrings())
        return;
    EditPrimDialog::OnOK();
}

// When the file refuses the texts, the user is told which file and why, and the dialog stays open with
// them: OK again once the file is writable, or Cancel, and the node keeps its operands as they were
// rather than pointing at texts never written.
bool EditPrim36Dialog::WriteStrings() {
    iResFile* file = PrivateFile();
    // The file is asked afresh: it may have been made writable since the last refusal.
    if (file != nullptr && file->IsWritable() != 0) {
        uint8_t name[256];
        CopyCStrToPStr255(kListName, name);
        mStrings.SetName(name);
        OSErr error = mStrings.Write(file, Word(kListWord));
        if (error == 0) {
            file->Update();
            // The write counts as done only if updating the file leaves no error either.
            error = file->GetError();
        }
        if (error == 0)
            return true;
        file->SetError(0);
    }
    uint8_t message[256];
    CopyCStrToPStr255(KeptInDialog("The dialog's texts", file).c_str(), message);
    ShowEditorAlert(message);
    return false;
}

void EditPrim36Dialog::OnDefaults() {
    SetByte(kMessageByte, 1);
    SetByte(kMessageByte + 1, 0);
    SetByte(kMessageByte + 2, 0);
    Retarget();
}
