#include "editor/printing/PrintDialog.h"

#include <cstdlib>

#include "editor/resources/DialogIds.h"
#include "host/MessageBox.h"

PrintDialog::PrintDialog(bool setup) : CDialog(setup ? kDialogPrintSetup : kDialogPrint) {}

void PrintDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kControlPrintOutput, output);
    DDX_Text(dx, kControlPrintResolution, resolution);
}

bool PrintDialog::Run(host::PrinterSettings* settings, bool setup) {
    PrintDialog dialog(setup);
    dialog.output = settings->output;
    dialog.resolution = std::to_string(settings->dotsPerInch);
    if (dialog.DoModal() != IDOK)
        return false;
    settings->output = dialog.output;
    // Read as a decimal number (no digits give 0); the printer keeps it within its range.
    settings->dotsPerInch = std::atoi(dialog.resolution.c_str());
    return true;
}

void PrintDialog::Install() {
    host::SetPrintDialogRunner(&PrintDialog::Run);
}

void PrintDialog::Uninstall() {
    host::SetPrintDialogRunner(nullptr);
}
