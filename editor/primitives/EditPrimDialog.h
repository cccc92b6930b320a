// The common part of the primitive dialogs: each edits one node's 8-byte operand block in place, as
// lists, line inputs and check boxes, and offers a Defaults button with the primitive's usual operands.
// OK is enabled only on an editable tree. While open it hears the editor's broadcasts; the editor's
// closing (kCmdCloseEditorWindows) cancels it as Cancel does. The caller keeps the block before it runs
// the dialog and puts it back unless the dialog ended with IDOK.
#pragma once

#include <cstdint>
#include <string>

#include "editor/base/CDialog.h"
#include "editor/base/FriendlyWindow.h"
#include "editor/primitives/EditPrimArgs.h"

class EditPrimDialog : public CDialog, public FriendlyWindow {
public:
    EditPrimDialog(const EditPrimArgs& args, uint32_t templateId);

    int16_t DoCommand(int16_t code, int32_t argument) override;

    bool OnInitDialog() override;
    // OK is refused while it is disabled (Enter presses it too): an alert says the file is not
    // writable and the dialog ends as Cancel does. Either Defaults button runs OnDefaults.
    bool OnCommand(uint32_t id) override;
    // A list's choice goes to OnListChosen.
    void OnControlNotify(uint32_t id, uint32_t code) override;

    int16_t GetOpcode() const { return mArgs.opcode; }
    bool WasDefault() const { return mArgs.wasDefault; }
    // The operands the Defaults button writes, put into the block without the dialog being shown: a node
    // made from the catalogue starts with them, so that it runs as its dialog shows it.
    void WriteDefaults() { OnDefaults(); }
    bool IsEditable() const { return mArgs.editable; }

protected:
    // Puts the operand block into the controls (after the common lists and the OK button are set up).
    virtual void ShowOperands() {}
    virtual void OnDefaults() {}
    // The user chose an item of the drop-down list `id`.
    virtual void OnListChosen(uint32_t id) {}
    // What is out of its range among the values the controls hold, as the alert says it ("The motive
    // number must be from 0 to 15."); empty when all are within. OK is refused while it is not empty.
    virtual std::string OutOfRange() const { return {}; }
    // The text of an index out of 0 to count - 1; empty when it is within.
    static std::string RangeText(const std::string& what, int32_t value, int32_t count);

    iResFile* GlobalFile() const { return mArgs.globalFile; }
    Behavior* GetBehavior() const { return mArgs.behavior; }
    iResFile* PrivateFile() const;

    // The operand block: word at byte offset 0, 2, 4 or 6; bytes 0 to 7 (byte 2k is word k's low byte).
    int16_t Word(int32_t offset) const;
    void SetWord(int32_t offset, int16_t value);
    uint8_t Byte(int32_t index) const;
    void SetByte(int32_t index, uint8_t value);

    // A list of the global file (or of the object's own file) into a dialog list, nothing chosen yet.
    void FillGlobalList(uint32_t controlId, int16_t listId);
    void FillPrivateList(uint32_t controlId, int16_t listId);
    // The owner list (the names of the operand sources).
    void FillOwnerList(uint32_t controlId);

    // The chosen position of a list stored as a word or byte; a list with nothing chosen (or empty)
    // keeps the stored value, so an OK that touched nothing changes nothing. `offset` is added to the
    // position (-1, +1, +2 for lists that do not start at 0).
    void StoreListWord(uint32_t controlId, int32_t offset, int32_t add = 0);
    void StoreListByte(uint32_t controlId, int32_t index, int32_t add = 0);

    // A line input's text read as a number, and a number shown with "%d".
    int32_t ReadNumber(uint32_t controlId) const;
    void ShowNumber(uint32_t controlId, int32_t value);

    // Shows or hides, enables or disables a control.
    void ShowControl(uint32_t controlId, bool shown);
    void EnableControl(uint32_t controlId, bool enabled);

private:
    EditPrimArgs mArgs;
};
