// Printer contexts: memory contexts over a 1-bit page bitmap, with a document and page state, whose
// ended pages become PNG files (there is no printer to send them to).
#include "host/Printer.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "host/Files.h"
#include "host/src/gdi/PrinterCalls.h"

namespace host::detail {
namespace {

// Letter less a quarter inch on every side: 8 x 10.5 inches, in hundredths.
constexpr int kPageHundredthsWide = 800;
constexpr int kPageHundredthsHigh = 1050;

// The state of one context. A page is open only inside an open document, and the last entry of
// `record` is then that document. `bits` points into the pixels of `page`, so it dies with that
// bitmap.
struct Printer {
    PrinterSettings settings;
    int width = 0;
    int height = 0;
    HBITMAP page = nullptr;
    HGDIOBJ replaced = nullptr;
    uint8_t* bits = nullptr;
    bool inDocument = false;
    bool inPage = false;
    std::string output;  // of the open document
    std::vector<PrintedDocument> record;
};

// The mutex guards the map, the current settings and the runner, but not the contents of a
// Printer, which are read and changed after Find has let go of the lock.
struct PrinterRegistry {
    std::mutex mutex;
    std::unordered_map<HDC, std::unique_ptr<Printer>> printers;
    PrinterSettings current;
    PrintDialogRunner runner = nullptr;
};

PrinterRegistry& Printers() {
    static auto* registry = new PrinterRegistry();
    return *registry;
}

// Drawing calls look here only while a printer context exists.
std::atomic<int> gPrinterCount{0};

// The pointer stays good until ReleasePrinter is called for this context, since the map owns each
// Printer through a unique_ptr and growing the map does not move it. A context must therefore not
// be released while another call is using it.
Printer* Find(HDC dc) {
    PrinterRegistry& r = Printers();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.printers.find(dc);
    return found != r.printers.end() ? found->second.get() : nullptr;
}

// Rows of a device-independent bitmap are padded to 32 bits: 2400 pixels take 300 bytes, 2401 take
// 304.
int RowBytes(int width) {
    return (width + 31) / 32 * 4;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The page as a 1-bit grey PNG: index 0 of the page's table is black, as grey 0 is.
bool WritePage(const Printer& printer, const std::string& gamePath) {
    const std::string path = ResolvePath(gamePath.c_str());
    // The owner closes the file on each return below, the one reached through longjmp included,
    // because it was constructed before setjmp.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    ForgetDirectoryListings();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp; nothing with a destructor is created after this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(printer.width), static_cast<png_uint_32>(printer.height), 1,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng reads just the bytes the width needs from each row, so the padding at a row's end
    // does not reach the file.
    const int pitch = RowBytes(printer.width);
    for (int y = 0; y < printer.height; ++y)
        png_write_row(png, printer.bits + static_cast<size_t>(y) * static_cast<size_t>(pitch));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Bytes may still wait in the stream's buffer. Flushing here lets a full disk count as a
    // failure, which the closer would ignore.
    return std::fflush(file.get()) == 0;
}

}  // namespace

bool PrinterDeviceCaps(HDC dc, int index, int* value) {
    // Relaxed order is enough, as the count only decides whether to look; the map itself is read
    // under the mutex.
    if (gPrinterCount.load(std::memory_order_relaxed) == 0)
        return false;
    const Printer* printer = Find(dc);
    if (printer == nullptr)
        return false;
    switch (index) {
        case HORZRES:
            *value = printer->width;
            return true;
        case VERTRES:
            *value = printer->height;
            return true;
        case LOGPIXELSX:
        case LOGPIXELSY:
            *value = printer->settings.dotsPerInch;
            return true;
        default:
            *value = 0;
            return true;
    }
}

bool PrinterKeepsCalls(HDC dc) {
    if (gPrinterCount.load(std::memory_order_relaxed) == 0)
        return false;
    const Printer* printer = Find(dc);
    return printer != nullptr && printer->settings.recordCalls && printer->inPage;
}

void AddPrinterCall(HDC dc, std::string call) {
    Printer* printer = Find(dc);
    // An open page means that StartDocA and StartPage have each added their entry, so both calls
    // to back() have something to return.
    if (printer != nullptr && printer->inPage)
        printer->record.back().pages.back().calls.push_back(std::move(call));
}

void ReleasePrinter(HDC dc) {
    if (gPrinterCount.load() == 0)
        return;
    // The state is taken out of the map under the lock, but the GDI calls below run after it is
    // released: one that came back to Find would otherwise lock a non-recursive mutex twice.
    std::unique_ptr<Printer> printer;
    {
        PrinterRegistry& r = Printers();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto found = r.printers.find(dc);
        if (found == r.printers.end())
            return;
        printer = std::move(found->second);
        r.printers.erase(found);
    }
    gPrinterCount--;
    // GDI does not delete a bitmap that is still selected into a context, so the earlier one goes
    // back first.
    SelectObject(dc, printer->replaced);
    DeleteObject(printer->page);
}

}  // namespace host::detail

using host::detail::Find;
using host::detail::Printer;
using host::detail::Printers;

namespace host {

// Multiplying before dividing keeps the precision: 300 dots per inch give 240000 / 100 = 2400
// pixels. The height works alike, and a fraction is dropped: 75 gives 787, not 787.5.
int PrinterPageWidth(int dotsPerInch) {
    return dotsPerInch * detail::kPageHundredthsWide / 100;
}

int PrinterPageHeight(int dotsPerInch) {
    return dotsPerInch * detail::kPageHundredthsHigh / 100;
}

PrinterSettings CurrentPrinterSettings() {
    detail::PrinterRegistry& r = Printers();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.current;
}

void SetPrinterSettings(const PrinterSettings& settings) {
    detail::PrinterRegistry& r = Printers();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.current = settings;
}

void SetPrintDialogRunner(PrintDialogRunner runner) {
    detail::PrinterRegistry& r = Printers();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.runner = runner;
}

PrintDialogRunner CurrentPrintDialogRunner() {
    detail::PrinterRegistry& r = Printers();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.runner;
}

HDC CreatePrinterDC(const PrinterSettings& settings) {
    auto printer = std::make_unique<Printer>();
    printer->settings = settings;
    // The clamped value is stored, so the page size and the resolution reported by
    // PrinterDeviceCaps agree.
    printer->settings.dotsPerInch = std::clamp(settings.dotsPerInch, kPrinterMinDotsPerInch, kPrinterMaxDotsPerInch);
    printer->width = PrinterPageWidth(printer->settings.dotsPerInch);
    printer->height = PrinterPageHeight(printer->settings.dotsPerInch);
    // BITMAPINFO has room for one colour, but a 1-bit bitmap needs two right behind the header.
    // Zero initialisation leaves colour 0 black; colour 1 is set to white below.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = printer->width;
    info.header.biHeight = -printer->height;  // top-down, as the PNG rows run
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 2;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    printer->page = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc == nullptr || printer->page == nullptr) {
        DeleteObject(printer->page);
        DeleteDC(dc);
        return nullptr;
    }
    printer->bits = static_cast<uint8_t*>(bits);
    printer->replaced = SelectObject(dc, printer->page);
    SetBkMode(dc, TRANSPARENT);
    {
        detail::PrinterRegistry& r = Printers();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.printers.emplace(dc, std::move(printer));
    }
    detail::gPrinterCount++;
    return dc;
}

// The list belongs to the context and goes when it is released. StartDocA may move its elements,
// so a pointer to one document should not be kept across that call.
const std::vector<PrintedDocument>* PrinterRecord(HDC dc) {
    const Printer* printer = Find(dc);
    return printer != nullptr ? &printer->record : nullptr;
}

const uint8_t* PrinterPageBits(HDC dc, int* pitch) {
    const Printer* printer = Find(dc);
    if (printer == nullptr)
        return nullptr;
    *pitch = detail::RowBytes(printer->width);
    return printer->bits;
}

// The number goes before the extension: "out/job.png" and page 2 give "out/job-2.png". A dot
// counts only after the last separator, so "a.b/job" becomes "a.b/job-2".
std::string PrinterPageFile(const std::string& output, int page) {
    const size_t slash = output.find_last_of("\\/");
    const size_t dot = output.find_last_of('.');
    const size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : output.size();
    return output.substr(0, cut) + "-" + std::to_string(page) + output.substr(cut);
}

}  // namespace host

int StartDocA(HDC dc, const DOCINFOA* info) {
    Printer* printer = Find(dc);
    if (printer == nullptr || printer->inDocument)
        return 0;
    printer->inDocument = true;
    // An output named by the caller wins over the one in the settings. If the result is empty,
    // pages are recorded but EndPage writes no file.
    printer->output = info != nullptr && info->lpszOutput != nullptr ? info->lpszOutput : printer->settings.output;
    host::PrintedDocument document;
    document.name = info != nullptr && info->lpszDocName != nullptr ? info->lpszDocName : "";
    printer->record.push_back(std::move(document));
    // The job number is the count of documents so far, so it starts at 1 and cannot be mistaken
    // for the 0 of a failure.
    return static_cast<int>(printer->record.size());
}

int StartPage(HDC dc) {
    Printer* printer = Find(dc);
    if (printer == nullptr || !printer->inDocument || printer->inPage)
        return 0;
    printer->inPage = true;
    // All pages share one bitmap, so it is set to white (every bit 1) before each, or the ink of
    // the last page would show through.
    std::fill_n(printer->bits, static_cast<size_t>(host::detail::RowBytes(printer->width)) * printer->height, 0xFF);
    printer->record.back().pages.emplace_back();
    return 1;
}

int EndPage(HDC dc) {
    Printer* printer = Find(dc);
    if (printer == nullptr || !printer->inPage)
        return 0;
    // The page is closed before it is written, so after a failed write the document can go on with
    // another page.
    printer->inPage = false;
    if (printer->output.empty())
        return 1;
    host::PrintedDocument& document = printer->record.back();
    // StartPage has already added this page, so the list's size is its number, counted from 1.
    const std::string file = host::PrinterPageFile(printer->output, static_cast<int>(document.pages.size()));
    if (!host::detail::WritePage(*printer, file))
        return -1;
    document.pages.back().file = file;
    return 1;
}

int EndDoc(HDC dc) {
    Printer* printer = Find(dc);
    if (printer == nullptr || !printer->inDocument)
        return 0;
    // A page left open is ended first. If it cannot be written, the document closes too, but its
    // record is not marked as ended.
    if (printer->inPage && EndPage(dc) <= 0) {
        printer->inDocument = false;
        return -1;
    }
    printer->inDocument = false;
    printer->record.back().ended = true;
    return 1;
}

// The record keeps the document with `ended` not set, and files of pages already ended stay on
// disk.
int AbortDoc(HDC dc) {
    Printer* printer = Find(dc);
    if (printer == nullptr || !printer->inDocument)
        return 0;
    printer->inDocument = false;
    printer->inPage = false;
    return 1;
}

BOOL PrintDlgA(PRINTDLGA* dialog) {
    if (dialog == nullptr)
        return FALSE;
    host::PrinterSettings settings = host::CurrentPrinterSettings();
    // The runner is copied out and called without the lock, so it may itself use the settings
    // functions, which take the same mutex.
    host::PrintDialogRunner runner = nullptr;
    {
        host::detail::PrinterRegistry& r = Printers();
        std::lock_guard<std::mutex> lock(r.mutex);
        runner = r.runner;
    }
    // The dialog is skipped when only defaults are asked for or no runner is set. A refusal
    // returns before the settings are stored, so the current ones stay as they were.
    if ((dialog->Flags & PD_RETURNDEFAULT) == 0 && runner != nullptr &&
        !runner(&settings, (dialog->Flags & PD_PRINTSETUP) != 0))
        return FALSE;
    host::SetPrinterSettings(settings);
    dialog->hDC = (dialog->Flags & PD_RETURNDC) != 0 ? host::CreatePrinterDC(settings) : nullptr;
    return (dialog->Flags & PD_RETURNDC) == 0 || dialog->hDC != nullptr ? TRUE : FALSE;
}
