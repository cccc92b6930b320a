/*
 * Keeps a plain pointer to the framework object, taking no reference to it.
 */
#include "framework/core/cIJXFrameWork.h"

namespace {
cIJXFrameWork* gFrameWorkInterface = nullptr;
}

cIJXFrameWork* GetFrameWorkInterface() {
    return gFrameWorkInterface;
}

void SetFrameWorkInterface(cIJXFrameWork* frameWork) {
    gFrameWorkInterface = frameWork;
}
