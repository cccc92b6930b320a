// A render object that draws another, so that several characters can share one mesh. It refers only
// to objects of kind T; anything else leaves it unbound.
#pragma once

#include "XRD/objects/RenderObject.h"

template <typename T>
class RenderRef : public RenderRefBase {
public:
    explicit RenderRef(T* target = nullptr) : mTarget(target) {
        if (mTarget != nullptr) {
            mTarget->AddRef();
        }
    }

    XRDResult SetTarget(RenderObject* object) override {
        if (mTarget != nullptr) {
            mTarget->Release();
            mTarget = nullptr;
        }
        T* target = dynamic_cast<T*>(object);
        if (target == nullptr) {
            return XRD_ERR_RENDER_REF_TYPE;
        }
        target->AddRef();
        mTarget = target;
        return XRD_OK;
    }

    XRDResult Render(Viewport3D* viewport, int32_t mode) override {
        if (mTarget == nullptr) {
            return XRD_ERR_UNBOUND_REF;
        }
        XRDResult result = mTarget->Render(viewport, mode);
        mScreenRect = result == XRD_OK ? mTarget->GetScreenRect() : kEmptyScreenRect;
        return result;
    }

    // An unbound reference has an empty box and never changes.
    BoundingBox GetBounds() override { return mTarget != nullptr ? mTarget->GetBounds() : BoundingBox{}; }
    bool IsChanged() override { return mTarget != nullptr && mTarget->IsChanged(); }

    T* GetTarget() const { return mTarget; }

protected:
    ~RenderRef() override {
        if (mTarget != nullptr) {
            mTarget->Release();
        }
    }

private:
    T* mTarget;
};
