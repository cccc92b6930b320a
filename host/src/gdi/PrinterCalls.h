// What the GDI entry points ask of printer contexts: their device capabilities, the record of their
// drawing calls, their release with the context.
#pragma once

#include <functional>
#include <string>

#include "host/Gdi.h"

namespace host::detail {

// True when `dc` is a printer context; `value` is then its answer (0 for an index it does not know).
bool PrinterDeviceCaps(HDC dc, int index, int* value);
// Adds the described call to the page being drawn when `dc` is a printer context keeping its calls;
// the description is made only then.
void RecordPrinterCall(HDC dc, const std::function<std::string()>& describe);
// Called by DeleteDC before it frees the context: drops the printer state and its page bitmap.
void ReleasePrinter(HDC dc);

}  // namespace host::detail
