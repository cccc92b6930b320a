/*
 * Runs a modal dialog on a copy of the printer settings and writes them back only when the user
 * accepts. Install hands Run to the host as its print dialog runner, and Uninstall clears it
 * again. The resolution is held as text, so that what was typed can be quoted when it is not taken
 * as it stands.
 */
#include "editor/printing/PrintDialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor/resources/DialogIds.h"
#include "host/MessageBox.h"
#include "resfile/base/PString.h"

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
    // Read as a decimal number; the printer keeps it within its range, and the user hears of a change.
    const std::string& typed = dialog.resolution;
    char* end = nullptr;
    const long value = std::strtol(typed.c_str(), &end, 10);
    // The whole text must be a number: "300dpi" stops at the 'd' and an empty text converts
    // nothing, so neither counts.
    const bool number = end != typed.c_str() && *end == '\0';
    // Text that is no number enters the clamp as 0.
    const int taken = static_cast<int>(
        std::clamp<long>(number ? value : 0, host::kPrinterMinDotsPerInch, host::kPrinterMaxDotsPerInch));
    const std::string range = "Dots per inch are " + std::to_string(host::kPrinterMinDotsPerInch) + " to " +
                              std::to_string(host::kPrinterMaxDotsPerInch) + ": ";
    // At most the first 40 characters typed are quoted in either message.
    if (!number)
        ShowAlertCStr(
            (range + "\"" + typed.substr(0, 40) + "\" is not a number; " + std::to_string(taken) + " is taken.")
                .c_str());
    else if (value != taken)
        ShowAlertCStr((range + typed.substr(0, 40) + " is taken as " + std::to_string(taken) + ".").c_str());
    settings->dotsPerInch = taken;
    return true;
}

void PrintDialog::Install() {
    host::SetPrintDialogRunner(&PrintDialog::Run);
}

void PrintDialog::Uninstall() {
    host::SetPrintDialogRunner(nullptr);
}
