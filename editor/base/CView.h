// The editor's view base: a white window inside a frame that draws itself through OnDraw.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"

class CDC;
class CDocument;
class cJXFont;

class CView {
public:
    virtual ~CView();
    // Makes the view's window as a child of `parent` at `rect`; false when it exists already.
    bool Create(cIJXWin* parent, const JXRect& rect, cJXFont* font);
    virtual void OnDraw(CDC* dc) = 0;
    // A command the frame passes on (printing); true when handled.
    virtual bool OnCommand(uint32_t id) { return false; }
    void Invalidate();

    cIJXWin* GetWindow() const { return mWindow; }
    CDocument* GetDocument() const { return mDocument; }
    void SetDocument(CDocument* document) { mDocument = document; }
    // The window went with its parent.
    void ForgetWindow() { mWindow = nullptr; }

private:
    cIJXWin* mWindow = nullptr;
    CDocument* mDocument = nullptr;
};
