// The object inspector: the objects of the current house, sorted and filtered, from which the developer
// deletes one, traces it, opens its relationships, or makes every person drop what it does. A created or
// deleted object makes the list stale; the next paint fills it again.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/live/LiveObjectWindow.h"

class cXObject;
class ObjectModule;

class CObjModuleDialog : public LiveObjectWindow {
public:
    enum Sort : int32_t { kSortAlpha, kSortId, kSortRoom, kSortProximity };
    enum Filter : int32_t { kFilterNone, kFilterPerson };

    // Command 40001: a new modeless inspector of the current house's objects; null when it could not
    // be made.
    static CObjModuleDialog* Open();

    // Fills the list again, keeping the selected line number.
    void Refresh();
    // The object of the selected line; null with none, while the list is stale, or when it is gone.
    cXObject* GetSelectedObject() const;
    bool IsStale() const { return mStale; }

    int16_t DoCommand(int16_t code, int32_t argument) override;
    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnSize() override;

    // The ids of the listed objects, in list order.
    const std::vector<int16_t>& GetShownIds() const { return mShown; }

private:
    CObjModuleDialog();
    // Held by nothing: the module is the current house's, looked up at each use, so a house replaced
    // under an open inspector is never reached through a stale pointer.
    static ObjectModule* Module();

    std::vector<int16_t> mShown;
    bool mStale = true;
    // The selected line number, kept across fills that have too few lines to show it.
    int32_t mSelectedLine = -1;
};
