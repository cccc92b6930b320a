/*
 * Keeps a skin's one mesh reference: SetRenderObject takes over the caller's and gives the old one
 * back.
 */
#include "anim/characters/Skin.h"

#include "anim/characters/BindingCallbacks.h"

Skin::~Skin() {
    SetRenderObject(nullptr);
}

void Skin::SetRenderObject(RenderObject* object) {
    if (renderObject_ != nullptr && GetBindingCallbacks().releaseRenderObject != nullptr) {
        GetBindingCallbacks().releaseRenderObject(renderObject_);
    }
    renderObject_ = object;
}
