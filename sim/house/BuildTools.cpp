/*
 * Holds one pointer to the installed tools, never deleting it, and forwards requests there.
 */
#include "sim/house/BuildTools.h"

namespace {

BuildTools* gBuildTools = nullptr;

}  // namespace

void SetBuildTools(BuildTools* tools) {
    gBuildTools = tools;
}

void ClearCurrentBuildTool() {
    if (gBuildTools != nullptr) {
        gBuildTools->ClearCurrentTool();
    }
}
