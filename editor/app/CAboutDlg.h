// Help > About Orvex: the editor's name, version and credits (dialog 100), run modally.
#pragma once

#include "editor/base/CDialog.h"
#include "editor/resources/DialogIds.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(kDialogAbout) {}
};
