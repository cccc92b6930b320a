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
#include "editor/base/CDC.h"
#include "editor/base/CView.h"
#include "editor/printing/PrintPreview.h"
#include "editor/printing/ViewPageLayout.h"
#include "editor/printing/ViewPrinting.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "host/Printer.h"
#include "host/testing/PngHeader.h"
#include "host/testing/ScopedPrinterChoices.h"
#include "host/testing/TempFolder.h"

namespace {

// Each test runs print commands on the application's main frame and checks both the dialogs
// started and the files or pixels produced. The first test expects "print.png" and 300 as the
// choices on offer, so settings made by one test must not reach another.
class ViewPrintingTest : public EditorDialogTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the frame is taken from the running application. A
        // null frame is a fatal failure here, so the test body does not run and cannot dereference
        // it.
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
    // A command does not return until its dialog closes, so the acts are queued before it runs.
    // Each Next holds the acts of one dialog, in the order the dialogs open.
    driver.Next({TypeInto(kControlPrintOutput, output), TypeInto(kControlPrintResolution, "150"), ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrint));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrint}));
    EXPECT_EQ(driver.ShownText(0, kControlPrintOutput), "print.png");
    EXPECT_EQ(driver.ShownText(0, kControlPrintResolution), "300");
    // The page number goes in before the extension, so view.png becomes view-1.png. At 150 dots
    // per inch 1200 by 1575 is a page of 8 by 10.5 inches.
    EXPECT_EQ(ReadPngHeader(folder.File("view-1.png")), (PngHeaderFields{1200, 1575, 1}));

    // Print Direct takes the choices kept, without a dialog.
    std::filesystem::remove(folder.File("view-1.png"));
    // The first file was removed just before, so the header read below can only come from this
    // command.
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintDirect));
    EXPECT_EQ(driver.Started().size(), 1u);
    EXPECT_EQ(ReadPngHeader(folder.File("view-1.png")), (PngHeaderFields{1200, 1575, 1}));
}

TEST_F(ViewPrintingTest, SetupKeepsTheChoicesAndCancelPrintsNothing) {
    const std::string output = folder.File("setup.png");
    driver.Record({kControlPrintResolution});
    driver.Next({TypeInto(kControlPrintOutput, output), TypeInto(kControlPrintResolution, "75"), ClickOn(kControlOk)});
    // The second set of acts belongs to the Print dialog: the setup dialog uses up the first and
    // closes with OK.
    driver.Next({ClickOn(kControlCancel)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintSetup));
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrint));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrintSetup, kDialogPrint}));
    // Print opens with the 75 typed in the setup dialog, so the choice passed from one command to
    // the other.
    EXPECT_EQ(driver.ShownText(1, kControlPrintResolution), "75");
    EXPECT_EQ(host::CurrentPrinterSettings().output, output);
    // This is the name page 1 would have had, not the output name itself, which would be absent
    // even after a successful print.
    EXPECT_FALSE(std::filesystem::exists(folder.File("setup-1.png")));
}

TEST_F(ViewPrintingTest, DotsPerInchOutsideTheRangeAreSaidAndTheNearestIsTaken) {
    const struct Case {
        const char* typed;
        int taken;
        const char* said;  // "": no alert
    } cases[] = {
        {"5000", 1200, "Dots per inch are 75 to 1200: 5000 is taken as 1200."},
        {"10", 75, "Dots per inch are 75 to 1200: 10 is taken as 75."},
        {"many", 75, "Dots per inch are 75 to 1200: \"many\" is not a number; 75 is taken."},
        {"600", 600, ""},
    };
    driver.Record({kControlMessage});
    // Started() keeps growing over the cases, so this is the index of the current case's setup
    // dialog. The first case starts dialogs 0 and 1 and moves it to 2; the fourth starts only
    // dialog 6.
    size_t shown = 0;
    for (const Case& c : cases) {
        driver.Next({TypeInto(kControlPrintResolution, c.typed), ClickOn(kControlOk)});
        // The alert is a second dialog and needs its own click; 600 is within the range and raises
        // none.
        if (c.said[0] != '\0')
            driver.Next({ClickOn(kControlOk)});
        EXPECT_TRUE(frame->RunCommand(kCmdFilePrintSetup));
        EXPECT_EQ(host::CurrentPrinterSettings().dotsPerInch, c.taken) << c.typed;
        ASSERT_EQ(driver.Started().size(), shown + (c.said[0] != '\0' ? 2 : 1)) << c.typed;
        if (c.said[0] != '\0') {
            EXPECT_EQ(driver.Started()[shown + 1], kDialogAlert);
            EXPECT_EQ(driver.ShownText(shown + 1, kControlMessage), c.said);
        }
        shown = driver.Started().size();
    }
}

TEST_F(ViewPrintingTest, APageThatCannotBeWrittenIsNamedInAnAlert) {
    host::PrinterSettings settings;
    // The folder "missing" is not created, so the page's file cannot be opened.
    settings.output = folder.File("missing/view.png");
    settings.dotsPerInch = 75;
    host::SetPrinterSettings(settings);
    driver.Record({kControlMessage});
    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintDirect));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert}));
    // The alert names the page's own file, view-1.png, rather than the output name from the
    // settings.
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
        // Recording keeps the drawing calls as text, which is how the position and wording of the
        // first line are read back below.
        settings.recordCalls = true;
        HDC printer = host::CreatePrinterDC(settings);
        ASSERT_NE(printer, nullptr);
        const int32_t pageWidth = GetDeviceCaps(printer, HORZRES);
        const ViewPageLayout layout = ViewPageLayout::Make(frame->GetView(), printer, pageWidth, 10000);
        const double scale = pageWidth / viewWidth;
        // The scale is the page's width over the window's only while no line of the view is wider
        // than the window; a wider line would set it instead.
        EXPECT_DOUBLE_EQ(layout.Scale(), scale);
        DOCINFOA info{};
        info.cbSize = sizeof info;
        ASSERT_GT(StartDocA(printer, &info), 0);
        ASSERT_GT(StartPage(printer), 0);
        DrawViewPage(frame->GetView(), printer, layout, 0);
        // The last page of the last document is the one just drawn. Its calls and its bits are
        // both read before the page is ended.
        const std::vector<std::string>& calls = host::PrinterRecord(printer)->back().pages.back().calls;
        ASSERT_FALSE(calls.empty());
        // The 4 pixel inset is scaled and rounded to whole dots: at a scale of 1.5 the text starts
        // at 6, at 0.75 at 3.
        const long at = std::lround(4 * scale);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the folder path that follows is left open.
        EXPECT_EQ(calls[0].rfind("TextOut " + std::to_string(at) + " " + std::to_string(at) + " Scenario folder: ", 0),
                  0u)
            << calls[0];
        // The ink of the first line: from its top to its baseline about the font's height.
        int pitch = 0;
        const uint8_t* bits = host::PrinterPageBits(printer, &pitch);
        int32_t first = -1;
        int32_t last = -1;
        // Only the top 16 view pixels are scanned, to measure the first line alone. A byte holds
        // eight dots and 0xFF is eight white ones, so any other value means ink in that row.
        for (int32_t y = 0; y < static_cast<int32_t>(16 * scale); ++y)
            for (int32_t x = 0; x < pageWidth / 8; ++x)
                if (bits[static_cast<size_t>(y) * pitch + x] != 0xFF) {
                    // The first inked row is set once and the last is overwritten by each later
                    // one. Without ink both stay -1 and the height below comes out as 1.
                    first = first < 0 ? y : first;
                    last = y;
                }
        // Letters do not fill the font's height exactly, so the ink may measure from 0.65 to 1.35
        // of the scaled height.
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
    // A ground 560 high leaves a page of 540: 16 goes to the margins above and below, 3 to the
    // shadow and 1 more comes off.
    EXPECT_EQ(page.bottom - page.top, 560 - 16 - 3 - 1);
    const int32_t width = page.right - page.left;
    const int32_t height = page.bottom - page.top;
    const std::vector<uint8_t>& picture = preview.Picture(0, width, height);
    int32_t inkTop = 0;
    int32_t inkBelow = 0;
    // The picture has one byte a pixel, row after row, and values under 128 count as ink. The top
    // band is 2.2 percent of the height, worked out in whole numbers: at 540 rows, 0 to 11 are the
    // top and row 12 is already below.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (picture[static_cast<size_t>(y) * width + x] < 128)
                ++(y * 1000 < height * 22 ? inkTop : inkBelow);
    EXPECT_GT(inkTop, 20);
    EXPECT_GT(inkBelow, 0);  // "Objects: ..." below it
    // Ink on less than a tenth of the paper shows that the page is mostly white and not inverted.
    EXPECT_LT(inkTop + inkBelow, width * height / 10);

    // Through the window: the controls offered on one page, zoomed in twice and out once, then Print.
    driver.Record({kControlPreviewPageNumber});
    // The inspector also sees the print dialog opened by the Print button, which has none of these
    // controls, hence the template check.
    driver.Inspect([](CDialog& dialog) {
        if (dialog.GetTemplateId() != kDialogPrintPreview)
            return;
        auto enabled = [&](uint32_t id) { return dialog.GetDlgItem(id)->IsEnabled(); };
        // With a single page there is nowhere to turn and no second page to set beside it; at the
        // starting zoom there is nothing to zoom out from.
        EXPECT_FALSE(enabled(kControlPreviewNext));
        EXPECT_FALSE(enabled(kControlPreviewPrev));
        EXPECT_FALSE(enabled(kControlPreviewTwoPage));
        EXPECT_TRUE(enabled(kControlPreviewZoomIn));
        EXPECT_FALSE(enabled(kControlPreviewZoomOut));
    });
    driver.Next({ClickOn(kControlPreviewZoomIn), ClickOn(kControlPreviewZoomIn), ClickOn(kControlPreviewZoomOut),
                 ClickOn(kControlPreviewPrint)});
    // These acts are for the print dialog that follows the preview. OK alone is enough, as the
    // output and resolution were set at the start.
    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintPreview));
    EXPECT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrintPreview, kDialogPrint}));
    EXPECT_EQ(driver.ShownText(0, kControlPreviewPageNumber), "Page 1 of 1");
    // At 75 dots per inch 8 inches give 600 dots, and 10.5 inches give 787.5, cut to 787.
    EXPECT_EQ(ReadPngHeader(folder.File("preview-1.png")), (PngHeaderFields{600, 787, 1}));
}

TEST_F(ViewPrintingTest, PreviewZoomsAndDragsAPageLargerThanTheGround) {
    PrintPreviewDialog preview(frame->GetView());
    driver.Next({ClickOn(kControlPreviewZoomIn), ClickOn(kControlPreviewZoomIn), ClickOn(kControlCancel)});
    // The queued clicks run inside this call. The zoom outlives the closed dialog, so the layout
    // can be asked for afterwards.
    preview.DoModal();
    EXPECT_EQ(preview.Zoom(), 2);
    // At the greatest zoom the page is as wide as the ground less its margins, shadow and scroll bar.
    const int32_t wide = 744 - PrintPreviewDialog::kScrollBarThickness;
    EXPECT_TRUE(preview.Scrolls());
    EXPECT_EQ(preview.PageAreaWidth(), wide);
    const JXRect page = preview.PageRect(0, wide, 560);
    EXPECT_EQ(page.right - page.left, wide - 16 - 3);
    EXPECT_GT(page.bottom - page.top, 560);
    preview.ScrollBy(100000);
    // Scrolling far too much stops with the page's bottom at 549, so the 8 pixel margin and the 3
    // pixel shadow still show under it.
    EXPECT_EQ(preview.PageRect(0, wide, 560).bottom, 560 - 8 - 3);
    preview.ScrollBy(-100000);
    EXPECT_EQ(preview.Scroll(), 0);
}

// A view of many lines, three pages long.
class LongView : public CView {
public:
    // The last line starts at 4 + 199 * 14 = 2790 view pixels, far enough down to need several
    // pages.
    void OnDraw(CDC* dc) override {
        for (int32_t i = 0; i < 200; ++i)
            dc->TextOut(4, 4 + i * 14, "Line " + std::to_string(i));
    }
};

TEST_F(ViewPrintingTest, TheWheelTurnsThePagesWhileTheWholePageShows) {
    LongView view;
    // The preview is given a pointer to the view, which is declared first and so is destroyed
    // after it.
    PrintPreviewDialog preview(&view);
    ASSERT_GE(preview.PageCount(), 3);
    // Created without a modal loop, the window takes messages straight from the test; it is
    // destroyed by hand at the end.
    ASSERT_TRUE(preview.Create());
    cIJXWin* ground = preview.GetDlgItem(kControlPreviewPage);
    ASSERT_NE(ground, nullptr);
    const auto wheel = [&](int32_t notches) {
        // The turn travels in the upper 16 bits. The cast to an unsigned 16-bit value keeps a
        // negative turn from spreading its sign above them: -1 becomes 0xFFFF0000.
        const uintptr_t turned = static_cast<uintptr_t>(static_cast<uint16_t>(notches * kJXWheelNotch)) << 16;
        EXPECT_TRUE(ground->GetMessageTarget()->DoMessage(JXMessage{kJXEventMouseWheel, 10, 10, turned}));
    };
    // Towards the user the page after, away the page before; never past the first or the last.
    const struct Turn {
        int32_t notches;
        // Pages count from 0 here, while the label counts from 1.
        int32_t page;
    } turns[] = {{-1, 1}, {-1, 2}, {1, 1}, {2, 0}, {1, 0}, {-100, preview.PageCount() - 1}};
    // The turns build on each other from page 0: down to 1 and 2, back to 1, two notches back stop
    // at 0, one more stays there, and 100 notches forward stop at the last page.
    for (const Turn& t : turns) {
        wheel(t.notches);
        EXPECT_EQ(preview.CurrentPage(), t.page) << t.notches;
        EXPECT_EQ(preview.GetDlgItemText(kControlPreviewPageNumber),
                  "Page " + std::to_string(t.page + 1) + " of " + std::to_string(preview.PageCount()));
    }
    // Zoomed in, the page is taller than the ground: the wheel moves it and keeps the page.
    preview.OnCommand(kControlPreviewZoomIn);
    preview.OnCommand(kControlPreviewZoomIn);
    ASSERT_TRUE(preview.Scrolls());
    wheel(-1);
    EXPECT_EQ(preview.Scroll(), PrintPreviewDialog::kWheelStep);
    // The last page was reached by the turns above, and zooming and scrolling leave it current.
    EXPECT_EQ(preview.CurrentPage(), preview.PageCount() - 1);
    preview.DestroyWindow();
}

TEST_F(ViewPrintingTest, AZoomedPageMovesByItsScrollBarAndTheWheel) {
    PrintPreviewDialog preview(frame->GetView());
    ASSERT_TRUE(preview.Create());
    cJXWinScrollbar* bar = preview.GetScrollBar();
    cIJXWin* ground = preview.GetDlgItem(kControlPreviewPage);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(ground, nullptr);
    EXPECT_FALSE(bar->IsVisible()) << "the whole page shows";
    const auto wheel = [&](int32_t delta) {
        const uintptr_t turned = static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16;
        EXPECT_TRUE(ground->GetMessageTarget()->DoMessage(JXMessage{kJXEventMouseWheel, 10, 10, turned}));
    };
    wheel(-kJXWheelNotch);
    // With one page shown whole the wheel message is still handled, but there is nothing to
    // scroll.
    EXPECT_EQ(preview.Scroll(), 0);

    preview.OnCommand(kControlPreviewZoomIn);
    preview.OnCommand(kControlPreviewZoomIn);
    EXPECT_TRUE(bar->IsVisible());
    const JXRect page = preview.PageRect(0, preview.PageAreaWidth(), 560);
    // The rectangle moves with the scroll, so it must be taken while the scroll is 0. A page
    // ending at 900 would give a range of 900 + 11 - 560 = 351, and scrolling by that puts its
    // bottom at 549.
    EXPECT_EQ(bar->GetMax(), page.bottom + 8 + 3 - 560) << "the bar's range is the page's overhang";
    wheel(-2 * kJXWheelNotch);  // towards the user: further down the page
    EXPECT_EQ(preview.Scroll(), 2 * PrintPreviewDialog::kWheelStep);
    // Wheel and bar must agree in both directions: here the wheel has moved the bar, and below the
    // bar moves the page.
    EXPECT_EQ(bar->GetValue(), preview.Scroll());
    wheel(kJXWheelNotch);
    EXPECT_EQ(preview.Scroll(), PrintPreviewDialog::kWheelStep);
    bar->SetValue(bar->GetMax());
    EXPECT_EQ(preview.PageRect(0, preview.PageAreaWidth(), 560).bottom, 560 - 8 - 3);
    bar->PageBack();
    EXPECT_LT(preview.Scroll(), bar->GetMax());
    EXPECT_EQ(preview.Scroll(), bar->GetValue());

    preview.OnCommand(kControlPreviewZoomOut);
    preview.OnCommand(kControlPreviewZoomOut);
    EXPECT_FALSE(bar->IsVisible());
    // Back at the whole page the scroll returns to 0; a leftover offset would shift the page with
    // no visible bar to bring it back.
    EXPECT_EQ(preview.Scroll(), 0);
    preview.DestroyWindow();
}
}  // namespace
