/*
 * Keeps the one game host pointer, not owned, null until set.
 */
#include "editor/app/EditorGameHost.h"

namespace {
IEditorGameHost* gGameHost = nullptr;
}  // namespace

void SetEditorGameHost(IEditorGameHost* host) {
    gGameHost = host;
}

IEditorGameHost* GetEditorGameHost() {
    return gGameHost;
}
