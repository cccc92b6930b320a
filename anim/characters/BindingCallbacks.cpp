/*
 * Holds the one shared set of hooks, built on first use.
 */
#include "anim/characters/BindingCallbacks.h"

BindingCallbacks& GetBindingCallbacks() {
    static BindingCallbacks callbacks;
    return callbacks;
}
