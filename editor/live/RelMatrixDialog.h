// The relationships inspector: the objects one object holds relationships toward, and the values of each
// relationship variable toward the chosen one, each set by typing a new value. The border between the two
// lists is dragged with the mouse. The dialog closes when its object is about to be deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/live/LiveObjectWindow.h"

class cJXReportListWindow;
class cXObject;

class RelMatrixDialog : public LiveObjectWindow {
public:
    static constexpr int32_t kMinOthersHeight = 32;
    static constexpr int32_t kColumnWidth = 100;
    // The string set of an object's own file that names its relationship variables.
    static constexpr int16_t kVariableNames = 258;

    // A new modeless dialog on the object; null when it could not be made.
    static RelMatrixDialog* Open(cXObject* object);

    void UpdateLists();
    void FillOthers();
    void FillValues();
    // Asks for a new value of variable `variable` toward `otherId`.
    void EditValue(int32_t otherId, int32_t variable);

    int16_t DoCommand(int16_t code, int32_t argument) override;
    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnListSelection(uint32_t id) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnSize() override;

    // The border's drag, in client coordinates (the splitter band between the lists calls these).
    void BeginDrag(int32_t y);
    void DragTo(int32_t y);
    void EndDrag(int32_t y);

    int16_t GetObjectId() const { return mObjectId; }
    cJXReportListWindow* GetValueList() const;
    int32_t GetOthersHeight() const { return mDragging ? mDragHeight : mOthersHeight; }
    const std::string& GetValueName(int32_t row) const { return mRows.at(static_cast<size_t>(row)).label; }
    const std::string& GetValueText(int32_t row) const { return mRows.at(static_cast<size_t>(row)).shown; }

private:
    explicit RelMatrixDialog(cXObject* object);
    // Held as an id and looked up at each use: the object may be deleted while the dialog shows it.
    cXObject* Object() const;
    int32_t SelectedOther() const;

    int16_t mObjectId;
    std::vector<int32_t> mOtherIds;
    std::vector<ValueRow> mRows;
    int32_t mOthersTop = 0;
    int32_t mOthersHeight = 0;
    int32_t mDragHeight = 0;
    bool mDragging = false;
    int32_t mDragStart = 0;
    // The band between the lists (owned by the window).
    cIJXWin* mBand = nullptr;
};
