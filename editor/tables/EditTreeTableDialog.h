// The tree-table editor: a modeless window over one of an object's tree tables (the interactions it
// offers), edited in a private copy: entries added, removed, moved up and given their check and action
// trees from the behaviour's catalogue; each entry's attenuation and motive values typed in. Save writes
// the table into the object's private file (a new one asks for a name and takes a fresh id); Apply makes
// a saved table the tree table of the object definition the window was opened for. Closing loses what
// was not saved, but after a Save the file refused it asks first, so that the changes can be kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/FriendlyDialog.h"

class Behavior;
class ObjectDefinition;
class TreeCatalog;
class TreeTable;
class iResFile;

class EditTreeTableDialog : public FriendlyDialog {
public:
    // The longest motive row, in characters.
    static constexpr int16_t kMaxMotiveRowChars = 63;
    // The longest name a new table takes.
    static constexpr int16_t kMaxTableNameChars = 255;

    // A window on the behaviour's table `tableId` (0 or -1: a new table) with `motiveCount` values per
    // entry; null when the window could not be made.
    static EditTreeTableDialog* Open(Behavior* behavior, int16_t motiveCount, int16_t tableId);
    // A window on the tree table of the definition at `definitionIndex` (name order), which Apply may
    // change; null without such a definition, a behaviour for it, or a window.
    static EditTreeTableDialog* OpenForDefinition(int16_t definitionIndex, int16_t motiveCount);

    // "%1.6f" without its trailing zeros, one character always kept: 1 is "1.", 0.02 is "0.02".
    static std::string AttenuationText(float attenuation);

    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnListSelection(uint32_t id) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    void OnEditChange(uint32_t id) override;
    int PreTranslateMessage(MSG* msg) override;
    // After a refused Save, asks whether to keep the window open with the changes.
    void OnClose() override;
    // A renumbered tree: the entries of the private copy follow it, as the saved table did.
    int16_t DoCommand(int16_t code, int32_t argument) override;

    // The buttons' acts.
    void SetTree(bool check);
    void ClearTree(bool check);
    void NewEntry();
    void DeleteEntry();
    void MoveEntryUp();
    void Apply();
    void Save();

    // ---- State the tests look at.
    TreeTable& GetTable() const { return *mTable; }
    int16_t GetTableId() const { return mTableId; }
    int16_t GetSelectedEntry() const { return mSelectedEntry; }
    int16_t GetSelectedMotiveRow() const { return mSelectedRow; }
    // The motive index the row shows; -1 outside the rows.
    int32_t GetRowMotive(int16_t row) const;

private:
    struct MotiveRow {
        std::string text;
        int32_t motive;
    };

    EditTreeTableDialog(Behavior* behavior, int16_t motiveCount, int16_t tableId, ObjectDefinition* definition);
    ~EditTreeTableDialog() override;

    void LoadTable();
    void FillTreeChoice();
    void ShowEntries();
    void ShowMotiveValues(int16_t entryIndex);
    void UpdateValueField();
    std::string EntryTreeText(int16_t treeId) const;
    std::string MotiveRowText(int32_t motive, int16_t value) const;
    std::string GetTableName() const;
    // The private file when it is open, else null.
    iResFile* PrivateFile() const;

    Behavior* mBehavior;
    int16_t mSelectedEntry = -1;
    int16_t mSelectedRow = -1;
    bool mAlphabetical = false;
    bool mFiltered = false;
    std::unique_ptr<TreeTable> mTable;
    ObjectDefinition* mDefinition;
    std::unique_ptr<TreeCatalog> mCatalog;
    int16_t mTableId;
    std::vector<MotiveRow> mRows;
    // The last Save was refused and none has succeeded since.
    bool mUnwritten = false;
};
