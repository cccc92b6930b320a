/*
 * Words the messages for an edit that could not be saved and, for a closing window, asks whether
 * to keep it. WhyNotWritten supplies the reason, which KeptInDialog builds in itself and
 * KeepUnwrittenEdit takes from its caller.
 */
#include "editor/dialogs/UnwrittenEdit.h"

#include <cstdint>

#include "editor/base/ResFileName.h"
#include "editor/dialogs/Alerts.h"
#include "resfile/base/PString.h"
#include "resfile/files/iResFile.h"

std::string WhyNotWritten(iResFile* file) {
    // Tested first, so the name and the writable state are asked only of an open file. An open
    // file without a name reads "its file is read-only".
    if (file == nullptr || file->IsOpen() == 0)
        return "its file is not open";
    const std::string name = ResFileName(file);
    const std::string named = name.empty() ? std::string("its file") : "\"" + name + "\"";
    return named + (file->IsWritable() != 0 ? " could not be written" : " is read-only");
}

bool KeepUnwrittenEdit(const std::string& what, const std::string& why, const std::string& again) {
    uint8_t question[256];
    uint8_t keep[256];
    uint8_t lose[256];
    // The fixed words take 107 of the 255 characters a length byte can count, which leaves 148 for
    // what, why and again together.
    const std::string text = "The changes to " + what + " are not saved: " + why +
                             ". Keep the window open (make the file writable, then " + again +
                             "), or lose the changes?";
    CopyCStrToPStr255(text.c_str(), question);
    CopyCStrToPStr255("Keep Open", keep);
    CopyCStrToPStr255("Lose Changes", lose);
    return AskAreYouSure(question, keep, lose) == 1;
}

std::string KeptInDialog(const std::string& what, iResFile* file) {
    return what + " could not be written: " + WhyNotWritten(file) +
           ". The dialog keeps the edit: make the file writable and press OK again, or Cancel to leave the node "
           "as it was.";
}
