/*
 * Routes each lost tree id either to the newest living scan or, with none, straight to an alert.
 * Scans form a chain in which each remembers the one it displaced and puts it back when it ends,
 * so they must end in the reverse order of their making, as local variables do.
 */
#include "editor/diagrams/LostTreeIds.h"

#include <algorithm>
#include <string>

#include "editor/diagrams/TreeDiagramBox.h"
#include "resfile/toolbox/ShowAlert.h"

namespace {

LostTreeIdScan* gCurrentScan = nullptr;

void Alert(const std::string& message) {
    uint8_t text[256];
    TreeTextToPStr(message, text);
    ShowAlert(text);
}

}  // namespace

LostTreeIdScan::LostTreeIdScan() : mOuter(gCurrentScan) {
    gCurrentScan = this;
}

LostTreeIdScan::~LostTreeIdScan() {
    gCurrentScan = mOuter;
    Report();
}

void LostTreeIdScan::Report() {
    if (mIds.empty())
        return;
    std::string ids;
    for (const int16_t id : mIds)
        ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    // Emptied so that the destructor does not name again what an earlier Report has shown.
    mIds.clear();
    Alert(ids.find(',') == std::string::npos ? "Seem to have lost tree id:" + ids + "  Setting node id to error"
                                             : "Seem to have lost tree ids: " + ids + "  Setting node ids to error");
}

void ReportLostTreeId(int16_t treeId) {
    if (gCurrentScan == nullptr) {
        Alert("Seem to have lost tree id:" + std::to_string(treeId) + "  Setting node id to error");
        return;
    }
    std::vector<int16_t>& ids = gCurrentScan->mIds;
    if (std::find(ids.begin(), ids.end(), treeId) == ids.end())
        ids.push_back(treeId);
}
