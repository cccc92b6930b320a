// A view's standard printing: Print (the print dialog first), Print Direct (the printer as last
// chosen, no dialog) and Print Preview. The view draws its pages through OnDraw on the printer's
// context, scaled to the page's width (ViewPageLayout), as many pages as its lines need.
#pragma once

#include <cstdint>

#include "host/Gdi.h"

class CView;
class ViewPageLayout;

// Draws page `page` of the layout on a started page of `dc`.
void DrawViewPage(CView* view, HDC dc, const ViewPageLayout& layout, int32_t page);

// True when the page was printed (false when the user cancelled or the printer failed).
bool PrintView(CView* view, bool direct);
// Runs the view's Print, Print Direct or Print Preview command; false for any other command.
bool RunViewPrintCommand(CView* view, uint32_t id);
