/*
 * Shows rendered frames on the front surface, either by flipping or by copying only the damaged
 * rectangles. Damage for the current frame gathers at age 0 until Present shows it and moves the
 * lists one step on. When a lost surface cannot be restored, Present returns early and the damage
 * stays for the next call.
 */
#include "framework/gfx/AnimDevice.h"

AnimDevice::AnimDevice(IDirectDraw* directDraw, IDirectDrawSurface* front, IDirectDrawSurface* render, HWND window,
                       bool presentByFlipping)
    : mDirectDraw(directDraw), mFront(front), mRender(render), mWindow(window), mFlipping(presentByFlipping) {
    if (mRender != nullptr)
        mPresentRect = JXRect{0, 0, mRender->Width(), mRender->Height()};
}

XRDDamageList& AnimDevice::GetDamageList(int k) {
    // Any value other than 2 selects the previous frame's list.
    return mDamage.GetByAge(k == 2 ? 2 : 1);
}

void AnimDevice::AddDamageRect(const JXRect& rect) {
    mDamage.GetByAge(0).Add(rect);
}

void AnimDevice::SetScrollBlit(const JXRect& source, const JXRect& destination) {
    mScrollPending = true;
    mScrollSource = source;
    mScrollDestination = destination;
}

void AnimDevice::GetClientOrigin() {
    // The display is the window's client area: its origin is always (0, 0).
}

HRESULT AnimDevice::Present() {
    if (mFront == nullptr || mRender == nullptr)
        return DDERR_GENERIC;
    for (IDirectDrawSurface* surface : {mFront, mRender}) {
        if (surface->IsLost() == DDERR_SURFACELOST && surface->Restore() != DD_OK)
            return DDERR_SURFACELOST;
    }
    HRESULT result = DD_OK;
    if (mFlipping) {
        result = mFront->Flip(nullptr, DDFLIP_WAIT);
    } else {
        if (mScrollPending) {
            // The scroll moves pixels already on screen, so it must run before the damage is
            // copied over them.
            mFront->Blt(&mScrollDestination, mFront, &mScrollSource, DDBLT_WAIT, nullptr);
            mScrollPending = false;
        }
        // This frame's damage and the screen's damage gathered for it.
        XRDDamageList shown;
        shown.AddList(mDamage.GetByAge(0));
        shown.AddList(mDamage.GetByAge(2));
        shown.ClipTo(mPresentRect);
        for (const JXRect& r : shown.Rects()) {
            const HRESULT one = mFront->Blt(&r, mRender, &r, DDBLT_WAIT, nullptr);
            // A failed copy does not stop the others; the last failure is returned.
            result = one != DD_OK ? one : result;
        }
    }
    // The screen's list becomes the next frame's; this frame's becomes the previous one.
    mDamage.GetByAge(2).Clear();
    mDamage.StepBack();
    return result;
}
