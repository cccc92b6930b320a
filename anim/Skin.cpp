/*
 * Swaps a skin's render object, handing the old one to the release callback if installed;
 * destruction swaps in null.
 */
#include "anim/Skin.h"

#include "anim/BindingCallbacks.h"

Skin::~Skin() {
    SetRenderObject(nullptr);
}

void Skin::SetRenderObject(RenderObject* object) {
    if (renderObject_ != nullptr && GetBindingCallbacks().releaseRenderObject != nullptr) {
        GetBindingCallbacks().releaseRenderObject(renderObject_);
    }
    renderObject_ = object;
}
