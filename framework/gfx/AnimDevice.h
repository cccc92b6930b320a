// The presentation device the game attaches to the screen buffer: it presents the frame itself,
// from its render surface, using a ring of three damage lists (the frame being built, the previous
// frame's and the oldest, which also gathers the screen's damage for the next frame).
#pragma once

#include "framework/gfx/XRDDamageList.h"
#include "host/DirectDraw.h"
#include "resfile/CQTSizedQueue.h"

class Device3D {
public:
    virtual ~Device3D() = default;
    // Shows the frame; the result is not used by the screen buffer.
    virtual HRESULT Present() = 0;
};

class AnimDevice : public Device3D {
public:
    // The device draws into `render` and shows it on `front`, by flipping or by copying rectangles.
    AnimDevice(IDirectDraw* directDraw, IDirectDrawSurface* front, IDirectDrawSurface* render, HWND window,
               bool presentByFlipping);

    // Copies the damaged rectangles of the frame (or flips), then rolls the ring.
    HRESULT Present() override;

    // k = 2: the oldest list of the ring; any other k: the previous frame's.
    XRDDamageList& GetDamageList(int k);
    // The list of the frame being built.
    XRDDamageList& GetCurrentDamageList() { return mDamage.GetByAge(0); }
    CQTSizedQueue<XRDDamageList, 3>& GetDamageRing() { return mDamage; }
    void AddDamageRect(const JXRect& rect);
    // A copy on the front buffer done once, at the next windowed present.
    void SetScrollBlit(const JXRect& source, const JXRect& destination);
    void GetClientOrigin();

    IDirectDraw* GetDirectDraw() const { return mDirectDraw; }
    IDirectDrawSurface* GetRenderSurface() const { return mRender; }
    // The depth surface drawn beside the render surface; not owned.
    void SetDepthSurface(IDirectDrawSurface* depth) { mDepth = depth; }
    IDirectDrawSurface* GetDepthSurface() const { return mDepth; }
    HWND GetWindow() const { return mWindow; }
    bool PresentsByFlipping() const { return mFlipping; }
    const JXRect& GetPresentRect() const { return mPresentRect; }

private:
    IDirectDraw* mDirectDraw;
    IDirectDrawSurface* mFront;
    IDirectDrawSurface* mRender;
    IDirectDrawSurface* mDepth = nullptr;
    HWND mWindow;
    bool mFlipping;
    JXRect mPresentRect{0, 0, 0, 0};
    CQTSizedQueue<XRDDamageList, 3> mDamage;
    bool mScrollPending = false;
    JXRect mScrollSource{0, 0, 0, 0};
    JXRect mScrollDestination{0, 0, 0, 0};
};
