// A modal dialog as its users see it: it ends its own modal run with a result.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cIJXWinDlg : public cIJXUnknown {
public:
    // Posts the end of this dialog's modal run with the result; the run ends when the loop takes it.
    virtual bool EndModal(int32_t result) = 0;

protected:
    ~cIJXWinDlg() = default;
};
