// For a test that changes the printer's choices or answers the print dialog itself: the dialog keeps
// what it accepts for the next one, so the scope gives back the choices and the dialog that were there
// before it, however the test ends.
#pragma once

#include "host/Printer.h"

class ScopedPrinterChoices {
public:
    ScopedPrinterChoices() : runner_(host::CurrentPrintDialogRunner()), before_(host::CurrentPrinterSettings()) {}
    // Answers the print dialog with `runner` while the scope lasts.
    explicit ScopedPrinterChoices(host::PrintDialogRunner runner) : ScopedPrinterChoices() {
        host::SetPrintDialogRunner(runner);
    }
    ~ScopedPrinterChoices() {
        host::SetPrintDialogRunner(runner_);
        host::SetPrinterSettings(before_);
    }

    ScopedPrinterChoices(const ScopedPrinterChoices&) = delete;
    ScopedPrinterChoices& operator=(const ScopedPrinterChoices&) = delete;

    // The choices as they were when the scope began.
    const host::PrinterSettings& Before() const { return before_; }

private:
    host::PrintDialogRunner runner_;
    host::PrinterSettings before_;
};
