/*
 * Lists the house's objects as "name : id" lines and acts on the selected one. Refresh walks the
 * module's object chain, filters and sorts it, and fills the list box and mShown side by side, so
 * a line number indexes both. Created and deleted objects only set mStale; the list box calls back
 * before it paints and Refresh runs then. Until that happens GetSelectedObject answers null,
 * because the lines may no longer match the objects.
 */
#include "editor/live/CObjModuleDialog.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "editor/base/DialogTemplate.h"
#include "editor/base/EditorListBox.h"
#include "editor/base/WindowKinds.h"
#include "editor/live/RelMatrixDialog.h"
#include "editor/resources/DialogIds.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

// The positions in both arrays must match the Sort and Filter enums, since Refresh compares the
// selected item's index with those values.
const char* const kSorts[] = {"Alpha", "ID", "Room", "Proximity"};
const char* const kFilters[] = {"None", "Person"};

// The list box that asks its dialog to fill it again, when stale, before it paints.
class ObjectList : public cJXListBoxWindow {
public:
    explicit ObjectList(std::function<void()> beforePaint)
        : cJXListBoxWindow(false), mBeforePaint(std::move(beforePaint)) {}
    // The callback runs before the base class paints, so the lines drawn are already the new ones.
    bool Paint() override {
        mBeforePaint();
        return cJXListBoxWindow::Paint();
    }

private:
    std::function<void()> mBeforePaint;
};

std::string DefinitionName(const cXObject* object) {
    const ObjectDefinition* definition = object->GetDefinition();
    ConstPStr name = definition != nullptr ? definition->GetName() : nullptr;
    // The first byte of the name is its length and the text follows it. An object without a
    // definition or a name gives an empty string, which sorts first.
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string();
}

// Names compare with the letters a to z taken as capitals; a name that begins another sorts first.
bool NameLess(const std::string& a, const std::string& b) {
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
        // Compared as unsigned bytes, so characters above 127 sort after the ASCII ones even where
        // char is signed.
        return static_cast<uint8_t>(fold(x)) < static_cast<uint8_t>(fold(y));
    });
}

}  // namespace

CObjModuleDialog* CObjModuleDialog::Open() {
    return Opened(new CObjModuleDialog());
}

CObjModuleDialog::CObjModuleDialog() : LiveObjectWindow(kDialogObjectInspector, kKindObjectInspector) {}

ObjectModule* CObjModuleDialog::Module() {
    return gCurrentObjectModule;
}

cIJXWin* CObjModuleDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    if (control.id == kControlInspectorObjects) {
        // The callback holds the dialog's bare pointer, so the list must not paint after the
        // dialog is gone. Refresh clears mStale, so later paints do not fill the list again until
        // another object comes or goes.
        auto* list = new ObjectList([this] {
            if (mStale)
                Refresh();
        });
        SetUpEditorListBox(list, font);
        return list;
    }
    return nullptr;
}

bool CObjModuleDialog::OnInitDialog() {
    for (const char* sort : kSorts)
        AddItem(kControlInspectorSort, sort);
    for (const char* filter : kFilters)
        AddItem(kControlInspectorFilter, filter);
    // Both boxes need their choice before the first Refresh, which reads the sort and the filter
    // from them.
    SelectItem(kControlInspectorSort, kSortAlpha);
    SelectItem(kControlInspectorFilter, kFilterNone);
    Refresh();
    return true;
}

// The line number is kept, not the object: after a delete, the object that moves up into that line
// becomes the selected one. OnControlNotify corrects this for a new sort order.
void CObjModuleDialog::Refresh() {
    // A shorter list (a filter) cannot show the line; it comes back when the list is long enough again.
    int32_t selected = GetSelectedItem(kControlInspectorObjects);
    if (selected < 0)
        selected = mSelectedLine;
    mSelectedLine = selected;
    ResetItems(kControlInspectorObjects);
    // Emptied together with the list box, as the two must stay in step line for line.
    mShown.clear();
    std::vector<cXObject*> objects;
    const bool peopleOnly = GetSelectedItem(kControlInspectorFilter) == kFilterPerson;
    // Without a current house module the loop does not run and the list stays empty.
    for (cXObject* o = Module() != nullptr ? Module()->GetHead() : nullptr; o != nullptr; o = o->GetNext()) {
        if (!peopleOnly || o->IsPerson())
            objects.push_back(o);
    }
    switch (GetSelectedItem(kControlInspectorSort)) {
        case kSortId:
            std::sort(objects.begin(), objects.end(), [](cXObject* a, cXObject* b) { return a->GetId() < b->GetId(); });
            break;
        case kSortRoom:
            std::sort(objects.begin(), objects.end(), [](cXObject* a, cXObject* b) {
                // Objects are grouped by room number, and by name within a room.
                if (a->GetData(kDataRoom) != b->GetData(kDataRoom))
                    return a->GetData(kDataRoom) < b->GetData(kDataRoom);
                return NameLess(DefinitionName(a), DefinitionName(b));
            });
            break;
        default:
            std::sort(objects.begin(), objects.end(),
                      [](cXObject* a, cXObject* b) { return NameLess(DefinitionName(a), DefinitionName(b)); });
            break;
    }
    for (cXObject* o : objects) {
        // Room enough for the longest line: a name of 255 characters, three for the separator, six
        // for an id such as -32768 and the NUL make 265.
        char line[300];
        std::snprintf(line, sizeof line, "%s : %d", DefinitionName(o).c_str(), static_cast<int>(o->GetId()));
        AddItem(kControlInspectorObjects, line);
        mShown.push_back(o->GetId());
    }
    SelectItem(kControlInspectorObjects, selected);
    mStale = false;
}

cXObject* CObjModuleDialog::GetSelectedObject() const {
    const int32_t selected = GetSelectedItem(kControlInspectorObjects);
    if (mStale || Module() == nullptr || selected < 0 || selected >= static_cast<int32_t>(mShown.size()))
        return nullptr;
    // The line gives an id that is looked up anew each time, so the dialog holds no object pointer
    // from one event to the next.
    return Module()->GetObject(mShown[static_cast<size_t>(selected)]);
}

bool CObjModuleDialog::OnCommand(uint32_t id) {
    // Null when nothing is selected or the list is stale, so after a delete the buttons that need
    // an object do nothing until the list has been painted again.
    cXObject* object = GetSelectedObject();
    switch (id) {
        case kControlInspectorDelete:
            if (object != nullptr)
                Module()->DeleteObject(object->GetId());
            return true;
        case kControlInspectorTrace:
            // The tracer opens (or raises) the object's trace window, "Tree Tracer".
            if (object != nullptr)
                Commander::Broadcast(kCmdTraceObject, object->GetId());
            return true;
        case kControlInspectorRelationships:
            if (object != nullptr)
                RelMatrixDialog::Open(object);
            return true;
        case kControlInspectorCleanUp:
            if (Module() != nullptr)
                Module()->ResetPeopleActions(nullptr);
            return true;
        default:
            return LiveObjectWindow::OnCommand(id);
    }
}

void CObjModuleDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id == kControlInspectorSort && code == kJXNotifyComboChoice) {
        // Sorted anew the list shows the same objects: the selected one stays selected on its new line.
        const cXObject* object = GetSelectedObject();
        Refresh();
        const auto line = object != nullptr ? std::find(mShown.begin(), mShown.end(), object->GetId()) : mShown.end();
        if (line != mShown.end()) {
            mSelectedLine = static_cast<int32_t>(line - mShown.begin());
            SelectItem(kControlInspectorObjects, mSelectedLine);
        }
    } else if (id == kControlInspectorFilter && code == kJXNotifyComboChoice) {
        // The filter may have removed the selected object, so here only the line number is kept.
        Refresh();
    }
}

int16_t CObjModuleDialog::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdObjectDeleted || code == kCmdObjectCreated) {
        // Only marked here and filled at the next paint, so a run of creations and deletions
        // before it costs one Refresh.
        mStale = true;
        if (GetWindow() != nullptr)
            GetWindow()->Invalidate();
        return 0;
    }
    return LiveObjectWindow::DoCommand(code, argument);
}

void CObjModuleDialog::OnSize() {
    const JXRect list = ControlRect(kControlInspectorObjects);
    // The list keeps its top, below the other controls, and stretches to one unit from the other
    // three edges. With its top at 60 in a client area of 300 by 400 it becomes 1, 60, 299, 399.
    PlaceControl(kControlInspectorObjects, JXRect{1, list.top, ClientWidth() - 1, ClientHeight() - 1});
}
