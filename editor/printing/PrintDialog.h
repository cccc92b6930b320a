// The print dialog and the print setup dialog, drawn in the editor's windows: the output file the PNG
// pages are named after and the resolution. The editor installs it as the host's print dialog while
// it runs, so that PrintDlgA shows it.
#pragma once

#include <string>

#include "editor/base/CDialog.h"
#include "host/Printer.h"

class PrintDialog : public CDialog {
public:
    explicit PrintDialog(bool setup);
    void DoDataExchange(CDataExchange* dx) override;

    std::string output;
    std::string resolution;

    // Shows the dialog over the settings; true (and the settings changed) when the user accepted.
    static bool Run(host::PrinterSettings* settings, bool setup);
    static void Install();
    static void Uninstall();
};
