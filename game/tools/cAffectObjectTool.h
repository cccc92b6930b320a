// The hand: picks up a placed object, carries it on a cursor and puts it down elsewhere, or turns it in
// place. An object still in the hand when the tool is left is sold. Every move, turn and sale is an undo
// record.
#pragma once

#include "game/tools/cObjTool.h"

class cAffectObjectTool : public cObjTool {
public:
    explicit cAffectObjectTool(UndoManager* undo) : cObjTool(undo) {}

    int16_t GetToolId() const override { return kToolAffectObject; }
    // No cursor is made: the hand carries only what it picks up.
    void Activate() override;
    // What is still carried is sold, and the sale recorded.
    void Deactivate() override;
    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t, int32_t, int16_t, const ToolEvent&) override {}
    void SetParameter(int32_t) override {}
};
