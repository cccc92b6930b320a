// The yes-or-no question ("Are you sure?") with the caller's two button captions. The second button is
// the dialog's Cancel. The caller keeps the texts alive for the run; a null text shows empty.
#pragma once

#include "editor/base/CDialog.h"

class AreYouSureDialog : public CDialog {
public:
    AreYouSureDialog(const char* message, const char* first, const char* second);
    bool OnInitDialog() override;

private:
    const char* mMessage;
    const char* mFirst;
    const char* mSecond;
};
