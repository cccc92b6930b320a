// The resource browser: the open resource files in a list (name, class, mode, count, path) and, for
// the chosen file, its resources by type in a tree; a double click on a resource opens its viewer.
// A band between list and tree moves their border.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/browsers/BrowserWindow.h"
#include "editor/browsers/ResFileRecord.h"

class cJXReportListWindow;
class cJXTreeListWindow;
class ResEditSplitBar;
class ResourceTextViewer;

class ResEditDialog : public BrowserWindow {
public:
    static constexpr int32_t kInitialSplitter = 200;
    static constexpr int32_t kMinimumPane = 40;

    // Opens a new browser; null when its window could not be made.
    static ResEditDialog* Show();

    ~ResEditDialog() override;

    void FillFileList();
    void FillResourceTree();
    void Layout();
    // Orders the list by a column: texts, or numbers for the count.
    void SortByColumn(int32_t column);
    // The text of the list's column for a record; "???" for an unknown column.
    static std::string ColumnText(const ResFileRecord& record, int32_t column);

    void BeginSplitterDrag(int32_t y);
    void DragSplitterTo(int32_t y);
    void EndSplitterDrag();
    bool IsDraggingSplitter() const { return mDragging; }
    int32_t GetSplitter() const { return mSplitter; }

    const std::vector<ResFileRecord>& GetRecords() const { return mRecords; }
    // The record of the chosen file; null without one.
    const ResFileRecord* GetSelectedRecord() const;
    cJXReportListWindow* GetList() const;
    cJXTreeListWindow* GetTree() const;
    // The viewer opened last from the tree, which follows its selection; null when it is closed.
    ResourceTextViewer* GetViewer() const;

protected:
    ResEditDialog();

    bool OnInitDialog() override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    void OnSize() override { Layout(); }

private:
    // The type and id of the resource chosen in the tree; false when no resource is chosen.
    bool SelectedResource(uint32_t* type, int16_t* id);
    void OpenSelectedResource();
    void FollowTreeSelection();

    int32_t mSplitter = kInitialSplitter;
    bool mDragging = false;
    int32_t mDragStart = 0;
    int32_t mDragLast = 0;
    std::vector<ResFileRecord> mRecords;
    int32_t mSelected = -1;
    ResEditSplitBar* mSplitBar = nullptr;
    ResourceTextViewer* mViewer = nullptr;  // the viewer opened last, while it is open
};
