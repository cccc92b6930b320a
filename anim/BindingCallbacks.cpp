/*
 * Keeps the callback set in a function-local static, built at the first call.
 */
#include "anim/BindingCallbacks.h"

BindingCallbacks& GetBindingCallbacks() {
    static BindingCallbacks callbacks;
    return callbacks;
}
