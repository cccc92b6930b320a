// What a tree diagram asks of the window that shows it: redraws, modal edits, opening called trees and
// the user's permissions. The diagram knows nothing of windows; the tree editor, the tracer and the
// behaviour-file window each answer these in their own way.
#pragma once

#include <cstdint>

class Behavior;
class TreeDiagram;

// What IsAllowed is asked about.
enum TreeAction : int16_t {
    kTreeActionConnect = 0,  // connect a port or redirect arrows
    kTreeActionEditParameters = 1,
    kTreeActionToggleMark = 2,
    kTreeActionEditNodeComment = 3,
    kTreeActionEditCommentBox = 4,  // edit or delete a comment box
    kTreeActionNodeOrder = 5,       // entry node, case number, swapping boxes
    kTreeActionLayout = 8,          // move or resize boxes and comment boxes
};

class cTreeViewer {
public:
    virtual ~cTreeViewer() = default;

    // Before a change begins (the tree editor keeps an undo copy).
    virtual void WillChange(TreeDiagram* diagram) = 0;
    // The view rectangle old positions stored.
    virtual void TakeOldViewRect(int16_t top, int16_t left, int16_t bottom, int16_t right) = 0;
    virtual void EmptyHook() = 0;
    virtual void OpenCalledTree(Behavior* behavior, int16_t treeId) = 0;
    // The selection or the content changed.
    virtual void DiagramChanged(TreeDiagram* diagram) = 0;
    // Around a modal dialog: give the drawing context up, then take it again.
    virtual void EndDrawing() = 0;
    virtual void BeginDrawing() = 0;
    // During drags.
    virtual void RedrawNow() = 0;
    // While a connection is dragged: scrolls when the window point lies outside the view.
    virtual bool AutoScroll(int32_t x, int32_t y, int32_t* dh, int32_t* dv) = 0;
    // Edits a node's operand block modally; true when accepted.
    virtual bool EditNodeParameters(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault,
                                    bool editable) = 0;
    virtual void BreakpointToggled() = 0;
    virtual void LinksChanged() {}
    virtual void NodeParametersEdited() {}
    virtual void CommentOrLayoutChanged() {}
    virtual bool IsAllowed(int16_t /*action*/) { return true; }
};
