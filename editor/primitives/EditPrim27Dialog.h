// Goto Relative (27): where to stand by the stack object (byte 2, list 130), which way to face (byte
// 3, list 131), both signed and shown two entries on (a byte of 0 is the third entry), and whether the
// walk may be interrupted (byte 6, list 172). OK stores the three; Defaults: 0, 0 and interruptible, at
// once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim27Dialog : public EditPrimDialog {
public:
    explicit EditPrim27Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;

private:
    void Refresh();
};
