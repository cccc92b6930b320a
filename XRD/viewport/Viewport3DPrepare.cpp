// Scene preparation: before the meshes are drawn, every damaged rectangle of the render surface and
// of its depth gets the background picture and depth back.
#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/viewport/Viewport3D.h"

XRDResult Viewport3D::PrepareScene(bool clearDepth) {
    // The device may be missing, and both it and the Direct3D viewport must be there before any
    // damage is looked at.
    AnimDevice* anim = mDevice != nullptr ? mDevice->GetAnimDevice() : nullptr;
    if (anim == nullptr || mD3DViewport == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    // DirectDraw surfaces can lose their memory, after a mode switch for example. The result of
    // the restore is dropped on purpose, so preparation goes on either way.
    if (IDirectDrawSurface* front = anim->GetFrontSurface(); front != nullptr && front->IsLost() == DDERR_SURFACELOST)
        (void)anim->RestoreSurfaces();
    // With page flipping the surface now drawn into last showed the frame before the previous one,
    // so it needs damage of age 2; without flipping, age 1 is enough.
    const int32_t age = anim->IsPageFlipping() ? 2 : 1;
    XRDDamageList& list = GetDamageList(age);
    list.AddList(anim->GetDamageList(age));
    if (list.IsEmpty())
        return Keep(XRD_OK);
    list.ClipTo(mRect);
    return RestoreBackground(list, clearDepth);
}

XRDResult Viewport3D::RestoreBackground(const XRDDamageList& list, bool clearDepth) {
    AnimDevice* anim = mDevice != nullptr ? mDevice->GetAnimDevice() : nullptr;
    if (anim == nullptr || mD3DViewport == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    // Colour is cleared only when no background picture will be blitted over it. With a picture
    // and no depth request the flags stay 0 and the Clear call is skipped.
    uint32_t flags = 0;
    if (mBackground == nullptr)
        flags |= D3DCLEAR_TARGET;
    if (clearDepth)
        flags |= D3DCLEAR_ZBUFFER;
    XRDResult result = XRD_OK;
    if (flags != 0) {
        mClearRects.clear();
        for (const JXRect& r : list.Rects())
            mClearRects.push_back(D3DRECT{r.left, r.top, r.right, r.bottom});
        result = mD3DViewport->Clear(static_cast<uint32_t>(mClearRects.size()), mClearRects.data(), flags);
        if (result != D3D_OK)
            return Keep(result);
    }
    if (mBackground != nullptr) {
        for (const JXRect& r : list.Rects()) {
            // The picture's origin is the viewport's corner, while damage is in surface
            // coordinates. With mRect.left at 100, damage from 120 to 150 reads picture columns 20
            // to 50 and lands at 120.
            const JXRect source{r.left - mRect.left, r.top - mRect.top, r.right - mRect.left, r.bottom - mRect.top};
            result = anim->BlitToRenderSurface(mBackground, source, POINT{r.left, r.top}, nullptr, 0);
            if (result != XRD_OK)
                return Keep(result);
        }
    }
    return Keep(XRD_OK);
}
