// What the GDI entry points ask of printer contexts: their device capabilities, the record of their
// drawing calls, their release with the context.
#pragma once

#include <string>

#include "host/Gdi.h"

namespace host::detail {

// True when `dc` is a printer context; `value` is then its answer (0 for an index it does not know).
bool PrinterDeviceCaps(HDC dc, int index, int* value);
// Whether `dc` is a printer context keeping the calls of the page it is drawing (quick when no printer
// context exists, as while the game draws).
bool PrinterKeepsCalls(HDC dc);
void AddPrinterCall(HDC dc, std::string call);
// Adds the described call to the page being drawn when `dc` keeps its calls; the description is made
// only then.
template <typename Describe>
void RecordPrinterCall(HDC dc, Describe describe) {
    if (PrinterKeepsCalls(dc))
        AddPrinterCall(dc, describe());
}
// Called by DeleteDC before it frees the context: drops the printer state and its page bitmap.
void ReleasePrinter(HDC dc);

}  // namespace host::detail
