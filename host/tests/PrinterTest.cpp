// Printer contexts: Letter pages less margins at the chosen resolution, the document and page states,
// pages drawn white and written as numbered 1-bit PNG files, the print dialog's choices kept.
#include <gtest/gtest.h>

#include "host/Printer.h"
#include "host/testing/PngHeader.h"
#include "host/testing/ScopedPrinterChoices.h"
#include "host/testing/TempFolder.h"

namespace {

TEST(PrinterTest, PagesAreLetterLessQuarterInchMarginsAtTheChosenResolution) {
    struct Case {
        int dotsPerInch;
        int width, height, resolution;
    };
    // Letter is 8.5 by 11 inches, so quarter-inch margins leave 8 by 10.5. At 75 dots per inch the
    // height of 787.5 is cut to 787, and a request for 5000 is held to 1200, giving 9600 by 12600.
    const Case cases[] = {
        {300, 2400, 3150, 300}, {600, 4800, 6300, 600}, {75, 600, 787, 75}, {5000, 9600, 12600, 1200}};
    for (const Case& c : cases) {
        host::PrinterSettings settings;
        settings.dotsPerInch = c.dotsPerInch;
        HDC dc = host::CreatePrinterDC(settings);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width) << c.dotsPerInch;
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height) << c.dotsPerInch;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.resolution) << c.dotsPerInch;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.resolution) << c.dotsPerInch;
        EXPECT_TRUE(DeleteDC(dc));
    }
    // Other contexts are no printers.
    HDC memory = CreateCompatibleDC(nullptr);
    // A memory context reports the usual 96 dots per inch and no page size, and it can start no
    // document.
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(memory, HORZRES), 0);
    EXPECT_EQ(StartDocA(memory, nullptr), 0);
    EXPECT_EQ(host::PrinterRecord(memory), nullptr);
    DeleteDC(memory);
}

TEST(PrinterTest, EndedPagesBecomeNumberedOneBitPngFilesDrawnOnWhite) {
    TempFolder folder;
    host::PrinterSettings settings;
    settings.dotsPerInch = 75;
    // The page number goes in before the extension: out.png becomes out-1.png and out-2.png.
    settings.output = folder.File("out.png");
    settings.recordCalls = true;
    HDC dc = host::CreatePrinterDC(settings);
    // The printing calls answer above zero on success and zero or less on failure, so the checks
    // test the sign and not an exact value.
    EXPECT_LE(StartPage(dc), 0) << "a page outside a document";
    DOCINFOA info{20, "Doc", nullptr, nullptr, 0};
    EXPECT_GT(StartDocA(dc, &info), 0);
    EXPECT_LE(StartDocA(dc, &info), 0) << "a document inside a document";
    for (int page = 0; page < 2; ++page) {
        EXPECT_GT(StartPage(dc), 0);
        EXPECT_LE(StartPage(dc), 0) << "a page inside a page";
        // On the second round this also proves that the new page starts white, since the first
        // page left this pixel black.
        EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 255, 255));
        const RECT box{10, 10, 20, 20};
        // FrameRect draws a border one pixel wide, and (10, 10) is its corner.
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
        EXPECT_GT(EndPage(dc), 0);
    }
    EXPECT_GT(EndDoc(dc), 0);
    // The record is looked up through the context, so it is read before DeleteDC.
    const std::vector<host::PrintedDocument>& record = *host::PrinterRecord(dc);
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].name, "Doc");
    EXPECT_TRUE(record[0].ended);
    ASSERT_EQ(record[0].pages.size(), 2u);
    // A single entry shows that GetPixel is not recorded and that the first page's calls do not
    // carry over.
    EXPECT_EQ(record[0].pages[1].calls, (std::vector<std::string>{"FrameRect 10 10 20 20"}));
    EXPECT_EQ(record[0].pages[1].file, folder.File("out-2.png"));
    EXPECT_EQ(ReadPngHeader(folder.File("out-1.png")), (PngHeaderFields{600, 787, 1}));
    EXPECT_EQ(ReadPngHeader(folder.File("out-2.png")), (PngHeaderFields{600, 787, 1}));
    DeleteDC(dc);
}

TEST(PrinterTest, APageThatCannotBeWrittenFailsItsEndPage) {
    TempFolder folder;
    host::PrinterSettings settings;
    settings.dotsPerInch = 75;
    // The folder "missing" is never made, so the page's file cannot be created.
    settings.output = folder.File("missing/out.png");
    HDC dc = host::CreatePrinterDC(settings);
    DOCINFOA info{20, "Doc", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    // Starting the document and the page still succeeds; the failure shows only when the page
    // ends. The page stays in the record with an empty file name.
    EXPECT_LE(EndPage(dc), 0);
    EXPECT_EQ(host::PrinterRecord(dc)->at(0).pages.at(0).file, "");
    DeleteDC(dc);
}

TEST(PrinterTest, ThePrintDialogKeepsTheChoicesAcceptedAndGivesAPrinterForThem) {
    // Static, so that the lambda below can use them without a capture.
    static bool accept = true;
    static bool sawSetup = false;
    const ScopedPrinterChoices choices([](host::PrinterSettings* settings, bool setup) {
        sawSetup = setup;
        // The choice is changed even when the dialog is then refused, so the first call proves
        // that a refused change is dropped.
        settings->dotsPerInch = 150;
        return accept;
    });
    const host::PrinterSettings& before = choices.Before();
    PRINTDLGA dialog{sizeof(PRINTDLGA), nullptr, nullptr, PD_RETURNDC};
    accept = false;
    EXPECT_FALSE(PrintDlgA(&dialog));
    EXPECT_EQ(host::CurrentPrinterSettings().dotsPerInch, before.dotsPerInch);
    accept = true;
    ASSERT_TRUE(PrintDlgA(&dialog));
    EXPECT_FALSE(sawSetup);
    // 150 dots per inch times 8 inches of printable width gives 1200.
    EXPECT_EQ(GetDeviceCaps(dialog.hDC, HORZRES), 1200);
    EXPECT_EQ(host::CurrentPrinterSettings().dotsPerInch, 150);
    // The context handed back belongs to the caller, who has to delete it.
    DeleteDC(dialog.hDC);
    // PD_RETURNDC is gone from the flags, so no context is made. The field still holds the deleted
    // one, and the null check below shows that the call cleared it.
    dialog.Flags = PD_PRINTSETUP;
    EXPECT_TRUE(PrintDlgA(&dialog));
    EXPECT_TRUE(sawSetup);
    EXPECT_EQ(dialog.hDC, nullptr);
}

}  // namespace
