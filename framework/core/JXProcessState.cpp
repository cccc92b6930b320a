/*
 * Defines the shared process globals; the application counts as active from the start.
 */
#include "framework/core/JXProcessState.h"

HMODULE gModuleHandle = nullptr;
int32_t gApplicationActive = 1;
