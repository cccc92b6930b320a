// The editor's one-button alert ("Hey, you!"): the message above a button that keeps the template's
// text. Its caller keeps the message alive for the run.
#pragma once

#include "editor/base/CDialog.h"

class AlertDialog : public CDialog {
public:
    explicit AlertDialog(const char* message);
    bool OnInitDialog() override;

private:
    const char* mMessage;
};
