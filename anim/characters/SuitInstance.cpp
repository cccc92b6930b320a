/*
 * Makes skin bindings through the shared callbacks and undoes them when the instance ends.
 */
#include "anim/characters/SuitInstance.h"

#include "anim/characters/Suit.h"

SuitInstance::SuitInstance(Skeleton* skeleton, Suit* suit) : skeleton_(skeleton), suit_(suit) {
    suit_->AddRef();
}

SuitInstance::~SuitInstance() {
    const BindingCallbacks& callbacks = GetBindingCallbacks();
    for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
        if (callbacks.destroyBinding != nullptr) {
            callbacks.destroyBinding(skeleton_, suit_, binding->bone, binding->skin, binding->reference);
        }
    }
    // Comes last: this may delete the suit and its skins, which the callbacks above still receive.
    suit_->Release();
}

void SuitInstance::Bind(Bone* bone, Skin* skin) {
    const BindingCallbacks& callbacks = GetBindingCallbacks();
    SuitBinding binding{bone, skin, nullptr};
    if (callbacks.createBinding != nullptr) {
        binding.reference = callbacks.createBinding(skeleton_, suit_, bone, skin);
    }
    // Kept even when the reference is null, so destroyBinding must accept a null reference.
    bindings_.push_back(binding);
}
