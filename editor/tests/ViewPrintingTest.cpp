// The frame's printing commands: Print asks in the print dialog and writes the view's page as a PNG
// file, Print Direct writes it with the last choices and no dialog, Print Setup keeps the choices,
// Cancel prints nothing, a page that cannot be written is named in an alert, and Print Preview shows
// the page drawn as the printer draws it.
#include <filesystem>
#include <vector>

#include "editor/app/CMainFrame.h"
#include "editor/app/COrvexApp.h"
#include "editor/base/CView.h"
#include "editor/printing/PrintPreview.h"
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

TEST_F(ViewPrintingTest, PreviewShowsThePageAsPrintedAndItsPrintButtonPrints) {
    host::PrinterSettings settings;
    settings.output = folder.File("preview.png");
    settings.dotsPerInch = 75;
    host::SetPrinterSettings(settings);
    PrintPreviewDialog preview(frame->GetView());
    const std::vector<uint8_t>& picture = preview.Picture();
    ASSERT_EQ(picture.size(), static_cast<size_t>(PrintPreviewDialog::kWidth * PrintPreviewDialog::kHeight));
    // At 75 dots per inch shown at half size: the view's first line ("Scenario folder: ...") is black
    // near the page's top; its last quarter is blank.
    int32_t blackTop = 0;
    int32_t blackMiddle = 0;
    int32_t blackBottom = 0;
    for (int32_t y = 0; y < PrintPreviewDialog::kHeight; ++y)
        for (int32_t x = 0; x < PrintPreviewDialog::kWidth; ++x)
            if (picture[static_cast<size_t>(y) * PrintPreviewDialog::kWidth + x] == 0)
                ++(y < 10 ? blackTop : y >= 300 ? blackBottom : blackMiddle);
    EXPECT_GT(blackTop, 20);
    EXPECT_GT(blackMiddle, 0);  // "Objects: ..." below it
    EXPECT_EQ(blackBottom, 0);

    driver.Next({ClickOn(kControlPreviewPrint)});
    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(frame->RunCommand(kCmdFilePrintPreview));
    EXPECT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrintPreview, kDialogPrint}));
    EXPECT_EQ(ReadPngHeader(folder.File("preview-1.png")), (PngHeaderFields{600, 787, 1}));
}

}  // namespace
