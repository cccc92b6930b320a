// The frame's printing commands: Print asks in the print dialog and writes the view's page as a PNG
// file, Print Direct writes it with the last choices and no dialog, Print Setup keeps the choices,
// Cancel prints nothing, a page that cannot be written is named in an alert, and Print Preview shows
// the page drawn as the printer draws it.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/app/CMainFrame.h"
#include "editor/app/COrvexApp.h"
#include "editor/base/CView.h"
#include "editor/printing/PrintPreview.h"
#include "editor/printing/ViewPageLayout.h"
#include "editor/printing/ViewPrinting.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "host/Printer.h"
#include "host/testing/PngHeader.h"
#include "host/testing/ScopedPrinterChoices.h"
#include "host/testing/TempFolder.h"

namespace {

class ViewPrintingTest : public EditorDialogTest {
protected:
    void SetUp() override {
        EditorDialogTest::SetUp();
        frame = gEditorApp->GetMainFrame();
        ASSERT_NE(frame, nullptr);
    }

    const ScopedPrinterChoices choices;
    CMainFrame* frame = nullptr;
    TempFolder folder;
};

TEST_F(ViewPrintingTest, PrintAsksForTheFileAndResolutionAndWritesTheViewsPage) {
    const std::string output = folder.File("view.png");
    driver.Record({kControlPrintOutput, kControlPrintResolution});
    driver.Next({TypeInto(kControlPrintOutput, output), TypeInto(kControlPrintResolution, "150"), ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrint));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrint}));
    EXPECT_EQ(driver.ShownText(0, kControlPrintOutput), "print.png");
    EXPECT_EQ(driver.ShownText(0, kControlPrintResolution), "300");
    EXPECT_EQ(ReadPngHeader(folder.File("view-1.png")), (PngHeaderFields{1200, 1575, 1}));

    // Print Direct takes the choices kept, without a dialog.
    std::filesystem::remove(folder.File("view-1.png"));
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintDirect));
    EXPECT_EQ(driver.Started().size(), 1u);
    EXPECT_EQ(ReadPngHeader(folder.File("view-1.png")), (PngHeaderFields{1200, 1575, 1}));
}

TEST_F(ViewPrintingTest, SetupKeepsTheChoicesAndCancelPrintsNothing) {
    const std::string output = folder.File("setup.png");
    driver.Record({kControlPrintResolution});
    driver.Next({TypeInto(kControlPrintOutput, output), TypeInto(kControlPrintResolution, "75"), ClickOn(kControlOk)});
    driver.Next({ClickOn(kControlCancel)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintSetup));
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrint));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrintSetup, kDialogPrint}));
    EXPECT_EQ(driver.ShownText(1, kControlPrintResolution), "75");
    EXPECT_EQ(host::CurrentPrinterSettings().output, output);
    EXPECT_FALSE(std::filesystem::exists(folder.File("setup-1.png")));
}

TEST_F(ViewPrintingTest, APageThatCannotBeWrittenIsNamedInAnAlert) {
    host::PrinterSettings settings;
    settings.output = folder.File("missing/view.png");
    settings.dotsPerInch = 75;
    host::SetPrinterSettings(settings);
    driver.Record({kControlMessage});
    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintDirect));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert}));
    EXPECT_EQ(driver.ShownText(0, kControlMessage),
              "The printed page could not be written to \"" + folder.File("missing/view-1.png") + "\".");
}

TEST_F(ViewPrintingTest, ThePrintedPageIsTheViewScaledToThePagesWidthAtAnyResolution) {
    // The view's first line starts 4 pixels in from its left and top, and its letters are as high as
    // the view's font on the screen, all scaled by the page's width over the view's.
    const double viewWidth = frame->GetView()->GetWindow()->GetWidth();
    for (const int dotsPerInch : {75, 150, 300}) {
        SCOPED_TRACE(dotsPerInch);
        host::PrinterSettings settings;
        settings.output.clear();
        settings.dotsPerInch = dotsPerInch;
        settings.recordCalls = true;
        HDC printer = host::CreatePrinterDC(settings);
        ASSERT_NE(printer, nullptr);
        const int32_t pageWidth = GetDeviceCaps(printer, HORZRES);
        const ViewPageLayout layout = ViewPageLayout::Make(frame->GetView(), printer, pageWidth, 10000);
        const double scale = pageWidth / viewWidth;
        EXPECT_DOUBLE_EQ(layout.Scale(), scale);
        DOCINFOA info{};
        info.cbSize = sizeof info;
        ASSERT_GT(StartDocA(printer, &info), 0);
        ASSERT_GT(StartPage(printer), 0);
        DrawViewPage(frame->GetView(), printer, layout, 0);
        const std::vector<std::string>& calls = host::PrinterRecord(printer)->back().pages.back().calls;
        ASSERT_FALSE(calls.empty());
        const long at = std::lround(4 * scale);
        EXPECT_EQ(calls[0].rfind("TextOut " + std::to_string(at) + " " + std::to_string(at) + " Scenario folder: ", 0),
                  0u)
            << calls[0];
        // The ink of the first line: from its top to its baseline about the font's height.
        int pitch = 0;
        const uint8_t* bits = host::PrinterPageBits(printer, &pitch);
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t y = 0; y < static_cast<int32_t>(16 * scale); ++y)
            for (int32_t x = 0; x < pageWidth / 8; ++x)
                if (bits[static_cast<size_t>(y) * pitch + x] != 0xFF) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        EXPECT_NEAR(last - first + 1, ViewPageLayout::kFontHeight * scale, 0.35 * ViewPageLayout::kFontHeight * scale);
        EndPage(printer);
        EndDoc(printer);
        DeleteDC(printer);
    }
}

TEST_F(ViewPrintingTest, PreviewShowsThePagesOnPaperWithItsPageControlsAndItsPrintButtonPrints) {
    host::PrinterSettings settings;
    settings.output = folder.File("preview.png");
    settings.dotsPerInch = 75;
    host::SetPrinterSettings(settings);
    PrintPreviewDialog preview(frame->GetView());
    ASSERT_EQ(preview.PageCount(), 1);
    // The page in the ground's height, white paper with the view's first line as ink near its top.
    const JXRect page = preview.PageRect(0, 744, 560);
    EXPECT_EQ(page.bottom - page.top, 560 - 16 - 3 - 1);
    const int32_t width = page.right - page.left;
    const int32_t height = page.bottom - page.top;
    const std::vector<uint8_t>& picture = preview.Picture(0, width, height);
    int32_t inkTop = 0;
    int32_t inkBelow = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (picture[static_cast<size_t>(y) * width + x] < 128)
                ++(y * 1000 < height * 22 ? inkTop : inkBelow);
    EXPECT_GT(inkTop, 20);
    EXPECT_GT(inkBelow, 0);  // "Objects: ..." below it
    EXPECT_LT(inkTop + inkBelow, width * height / 10);

    // Through the window: the controls offered on one page, zoomed in twice and out once, then Print.
    driver.Record({kControlPreviewPageNumber});
    driver.Inspect([](CDialog& dialog) {
        if (dialog.GetTemplateId() != kDialogPrintPreview)
            return;
        auto enabled = [&](uint32_t id) { return dialog.GetDlgItem(id)->IsEnabled(); };
        EXPECT_FALSE(enabled(kControlPreviewNext));
        EXPECT_FALSE(enabled(kControlPreviewPrev));
        EXPECT_FALSE(enabled(kControlPreviewTwoPage));
        EXPECT_TRUE(enabled(kControlPreviewZoomIn));
        EXPECT_FALSE(enabled(kControlPreviewZoomOut));
    });
    driver.Next({ClickOn(kControlPreviewZoomIn), ClickOn(kControlPreviewZoomIn), ClickOn(kControlPreviewZoomOut),
                 ClickOn(kControlPreviewPrint)});
    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintPreview));
    EXPECT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrintPreview, kDialogPrint}));
    EXPECT_EQ(driver.ShownText(0, kControlPreviewPageNumber), "Page 1 of 1");
    EXPECT_EQ(ReadPngHeader(folder.File("preview-1.png")), (PngHeaderFields{600, 787, 1}));
}

TEST_F(ViewPrintingTest, PreviewZoomsAndDragsAPageLargerThanTheGround) {
    PrintPreviewDialog preview(frame->GetView());
    driver.Next({ClickOn(kControlPreviewZoomIn), ClickOn(kControlPreviewZoomIn), ClickOn(kControlCancel)});
    preview.DoModal();
    EXPECT_EQ(preview.Zoom(), 2);
    // At the greatest zoom the page is as wide as the ground less its margins and shadow.
    const JXRect page = preview.PageRect(0, 744, 560);
    EXPECT_EQ(page.right - page.left, 744 - 16 - 3);
    EXPECT_GT(page.bottom - page.top, 560);
    preview.ScrollBy(100000);
    EXPECT_EQ(preview.PageRect(0, 744, 560).bottom, 560 - 8 - 3);
    preview.ScrollBy(-100000);
    EXPECT_EQ(preview.Scroll(), 0);
}
}  // namespace
