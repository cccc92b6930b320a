// The new-object form: a name (the loaded definitions' names offered), how the object's file comes to
// be (a new file, added to an existing one, or a copy of one) and the file (the loaded object files
// offered). OK and Cancel close it; it makes nothing yet. A modeless window that owns itself.
#pragma once

#include <cstdint>

#include "editor/base/CDialog.h"
#include "editor/base/FriendlyWindow.h"

class NewObjectDialog : public CDialog, public FriendlyWindow {
public:
    // A new form below the frame's right edge with the definition `index` (registry order) preselected,
    // and its file (the first file when `index` is negative); null when its window could not be made.
    static NewObjectDialog* Open(int16_t index);

    bool OnInitDialog() override;
    void PostNcDestroy() override;

private:
    explicit NewObjectDialog(int16_t index);

    int16_t mIndex;
};
