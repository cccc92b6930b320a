// Show Dialog (36): word 0 is a string list of the object's own file, bytes 2, 3 and 4 the 1-based
// indexes of the message and of the yes and no buttons' texts in it (0 none), byte 5 the kind of
// dialog (list 217, described by the same position + 1 of list 218). A default node opens list 301 with
// the message at index 1 and no buttons. One of the three indexes is edited at a time: the index list
// offers "None", the list's strings by number and "New" (only on a writable file); leaving an index
// stores its choice and the text typed (replacing its string, or appended as a new last string). OK
// writes the list back as "Dialog prim string set" only when a text changed.
#pragma once

#include <string>

#include "editor/primitives/EditPrimDialog.h"
#include "resfile/base/StringSet.h"

class EditPrim36Dialog : public EditPrimDialog {
public:
    explicit EditPrim36Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;

private:
    void ShowTypeText();
    void FillIndexList();
    void ShowString();
    void Commit();
    void Retarget();
    // Writes the list into the object's file; false (said, and the dialog kept open) when that fails.
    bool WriteStrings();

    StringSet mStrings;
    int32_t mEditing = -1;  // the byte of the index being edited, or -1
    bool mModified = false;
};
