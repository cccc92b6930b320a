// The object browser: a modeless editor window listing the loaded object definitions through a filter
// ("Leads", "People", "Enabled"), showing the selected one's folder, file, name, index and write state,
// and acting on it: a new instance in the house, a new name, and the behaviour, tree-table and
// definition editors. Any number may be open; each filters on its own. The window owns itself: closing
// it (close box, command kCmdCloseEditorWindows, the editor stopping) deletes it.
#pragma once

#include <cstdint>
#include <string>

#include "editor/base/CDialog.h"
#include "editor/base/FriendlyWindow.h"
#include "sim/object/ObjectDefinitionFilter.h"

class ObjectDefinition;

class ObjectBrowserDialog : public CDialog, public FriendlyWindow {
public:
    // A new browser below the frame's left edge; null when its window could not be made.
    static ObjectBrowserDialog* Open();

    // Refills the list from the filter as the check boxes set it, keeping the selected index.
    void RefreshList();
    // Shows the selected definition in the fields and the title.
    void ShowInfo();
    // The definition at the list's selection in the filter; null when nothing is selected.
    ObjectDefinition* GetSelected();

    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnListSelection(uint32_t id) override;
    void OnListDoubleClick(uint32_t id) override;
    int PreTranslateMessage(MSG* msg) override;
    int16_t DoCommand(int16_t code, int32_t argument) override;
    void PostNcDestroy() override;

    // The most characters a definition's name holds (its record keeps a 64-byte length-prefixed name).
    static constexpr int16_t kMaxNameChars = 63;

private:
    ObjectBrowserDialog();

    void EditDefinition(ObjectDefinition* definition);
    void Rename(ObjectDefinition* definition);

    ObjectDefinitionFilter mFilter;
};
