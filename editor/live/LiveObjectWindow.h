// What the inspectors share: a browser window placed below the frame's left edge, and report lists of
// rows, each a label and the text of its value cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/browsers/BrowserWindow.h"
#include "editor/live/LiveValue.h"

class cJXFont;
class cJXReportListWindow;

// One row of a value list: its label, its value cell and the value text it shows.
struct ValueRow {
    std::string label;
    InspectorValue value;
    std::string shown;
};

class LiveObjectWindow : public BrowserWindow {
public:
    using BrowserWindow::BrowserWindow;

protected:
    // Makes `dialog`'s window below the frame's left edge; null (the dialog deleted) when it could not be
    // made.
    template <typename Dialog>
    static Dialog* Opened(Dialog* dialog) {
        if (!dialog->OpenBelowFrame()) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    }
    bool OpenBelowFrame();

public:
    // A report list in `font` that shows `rows` (owned by the dialog): the label, then the value text.
    static cJXReportListWindow* NewValueList(cJXFont* font, const std::vector<ValueRow>* rows);
    // The row a double click or Enter edits: the selected one, else the focused one, which becomes
    // selected and focused; -1 when there is neither.
    static int32_t TakeEditedRow(cJXReportListWindow* list);
};
