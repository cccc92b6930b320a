// Printing. No printer is attached to this machine: a printer context draws every page into a 1-bit
// memory bitmap of a Letter page less quarter-inch margins (8 x 10.5 inches at the chosen dots per inch,
// 300 unless chosen otherwise), and EndPage writes that page as a numbered PNG file beside the chosen
// output name ("print.png" gives "print-1.png", "print-2.png", ...; each document numbers from 1 and
// writes over an earlier document's files of the same name). The same code runs under both back ends.
#pragma once

#include <string>
#include <vector>

#include "host/Gdi.h"

// GetDeviceCaps indexes a printer context answers besides LOGPIXELSY: the printable area in dots and
// the horizontal resolution.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;

// The fields the game fills; lpszOutput names the output file instead of the chosen one when given.
struct DOCINFOA {
    int cbSize;
    const char* lpszDocName;
    const char* lpszOutput;
    const char* lpszDatatype;
    DWORD fwType;
};

// Greater than 0 on success (StartDocA: the job number); 0 or less on failure: a context that is no
// printer context, a page started outside a document or twice, a page that cannot be written.
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
// Ends the document without writing its unfinished page.
int AbortDoc(HDC dc);

// The print dialog: with PD_PRINTSETUP the setup dialog (same choices), with PD_RETURNDEFAULT no
// dialog at all; with PD_RETURNDC a printer context for the choices in hDC (DeleteDC releases it). The
// choices are kept for the next dialogs. FALSE when the user cancelled.
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;

struct PRINTDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    DWORD Flags;
};

BOOL PrintDlgA(PRINTDLGA* dialog);

namespace host {

struct PrinterSettings {
    std::string output = "print.png";  // a game path; empty: pages are drawn but no file is written
    int dotsPerInch = 300;
    bool recordCalls = false;  // keep the drawing calls of every page (for tests)
};

// The choices the print dialog starts from and keeps.
PrinterSettings CurrentPrinterSettings();
void SetPrinterSettings(const PrinterSettings& settings);

// A Letter page less quarter-inch margins, in dots.
int PrinterPageWidth(int dotsPerInch);
int PrinterPageHeight(int dotsPerInch);
// Resolutions the dialog offers: 75 to 1200 dots per inch.
constexpr int kPrinterMinDotsPerInch = 75;
constexpr int kPrinterMaxDotsPerInch = 1200;

// A printer context for the settings (the resolution limited to the range above); DeleteDC releases it.
// It is a memory context whose selected bitmap is the page: GetPixel and BitBlt read the page being
// drawn, or the last one ended, until the next StartPage clears it to white.
HDC CreatePrinterDC(const PrinterSettings& settings);

// The dialog that asks for the choices. The editor installs one drawn in its own windows; without one
// the dialog accepts the current choices as they stand. True when the user accepted.
using PrintDialogRunner = bool (*)(PrinterSettings* settings, bool setup);
void SetPrintDialogRunner(PrintDialogRunner runner);
PrintDialogRunner CurrentPrintDialogRunner();

// What a printer context did: its documents, their pages, the files written and, with recordCalls,
// each page's drawing calls as text ("FrameRect l t r b", "LineTo x0 y0 x1 y1", "DrawText l t r b
// text", "TextOut x y text").
struct PrintedPage {
    std::string file;  // empty when none was written
    std::vector<std::string> calls;
};
struct PrintedDocument {
    std::string name;
    std::vector<PrintedPage> pages;
    bool ended = false;
};
// Null for a context that is no printer context.
const std::vector<PrintedDocument>* PrinterRecord(HDC dc);

// The page's 1-bit rows, top-down, the leftmost dot in the high bit, 0 black and 1 white, `pitch` bytes
// apart; null for a context that is no printer context.
const uint8_t* PrinterPageBits(HDC dc, int* pitch);

// The path of page `page` (from 1) of output `output`: "-<page>" before the extension.
std::string PrinterPageFile(const std::string& output, int page);

}  // namespace host
