#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {

using K = DialogControlKind;

// Both dialogs ask the same: there is one printer, which writes each page as a PNG file.
DialogTemplate PrintTemplate(uint32_t id, const char* caption) {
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
    static const std::vector<DialogTemplate> templates = {
        PrintTemplate(kDialogPrint, "Print"),
        PrintTemplate(kDialogPrintSetup, "Print Setup"),
        // The page shrunk to 300 x 393 pixels.
        {kDialogPrintPreview,
         "Print Preview",
         408,
         410,
         {
             {K::Custom, kControlPreviewPage, {8, 8, 308, 402}, ""},
             {K::Button, kControlPreviewPrint, {320, 8, 400, 32}, "Print..."},
             {K::DefaultButton, kControlCancel, {320, 40, 400, 64}, "Close"},
         }}};
    return templates;
}
