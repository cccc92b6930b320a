// The tool of live play: it lights the object under the mouse, and a click offers, in the people panel's
// pie menu with the selected person's head, the interactions the person may have with that object; the
// choice is queued on the person. The bare floor offers the interactions of a temporary floor object
// put there. Two debug modes ('p', left with 'n') list the object's raw interactions in a pop-up menu.
#pragma once

#include <cstdint>
#include <vector>

#include "game/tools/ToolIds.h"
#include "sim/object/PlayerOrder.h"
#include "view/tools/cTool.h"

class cXObject;
class ObjectModule;

// Object flag bits the hover sets: the object has interactions on offer (0), has none (3).
constexpr int32_t kPickerOfferFlag = 0x1;
constexpr int32_t kPickerNoOfferFlag = 0x8;
// What a shown menu answers besides a 1-based entry: nothing chosen, and "offer again" (Space).
constexpr int32_t kPickerNoChoice = 0;
constexpr int32_t kPickerOfferAgain = -2;

class cObjPickerTool : public cTool {
public:
    enum Mode : int32_t { kPersonMode = 0, kReflexiveMode = 1, kDebugMode = 2, kDebugNoTargetMode = 3 };

    struct Entry {
        int16_t objectId;
        int16_t actionTree;
        int16_t interaction;
        int16_t itemId;
        int16_t menuValue;
        int16_t spare;
    };

    int16_t GetToolId() const override { return kToolPicker; }
    int16_t WantsObjectUnderCursor() const override { return 1; }
    int32_t ChangesHouse() const override { return 0; }

    void Activate() override;
    void Deactivate() override;
    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void SetParameter(int32_t parameter) override;
    void ClearParameter() override { SetParameter(0); }
    bool CharTyped(uint32_t character, uint32_t modifiers) override;
    // Typed with a command key: the same as typed.
    bool CommandKey(uint32_t character, uint32_t flag) { return flag != 0 && CharTyped(character, 1); }

    void Highlight(int16_t object);
    void BuildEntries(int16_t object);

    int16_t GetPerson() const { return mPerson; }
    int16_t GetHighlighted() const { return mHighlighted; }
    int32_t GetMode() const { return mMode; }
    const std::vector<Entry>& GetEntries() const { return mEntries; }
    int32_t GetHeadlineIcon() const { return mHeadlineIcon; }
    int32_t GetHeadlineId() const { return mHeadlineId; }
    // The debug flags 'p' and 'n' set, shared by every picker.
    static bool GetFirstDebugFlag() { return sFirstDebug; }
    static bool GetSecondDebugFlag() { return sSecondDebug; }
    static void SetDebugFlags(bool first, bool second) {
        sFirstDebug = first;
        sSecondDebug = second;
    }

protected:
    // Shows `shown` at the event's screen position and numbers its pie items: a 1-based position in
    // `shown`, kPickerNoChoice or kPickerOfferAgain. `shown` is the click's own copy of the entries, so
    // that the answer stays with what the menu showed when the tool is set anew while it is open. Tests
    // answer in its place.
    virtual int32_t ShowMenu(std::vector<Entry>& shown, const ToolEvent& event);

private:
    // One offer of the click; true when it ends the click, false to offer again.
    bool OfferOnce(int32_t v, int32_t h, int16_t object, const ToolEvent& event);
    static ObjectModule* Module();
    const char* RawName(const cXObject* object, int16_t interaction) const;

    int16_t mPerson = 0;
    int16_t mHighlighted = 0;
    std::vector<Entry> mEntries;
    int32_t mMode = kPersonMode;
    bool mHeadlineTest = false;
    int32_t mHeadlineIcon = -1;
    int32_t mHeadlineId = 0;

    static bool sFirstDebug;
    static bool sSecondDebug;
};
