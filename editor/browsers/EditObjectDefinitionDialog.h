// The object-definition editor: a modeless window over one loaded definition's OBJD data, one field at
// a time. The user narrows the field list by a filter ("All", "Tree ID", "Catalog"), picks a field and
// types its value, which goes straight into the loaded data; closing the window (close box or
// kCmdCloseEditorWindows) writes the definition back to its file. An edit the file will not take (made
// read-only meanwhile) keeps the window open unless the modder lets it go. The words the field table leaves out
// are named by string list 204 of a labels file. The window owns itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/base/FriendlyDialog.h"
#include "resfile/base/PString.h"

class ObjectDefinition;
class iResFile;

// One editable field of the OBJD data: its label, byte offset, width in bytes (1, 2 or 4) and group
// (ObjectDefinitionData::kGroupAll, kGroupTreeId or kGroupCatalog).
struct DefinitionFieldRow {
    std::string label;
    int16_t offset;
    int16_t width;
    int16_t group;
};

class EditObjectDefinitionDialog : public FriendlyDialog {
public:
    // The filters of the "Filter:" list, in its order.
    static constexpr int32_t kFilterCount = 3;

    // Stores the folder name (a length-prefixed string), the index in the registry's name order and the
    // labels file (may be null), finds the definition and makes the window.
    EditObjectDefinitionDialog(ConstPStr folderName, int16_t index, iResFile* labelsFile);

    // Refills the field list with the rows passing `filter` (0 all; else the rows of that group), selects
    // the first and shows its value.
    void FillFieldList(int32_t filter);
    // The row at a position of the field list under the current filter; null for none.
    const DefinitionFieldRow* RowAt(int32_t position) const;
    // Shows the selected field's value, or empties and disables the value box when there is none.
    void ShowValue();

    ObjectDefinition* GetDefinition() const { return mDefinition; }
    // The fixed table's rows, then a row for every other word, named by the labels file.
    const std::vector<DefinitionFieldRow>& GetRows() const { return mRows; }
    // The bytes the definition's OBJD data holds (0 without a definition).
    int32_t GetDataSize() const;

    bool OnInitDialog() override;
    void OnEditChange(uint32_t id) override;
    void OnListSelection(uint32_t id) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    // Writes the definition back, then the window goes; when the write is refused, asks whether to keep
    // the window open with the edits.
    void OnClose() override;

private:
    bool WrittenForClosing();
    std::vector<uint8_t> DataBytes() const;
    void BuildRows();
    void SetEnabled(uint32_t id, bool on);
    uint8_t* FieldData(const DefinitionFieldRow& row) const;

    std::string mFolderName;
    int16_t mIndex;
    ObjectDefinition* mDefinition;
    int32_t mFilter = 0;
    // An edit of a read-only file's definition was refused and said (once a window).
    bool mSaidNotWritable = false;
    // The OBJD bytes as its file holds them: what a let-go edit goes back to.
    std::vector<uint8_t> mSaved;
    iResFile* mLabelsFile;
    std::vector<DefinitionFieldRow> mRows;
};

// Opens a new editor for the definition at `index` of the registry's name order; the window owns itself.
// A definition whose OBJD is shorter than its 160 bytes opens with an alert naming its file and how much
// it holds. Null when the window could not be made.
EditObjectDefinitionDialog* OpenObjectDefinitionEditor(ConstPStr folderName, int16_t index, iResFile* labelsFile);
