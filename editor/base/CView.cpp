/*
 * Gives a CView its window and routes that window's painting to OnDraw. View and window point at
 * each other and either may go first, so each clears the other's pointer when it does.
 */
#include "editor/base/CView.h"

#include "editor/base/CDC.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXWinMgrW95.h"

namespace {

class ViewWindow : public cJXWin {
public:
    ViewWindow(CView* view, cJXFont* font) : mView(view), mFont(font) {}
    ~ViewWindow() override {
        if (mView != nullptr)
            mView->ForgetWindow();
    }
    void Forget() { mView = nullptr; }

    // OnDraw always starts on white, with the buffer unlocked. The CDC lives only for this call,
    // so OnDraw must not keep it.
    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer == nullptr || !buffer->LockColor(kJXLockFill))
            return true;
        const JXRect& draw = GetDrawRect();
        buffer->FillRectCoords(buffer->MakeColor(255, 255, 255), draw.left, draw.top, draw.left + GetWidth(),
                               draw.top + GetHeight(), nullptr);
        buffer->UnlockColor(kJXLockFill);
        if (mView != nullptr) {
            CDC dc(buffer, mFont, draw.left, draw.top, GetHeight());
            mView->OnDraw(&dc);
        }
        return true;
    }

private:
    CView* mView;
    cJXFont* mFont;
};

}  // namespace

CView::~CView() {
    if (auto* window = static_cast<ViewWindow*>(mWindow)) {
        // Cut off first, so the window cannot call back into a view being destroyed.
        window->Forget();
        if (gWinMgr != nullptr && gWinMgr->IsLiveWindow(window))
            gWinMgr->DestroyWindow(window);
    }
}

bool CView::Create(cIJXWin* parent, const JXRect& rect, cJXFont* font) {
    if (mWindow != nullptr || parent == nullptr)
        return false;
    auto* window = new ViewWindow(this, font);
    window->SetRect(rect);
    // mWindow is set only after this succeeds, so a refused window leaves the view free for
    // another Create.
    if (!parent->AddChild(window)) {
        window->Forget();
        gWinMgr->DestroyWindow(window);
        return false;
    }
    mWindow = window;
    return true;
}

void CView::Invalidate() {
    if (mWindow != nullptr)
        mWindow->InvalidateWithAncestors();
}
