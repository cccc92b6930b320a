// Print Preview: the view's pages drawn as the printer draws them and shown as white paper on a grey
// ground, one page or two side by side, at three sizes (the whole page, between, the page's width);
// a page taller than the ground is moved by dragging it, by the scroll bar that then stands at the
// ground's right and by the mouse wheel, which turns the pages while the whole page shows. Buttons:
// Print..., Next Page, Prev Page, Two Page (One Page while two show), Zoom In, Zoom Out and Close; the
// line beside them names the pages shown.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "editor/base/CDialog.h"
#include "editor/printing/ViewPageLayout.h"
#include "host/Gdi.h"

class CView;
class cJXWinScrollbar;

class PrintPreviewDialog : public CDialog {
public:
    // The pages are drawn at this resolution for the screen, whatever the printer's.
    static constexpr int kDotsPerInch = 150;
    static constexpr int32_t kZoomLevels = 3;
    static constexpr int32_t kScrollBarThickness = 16;
    // A wheel notch moves the page this many pixels; the scroll bar's arrows a third of it.
    static constexpr int32_t kWheelStep = 48;

    explicit PrintPreviewDialog(CView* view);
    ~PrintPreviewDialog() override;
    bool OnInitDialog() override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    bool OnCommand(uint32_t id) override;

    int32_t PageCount() const { return mLayout.PageCount(); }
    // The first page shown, from 0.
    int32_t CurrentPage() const { return mPage; }
    bool ShowsTwoPages() const { return mTwoPages && mZoom == 0 && PageCount() > 1; }
    int32_t Zoom() const { return mZoom; }
    // How far the zoomed page is moved up, in pixels of the ground.
    int32_t Scroll() const { return mScroll; }
    void ScrollBy(int32_t pixels);
    // Whether the page is taller than the ground, so that the scroll bar shows.
    bool Scrolls() const;
    // The width the pages lie in: the ground's, less the scroll bar while it shows.
    int32_t PageAreaWidth() const;
    cJXWinScrollbar* GetScrollBar() const { return mScrollBar; }
    // The ground's scroll bar moved.
    void OnScrollBar();
    // The wheel turned over the ground: it moves a page taller than the ground, else turns the pages.
    void OnWheel(int32_t delta);
    // Where page `index` lies on the ground (the custom control), with the ground `width` x `height`;
    // empty when it is not shown.
    JXRect PageRect(int32_t index, int32_t width, int32_t height) const;
    // Page `index` as `width` x `height` grey levels (0 black, 255 white), drawn once per size.
    const std::vector<uint8_t>& Picture(int32_t index, int32_t width, int32_t height);

private:
    // The buttons offered and the line naming the pages, after each change.
    void UpdateControls();
    void Redraw();
    int32_t MaxScroll() const;
    int32_t MaxScrollAt(int32_t width) const;
    // The scroll bar shown or hidden, its range and value, as the page now lies.
    void FollowScroll();

    CView* mView;
    HDC mPrinter = nullptr;
    ViewPageLayout mLayout;
    int32_t mPage = 0;
    bool mTwoPages = false;
    int32_t mZoom = 0;
    int32_t mScroll = 0;
    cIJXWin* mGround = nullptr;
    cJXWinScrollbar* mScrollBar = nullptr;
    bool mFollowing = false;
    int32_t mGroundWidth = 0;
    int32_t mGroundHeight = 0;
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::vector<uint8_t>> mPictures;
};

// The dialog, modal; its Print button prints the view through the print dialog.
void ShowPrintPreview(CView* view);
