/*
 * Describes the print, print setup and print preview windows. The first two come from one helper
 * and differ only in id and caption, while the preview is written out in full because it shares
 * none of their layout.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {

using K = DialogControlKind;

// Both dialogs ask the same: there is one printer, which writes each page as a PNG file.
DialogTemplate PrintTemplate(uint32_t id, const char* caption) {
    // The range beside the resolution is only label text; this template does not limit what can be
    // typed, so the label and the code that reads the field must agree.
    return {id,
            caption,
            400,
            150,
            {
                {K::Static, kControlStatic, {8, 8, 392, 26}, "Printer: PNG pages (each page a numbered PNG file)"},
                {K::Static, kControlStatic, {8, 36, 150, 54}, "Output file:"},
                {K::Edit, kControlPrintOutput, {154, 34, 392, 56}, ""},
                {K::Static, kControlStatic, {8, 66, 150, 84}, "Dots per inch:"},
                {K::Edit, kControlPrintResolution, {154, 64, 230, 86}, ""},
                {K::Static, kControlStatic, {238, 66, 392, 84}, "(75 to 1200)"},
                {K::DefaultButton, kControlOk, {232, 118, 306, 142}, "OK"},
                {K::Button, kControlCancel, {316, 118, 390, 142}, "Cancel"},
            }};
}

}  // namespace

const std::vector<DialogTemplate>& PrintTemplates() {
    // The preview's buttons are 76 wide and step by 82, so the seventh starts at 8 + 6 * 82 = 500.
    // Close uses kControlCancel and is the default button. The page number is a label with its own
    // id, so its text can be set apart from other labels.
    static const std::vector<DialogTemplate> templates = {
        PrintTemplate(kDialogPrint, "Print"),
        PrintTemplate(kDialogPrintSetup, "Print Setup"),
        // The page controls in a row above the ground the pages lie on.
        {kDialogPrintPreview,
         "Print Preview",
         760,
         608,
         {
             {K::Button, kControlPreviewPrint, {8, 8, 84, 32}, "Print..."},
             {K::Button, kControlPreviewNext, {90, 8, 166, 32}, "Next Page"},
             {K::Button, kControlPreviewPrev, {172, 8, 248, 32}, "Prev Page"},
             {K::Button, kControlPreviewTwoPage, {254, 8, 330, 32}, "Two Page"},
             {K::Button, kControlPreviewZoomIn, {336, 8, 412, 32}, "Zoom In"},
             {K::Button, kControlPreviewZoomOut, {418, 8, 494, 32}, "Zoom Out"},
             {K::DefaultButton, kControlCancel, {500, 8, 576, 32}, "Close"},
             {K::Static, kControlPreviewPageNumber, {590, 12, 752, 30}, ""},
             {K::Custom, kControlPreviewPage, {8, 40, 752, 600}, ""},
         }}};
    // Entries are complete values, so nothing refers back to the helper that made the first two.
    return templates;
}
