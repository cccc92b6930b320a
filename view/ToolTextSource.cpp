/*
 * Holds the installed tool text source as a bare pointer; it is not owned here and must outlive
 * its installation.
 */
#include "view/ToolTextSource.h"

namespace {

const ToolTextSource* gSource = nullptr;

}  // namespace

const ToolTextSource* GetToolTextSource() {
    return gSource;
}

void SetToolTextSource(const ToolTextSource* source) {
    gSource = source;
}
