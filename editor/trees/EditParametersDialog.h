// The arguments of a node that calls another tree: its four operand words, edited as numbers. Run
// modally; OK stores each number cut to 16 bits, anything else leaves the block to the caller.
#pragma once

#include <cstdint>
#include <string>

#include "editor/base/CDialog.h"
#include "editor/base/FriendlyWindow.h"

class Behavior;
class iResFile;

class EditParametersDialog : public CDialog, public FriendlyWindow {
public:
    EditParametersDialog(iResFile* globalFile, Behavior* behavior, int16_t operands[4], bool wasDefault, bool editable);

    bool OnInitDialog() override;
    void OnOK() override;
    // The editor's close command ends the dialog as Cancel does.
    int16_t DoCommand(int16_t code, int32_t argument) override;

    // A typed number: blanks skipped, an optional sign, the digits up to the first other character (none
    // give 0), cut to 16 bits.
    static int16_t ReadWord(const std::string& text);

private:
    // The file, tree, default flag and editable flag are the primitive dialogs' common arguments; the
    // arguments' own dialog needs only the operands.
    int16_t* mOperands;
};
