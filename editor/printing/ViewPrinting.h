// A view's standard printing: Print (the print dialog first), Print Direct (the printer as last
// chosen, no dialog) and Print Preview. The view draws its page through OnDraw on the printer's
// context; a view of this editor fits on one page.
#pragma once

#include <cstdint>

class CView;

// True when the page was printed (false when the user cancelled or the printer failed).
bool PrintView(CView* view, bool direct);
// Runs the view's Print, Print Direct or Print Preview command; false for any other command.
bool RunViewPrintCommand(CView* view, uint32_t id);
