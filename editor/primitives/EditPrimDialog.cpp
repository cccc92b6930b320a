/*
 * Runs the steps the primitive dialogs share and leaves the operands themselves to virtual
 * methods. Opening calls ShowOperands, a list choice calls OnListChosen, Defaults calls
 * OnDefaults, and OK passes the editable test and OutOfRange before it reaches CDialog. The
 * helpers below read and write the caller's block through mArgs.operands, so a write is seen at
 * once by whoever holds that block.
 */
#include "editor/primitives/EditPrimDialog.h"

#include "editor/base/WindowKinds.h"
#include "editor/primitives/FillComboFromStringSet.h"
#include "editor/primitives/OperandNumber.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/cIJXWin.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "resfile/base/PString.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/object/XObjLang.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"

EditPrimDialog::EditPrimDialog(const EditPrimArgs& args, uint32_t templateId) : CDialog(templateId), mArgs(args) {
    SetKind(kKindEditPrimitive);
}

// The closing broadcast is answered here with 1; other codes go on to FriendlyWindow.
int16_t EditPrimDialog::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdCloseEditorWindows) {
        OnCancel();
        return 1;
    }
    return FriendlyWindow::DoCommand(code, argument);
}

bool EditPrimDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowOperands();
    // This comes after ShowOperands, so a derived dialog cannot leave OK enabled on a read-only
    // tree while filling its controls.
    EnableControl(kControlOk, mArgs.editable);
    return true;
}

bool EditPrimDialog::OnCommand(uint32_t id) {
    if (id == kControlOk && !mArgs.editable) {
        // OK is refused with a word: the tree's file cannot be written, which the alert says as the
        // tree editors' do; the dialog then ends as Cancel does, with the node unchanged.
        uint8_t message[256];
        CopyCStrToPStr255("File is not writable.", message);
        ShowAlert(message);
        OnCancel();
        return true;
    }
    // Only an editable tree gets this far, so a read-only one never raises a range alert.
    if (id == kControlOk) {
        // A value the machine would refuse is refused here, where it can be mended: the dialog stays.
        if (const std::string problem = OutOfRange(); !problem.empty()) {
            uint8_t message[256];
            CopyCStrToPStr255(problem.c_str(), message);
            ShowAlert(message);
            return true;
        }
    }
    if (id == kControlPrimDefaults || id == kControlPrimDefaultsAlt) {
        OnDefaults();
        return true;
    }
    return CDialog::OnCommand(id);
}

std::string EditPrimDialog::RangeText(const std::string& what, int32_t value, int32_t count) {
    // A count of 0 or less means there is no range to check, and any value passes. With count 16
    // the values 0 to 15 pass, while 16 or -1 gives "from 0 to 15".
    if (count <= 0 || (value >= 0 && value < count))
        return {};
    return "The " + what + " must be from 0 to " + std::to_string(count - 1) + ".";
}

void EditPrimDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (code == kJXNotifyComboChoice)
        OnListChosen(id);
}

iResFile* EditPrimDialog::PrivateFile() const {
    return mArgs.behavior != nullptr ? mArgs.behavior->GetPrivateFile() : nullptr;
}

int16_t EditPrimDialog::Word(int32_t offset) const {
    // The offset counts bytes and the block is an array of words, so offset 6 is element 3.
    return mArgs.operands[offset / 2];
}

void EditPrimDialog::SetWord(int32_t offset, int16_t value) {
    mArgs.operands[offset / 2] = value;
}

uint8_t EditPrimDialog::Byte(int32_t index) const {
    // The cast to unsigned before the shift keeps a negative word's sign out of the result. If
    // word 2 is 0x1234, byte 4 is 0x34 and byte 5 is 0x12.
    return static_cast<uint8_t>(static_cast<uint16_t>(mArgs.operands[index / 2]) >> (8 * (index % 2)));
}

void EditPrimDialog::SetByte(int32_t index, uint8_t value) {
    const int32_t shift = 8 * (index % 2);
    const auto word = static_cast<uint16_t>(mArgs.operands[index / 2]);
    // Clears the one byte and puts the new one in, keeping its neighbour: 0x1234 with 0xAB set at
    // an odd index becomes 0xAB34.
    mArgs.operands[index / 2] =
        static_cast<int16_t>(static_cast<uint16_t>((word & ~(0xFFu << shift)) | (uint32_t{value} << shift)));
}

void EditPrimDialog::FillGlobalList(uint32_t controlId, int16_t listId) {
    FillComboFromStringSet(this, controlId, mArgs.globalFile, listId, 0);
}

void EditPrimDialog::FillPrivateList(uint32_t controlId, int16_t listId) {
    FillComboFromStringSet(this, controlId, PrivateFile(), listId, 0);
}

void EditPrimDialog::FillOwnerList(uint32_t controlId) {
    FillGlobalList(controlId, XObjLang::kSourceOwnersSet);
}

// The dialogs this is modelled on stored -1 for a list without a choice, so pressing OK on a node whose
// value lay past its list's end wrote -1 over it; the value is kept instead.
void EditPrimDialog::StoreListWord(uint32_t controlId, int32_t offset, int32_t add) {
    const int32_t position = GetSelectedItem(controlId);
    // The test is on the position before `add`, so with add -1 the first entry still stores -1 as
    // a real value.
    if (position >= 0)
        SetWord(offset, static_cast<int16_t>(position + add));
}

void EditPrimDialog::StoreListByte(uint32_t controlId, int32_t index, int32_t add) {
    const int32_t position = GetSelectedItem(controlId);
    if (position >= 0)
        SetByte(index, static_cast<uint8_t>(position + add));
}

int32_t EditPrimDialog::ReadNumber(uint32_t controlId) const {
    return ReadOperandNumber(GetDlgItemText(controlId));
}

void EditPrimDialog::ShowNumber(uint32_t controlId, int32_t value) {
    SetDlgItemText(controlId, std::to_string(value));
}

void EditPrimDialog::ShowControl(uint32_t controlId, bool shown) {
    // An id that the template lacks is passed over, so shared code may name a control that only
    // some dialogs have.
    if (cIJXWin* control = GetDlgItem(controlId)) {
        if (shown)
            control->Show();
        else
            control->Hide();
        control->InvalidateWithAncestors();
    }
}

void EditPrimDialog::EnableControl(uint32_t controlId, bool enabled) {
    if (cIJXWin* control = GetDlgItem(controlId)) {
        control->SetFlag(kJXWinEnabled, enabled);
        control->InvalidateWithAncestors();
    }
}
