/*
 * Collects a file name and two check boxes, which DoDataExchange carries between the controls and
 * the public members that the caller reads after the run.
 */
#include "editor/dialogs/SaveAsTextDialog.h"

#include "editor/resources/DialogIds.h"

namespace {
constexpr char kDefaultListingFile[] = "C:\\btrees.txt";
}  // namespace

SaveAsTextDialog::SaveAsTextDialog() : CDialog(kDialogSaveAsText) {}

bool SaveAsTextDialog::OnInitDialog() {
    // Set before the base call, which in the MFC manner fills the controls from the members.
    fileName = kDefaultListingFile;
    return CDialog::OnInitDialog();
}

void SaveAsTextDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kControlSaveFileName, fileName);
    DDX_Check(dx, kControlPrivateOnly, privateOnly);
    DDX_Check(dx, kControlPrintNodeText, printNodeText);
}
