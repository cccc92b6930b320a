// How large a tree may grow: a link is stored as a byte, so a tree of more nodes or end boxes than a
// byte can number would come back with links lost and every box moved.
#include <string>

#include "editor/diagrams/TreeDiagram.h"
#include "editor/diagrams/TreeDiagramBox.h"
#include "resfile/swap/TreePositionsSwap.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/tree/BehaviorTree.h"

namespace {

void Alert(const std::string& message) {
    uint8_t text[256];
    TreeTextToPStr(message, text);
    ShowAlert(text);
}

std::string Limits() {
    return "A tree holds at most " + std::to_string(kMaxTreeNodes) + " nodes and " + std::to_string(kMaxTreeEndBoxes) +
           " return boxes";
}

}  // namespace

bool TreeDiagram::HasRoomFor(int16_t nodes, int16_t ends) const {
    int16_t endCount = 0;
    const int16_t nodeCount = CountBoxes(&endCount);
    if (nodeCount + nodes <= kMaxTreeNodes && endCount + ends <= kMaxTreeEndBoxes)
        return true;
    // The alert names the limit that was met.
    if (nodeCount + nodes > kMaxTreeNodes)
        Alert("A tree holds at most " + std::to_string(kMaxTreeNodes) + " nodes; this one has " +
              std::to_string(nodeCount) + ", so nothing was added.");
    else
        Alert("A tree holds at most " + std::to_string(kMaxTreeEndBoxes) + " return boxes; this one has " +
              std::to_string(endCount) + ", so nothing was added.");
    return false;
}

bool TreeDiagram::FitsForSaving() const {
    int16_t endCount = 0;
    const int16_t nodeCount = CountBoxes(&endCount);
    if (nodeCount <= kMaxTreeNodes && endCount <= kMaxTreeEndBoxes)
        return true;
    Alert(Limits() + "; \"" + name_ + "\" has " + std::to_string(nodeCount) + " nodes and " + std::to_string(endCount) +
          " return boxes, so it was not saved.");
    return false;
}
