// Show String (21): string word 2 (1-based) of the string list word 0 in the object's own file. The
// dialog lists "1" to the list's count and "New", shows the chosen string and edits it; OK puts the
// text back into the list (on "New" as a new last string), writes the list to the file, changed or not,
// and stores the index. A default node opens list 300 at string 1. Defaults does nothing.
#pragma once

#include "editor/primitives/EditPrimDialog.h"
#include "resfile/base/StringSet.h"

class EditPrim21Dialog : public EditPrimDialog {
public:
    explicit EditPrim21Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnListChosen(uint32_t id) override;

private:
    void ShowChosenString();

    StringSet mStrings;
};
