/*
 * Fills a form's three lists, mode, object name and file, from fixed words and the definition
 * registry, and preselects the entries for the index given to Open. Open deletes the form only
 * when Create fails; after that the object is freed in PostNcDestroy, once its window is gone.
 */
#include "editor/browsers/NewObjectDialog.h"

#include <string>

#include "editor/base/WindowKinds.h"
#include "editor/browsers/PascalText.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

NewObjectDialog* NewObjectDialog::Open(int16_t index) {
    auto* dialog = new NewObjectDialog(index);
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

NewObjectDialog::NewObjectDialog(int16_t index) : CDialog(kDialogNewObject), mIndex(index) {
    SetKind(kKindNewObject);
}

bool NewObjectDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    Place(1, GetWindow());
    for (const char* mode : {"Make New File", "Add to Existing File", "Copy Existing File"})
        AddItem(kControlNewObjectMode, mode);
    SelectItem(kControlNewObjectMode, 0);
    const int16_t count = ObjectDefinitionRegistry::GetCount();
    for (int16_t i = 0; i < count; ++i)
        AddItem(kControlNewObjectName, PascalText(ObjectDefinitionRegistry::Get(i)->GetName()));
    SelectItem(kControlNewObjectName, mIndex);
    // Each file once, in the order its first definition comes.
    int32_t chosenFile = 0;
    for (int16_t i = 0; i < count; ++i) {
        const std::string file = PascalText(ObjectDefinitionRegistry::Get(i)->GetFileName());
        int32_t at = 0;
        // Ends at the matching item, or at the item count, which is the position the added file
        // then takes. For files A, B, A the third definition finds position 0, so an mIndex of 2
        // selects A.
        while (at < GetItemCount(kControlNewObjectFile) && GetItemText(kControlNewObjectFile, at) != file)
            ++at;
        if (at == GetItemCount(kControlNewObjectFile))
            AddItem(kControlNewObjectFile, file);
        if (i == mIndex)
            chosenFile = at;
    }
    SelectItem(kControlNewObjectFile, chosenFile);
    return true;
}

void NewObjectDialog::PostNcDestroy() {
    delete this;
}
