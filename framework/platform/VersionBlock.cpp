/*
 * Keeps the installed block as a plain pointer, so the block must outlive its readers.
 */
#include "framework/platform/VersionBlock.h"

namespace {
const VersionBlock* gExecutableBlock = nullptr;
}

void SetExecutableVersionBlock(const VersionBlock* block) {
    gExecutableBlock = block;
}

const VersionBlock* GetExecutableVersionBlock() {
    return gExecutableBlock;
}
