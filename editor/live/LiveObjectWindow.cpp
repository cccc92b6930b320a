/*
 * Opens an inspector's window at its place and lets the derived dialog lay out its controls, and
 * supplies the value list that the dialogs share, with the rule for which row an edit applies to.
 */
#include "editor/live/LiveObjectWindow.h"

#include "framework/gfx/controls/cJXReportListWindow.h"

namespace {

constexpr int16_t kPlaceBelowFrameLeft = 0;

}  // namespace

bool LiveObjectWindow::OpenBelowFrame() {
    if (!Open())
        return false;
    Place(kPlaceBelowFrameLeft, GetWindow());
    OnSize();
    return true;
}

cJXReportListWindow* LiveObjectWindow::NewValueList(cJXFont* font, const std::vector<ValueRow>* rows) {
    auto* list = new cJXReportListWindow();
    list->SetFont(font);
    // Captures the pointer, not the rows, so the list shows later changes and the vector must
    // outlive it. An index outside the vector gives empty text.
    list->SetTextFunction([rows](intptr_t row, int32_t column) {
        if (row < 0 || row >= static_cast<intptr_t>(rows->size()))
            return std::string();
        const ValueRow& shown = (*rows)[static_cast<size_t>(row)];
        return column == 0 ? shown.label : shown.shown;
    });
    return list;
}

int32_t LiveObjectWindow::TakeEditedRow(cJXReportListWindow* list) {
    if (list == nullptr)
        return -1;
    int32_t row = list->GetFirstSelected();
    if (row < 0)
        row = list->GetCaret();
    if (row < 0 || row >= list->GetItemCount())
        return -1;
    list->ClickItem(row, 0);
    return row;
}
