/*
 * Shows a view's pages by printing them into a printer device context of its own and shrinking the
 * black and white dots to grey pictures. The dialog holds the state: current page, two-page
 * switch, zoom step and scroll offset. The ground window draws what PageRect and Picture give it
 * and passes mouse, wheel and scroll bar input back. A command changes the state, then
 * UpdateControls, FollowScroll and Redraw bring buttons, bar and drawing in line with it. Real
 * printing starts only after the dialog has closed with IDOK.
 */
#include "editor/printing/PrintPreview.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/base/CView.h"
#include "editor/base/DialogTemplate.h"
#include "editor/printing/ViewPrinting.h"
#include "editor/resources/DialogIds.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "host/MessageBox.h"
#include "host/Printer.h"

namespace {

// Room around the pages on the ground, and the depth of a page's shadow.
constexpr int32_t kMargin = 8;
constexpr int32_t kShadow = 3;
// A page's height over its width: a Letter page less margins, 10.5 by 8 inches.
constexpr int32_t kPageHigh = 21;
constexpr int32_t kPageWide = 16;
// Grey levels drawn, so that a row of a picture is a few long runs rather than many pixels.
constexpr int32_t kGreyStep = 16;

// The ground the pages lie on: grey, each page white paper with a black edge and a shadow. Dragging,
// the scroll bar and the wheel move a page taller than the ground.
class PreviewGround : public cJXWin {
public:
    explicit PreviewGround(PrintPreviewDialog* preview) : mPreview(preview) {}

    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer == nullptr || !buffer->LockColor(kJXLockFill))
            return true;
        const JXRect& draw = GetDrawRect();
        const JXRect ground{draw.left, draw.top, draw.left + GetWidth(), draw.top + GetHeight()};
        buffer->FillRect(buffer->MakeColor(128, 128, 128), ground, nullptr);
        const uint32_t black = buffer->MakeColor(0, 0, 0);
        // Two pages are always asked for; PageRect answers an empty rectangle for one that is not
        // shown, and the check below skips it.
        for (int32_t index = mPreview->CurrentPage(); index < mPreview->CurrentPage() + 2; ++index) {
            const JXRect page = mPreview->PageRect(index, mPreview->PageAreaWidth(), GetHeight());
            if (page.right <= page.left)
                continue;
            const JXRect at{draw.left + page.left, draw.top + page.top, draw.left + page.right, draw.top + page.bottom};
            // The order matters: the shadow first, then the black page over it, then the picture
            // one pixel further in, so that the black left around it forms the edge.
            buffer->FillRectCoords(black, at.left + kShadow, at.top + kShadow, at.right + kShadow, at.bottom + kShadow,
                                   &ground);
            buffer->FillRect(black, at, &ground);
            DrawPicture(buffer, JXRect{at.left + 1, at.top + 1, at.right - 1, at.bottom - 1}, index, ground);
        }
        buffer->UnlockColor(kJXLockFill);
        return true;
    }

    bool OnMouseDownL(int32_t, int32_t y, uint32_t) override {
        mDragY = y;
        // The capture keeps moves coming when the pointer leaves the ground, and OnMouseMove takes
        // it as the sign that a drag is under way.
        if (gWinMgr != nullptr)
            gWinMgr->SetCaptureWindow(this);
        return true;
    }
    bool OnMouseMove(int32_t, int32_t y, uint32_t) override {
        if (gWinMgr == nullptr || gWinMgr->GetCaptureWindow() != this)
            return true;
        // The page follows the pointer: a drag from y 100 up to 90 adds 10 to the scroll offset.
        // ScrollBy takes a step, so mDragY moves along with each call.
        mPreview->ScrollBy(mDragY - y);
        mDragY = y;
        return true;
    }
    bool OnMouseUpL(int32_t, int32_t, uint32_t) override {
        if (gWinMgr != nullptr)
            gWinMgr->ReleaseCaptureWindow(this);
        return true;
    }
    bool OnNotify(uintptr_t code, uintptr_t control) override {
        cJXWinScrollbar* bar = mPreview->GetScrollBar();
        // The control comes as the integer value of a cIJXWin pointer, so the bar is cast to that
        // base before comparing; the address of a base can differ from that of the whole object.
        if (bar == nullptr || control != reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(bar)))
            return cJXWin::OnNotify(code, control);
        if (code == kJXNotifyValue)
            mPreview->OnScrollBar();
        return true;
    }
    bool OnWheel(int32_t delta, uint32_t) override {
        mPreview->OnWheel(delta);
        return true;
    }

private:
    // The page's picture inside its edge, row by row in runs of one grey.
    void DrawPicture(cIJXBuffer* buffer, const JXRect& at, int32_t index, const JXRect& ground) {
        const int32_t width = at.right - at.left;
        const int32_t height = at.bottom - at.top;
        if (width <= 0 || height <= 0)
            return;
        // The reference holds only until a later Picture call clears the cache, so this page is
        // drawn completely before the next is asked for.
        const std::vector<uint8_t>& picture = mPreview->Picture(index, width, height);
        for (int32_t y = 0; y < height; ++y) {
            const int32_t row = at.top + y;
            if (row < ground.top || row >= ground.bottom)
                continue;
            const uint8_t* line = picture.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int32_t x = 0; x < width;) {
                int32_t end = x + 1;
                // Equal neighbours become one rectangle: greys 255 255 255 240 take two fills.
                while (end < width && line[end] == line[x])
                    ++end;
                buffer->FillRectCoords(buffer->MakeColor(line[x], line[x], line[x]), at.left + x, row, at.left + end,
                                       row + 1, &ground);
                x = end;
            }
        }
    }

    PrintPreviewDialog* mPreview;
    int32_t mDragY = 0;
};

host::PrinterSettings PreviewPrinter() {
    host::PrinterSettings settings;
    settings.output.clear();  // drawn, never written
    settings.dotsPerInch = PrintPreviewDialog::kDotsPerInch;
    return settings;
}

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(CView* view)
    : CDialog(kDialogPrintPreview), mView(view), mPrinter(host::CreatePrinterDC(PreviewPrinter())) {
    // If no device context could be made, the layout stays as constructed and Picture gives white
    // paper.
    if (mPrinter != nullptr)
        mLayout =
            ViewPageLayout::Make(view, mPrinter, GetDeviceCaps(mPrinter, HORZRES), GetDeviceCaps(mPrinter, VERTRES));
}

PrintPreviewDialog::~PrintPreviewDialog() {
    if (mPrinter != nullptr)
        DeleteDC(mPrinter);
}

bool PrintPreviewDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    UpdateControls();
    FollowScroll();
    return true;
}

cIJXWin* PrintPreviewDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont*) {
    if (control.id != kControlPreviewPage)
        return nullptr;
    mGround = new PreviewGround(this);
    // The template's size is kept because the scroll range and the width left for pages are
    // reckoned from it.
    mGroundWidth = control.rect.right - control.rect.left;
    mGroundHeight = control.rect.bottom - control.rect.top;
    if (cJXWinCtrlMgr* controls = GetWinCtrlMgr()) {
        mScrollBar = static_cast<cJXWinScrollbar*>(controls->CreateVerticalScrollbar(0, cQLString("SB Vertical")));
        mGround->AddChild(mScrollBar);
        mScrollBar->SetOwner(mGround);
        mScrollBar->SetRect(JXRect{mGroundWidth - kScrollBarThickness, 0, mGroundWidth, mGroundHeight});
        // Starts hidden; FollowScroll shows it once a page is too tall for the ground.
        mScrollBar->Hide();
    }
    return mGround;
}

bool PrintPreviewDialog::OnCommand(uint32_t id) {
    switch (id) {
        case kControlPreviewPrint:
            EndDialog(IDOK);
            return true;
        case kControlPreviewNext:
            // OnWheel sends Next and Prev without looking at whether the buttons are enabled, so
            // the limits are applied here as well.
            mPage = std::min(mPage + 1, PageCount() - 1);
            break;
        case kControlPreviewPrev:
            mPage = std::max(mPage - 1, 0);
            break;
        case kControlPreviewTwoPage:
            mTwoPages = !mTwoPages;
            break;
        case kControlPreviewZoomIn:
            mZoom = std::min(mZoom + 1, kZoomLevels - 1);
            break;
        case kControlPreviewZoomOut:
            mZoom = std::max(mZoom - 1, 0);
            break;
        default:
            return CDialog::OnCommand(id);
    }
    // The page's place or size may have changed, so the old offset means nothing and the view
    // starts at the top again.
    mScroll = 0;
    UpdateControls();
    FollowScroll();
    Redraw();
    return true;
}

void PrintPreviewDialog::ScrollBy(int32_t pixels) {
    // MaxScroll is negative for a page that fits; std::clamp needs an upper bound not below the
    // lower one, hence the 0.
    const int32_t scroll = std::clamp(mScroll + pixels, 0, std::max(MaxScroll(), 0));
    if (scroll == mScroll)
        return;
    mScroll = scroll;
    FollowScroll();
    Redraw();
}

void PrintPreviewDialog::OnScrollBar() {
    // FollowScroll sets mFollowing while it adjusts the bar, so that a notice caused by that does
    // not scroll again.
    if (mScrollBar == nullptr || mFollowing || GetWindow() == nullptr)
        return;
    ScrollBy(mScrollBar->GetValue() - mScroll);
}

void PrintPreviewDialog::OnWheel(int32_t delta) {
    // A notch turned away from the user shows what lies above; on a page that fits the ground (the
    // whole page shows), the page before, and toward the user the page after.
    if (MaxScroll() > 0) {
        ScrollBy(-delta * kWheelStep / kJXWheelNotch);
        return;
    }
    // Only whole notches turn pages; a smaller delta divides to 0.
    const int32_t notches = delta / kJXWheelNotch;
    for (int32_t i = 0; i < std::abs(notches); ++i)
        OnCommand(notches > 0 ? kControlPreviewPrev : kControlPreviewNext);
}

// PageRect has already taken mScroll off the bottom, so it is added back to make the result
// independent of the current offset. In a ground 400 high, a page bottom of 500 at offset 0 gives
// 500 + 3 + 8 - 400 = 111; at offset 50 the bottom is 450 and the result is again 111. Zero or
// less means that the page fits.
int32_t PrintPreviewDialog::MaxScrollAt(int32_t width) const {
    const JXRect page = PageRect(mPage, width, mGroundHeight);
    return page.bottom + mScroll + kShadow + kMargin - mGroundHeight;
}

int32_t PrintPreviewDialog::MaxScroll() const {
    return MaxScrollAt(PageAreaWidth());
}

// Asked for the width that is left beside the bar, whether it shows or not. Using MaxScroll here
// would recurse without end, since that goes through PageAreaWidth back to this method.
bool PrintPreviewDialog::Scrolls() const {
    return MaxScrollAt(mGroundWidth - kScrollBarThickness) > 0;
}

int32_t PrintPreviewDialog::PageAreaWidth() const {
    return mGroundWidth - (Scrolls() ? kScrollBarThickness : 0);
}

void PrintPreviewDialog::FollowScroll() {
    // The bar goes with the dialog's window.
    if (mScrollBar == nullptr || mFollowing || GetWindow() == nullptr)
        return;
    mFollowing = true;
    const int32_t most = std::max(MaxScroll(), 0);
    if (Scrolls())
        mScrollBar->Show();
    else
        mScrollBar->Hide();
    const int32_t line = kWheelStep / 3;
    mScrollBar->ShowPixelRange(most, line, std::max(1, mGroundHeight - line), mScroll);
    mFollowing = false;
}

JXRect PrintPreviewDialog::PageRect(int32_t index, int32_t width, int32_t height) const {
    const bool two = ShowsTwoPages();
    // Only mPage passes, and mPage + 1 when two pages show, as long as the document has them.
    if (index < mPage || index >= PageCount() || index > mPage + (two ? 1 : 0))
        return JXRect{0, 0, 0, 0};
    // The whole page in the ground's height, or the ground's width for two pages side by side.
    const int32_t roomWide = width - 2 * kMargin - kShadow;
    // For one unzoomed page in a ground of 600 by 400: pageWide = 381 * 16 / 21 = 290, pageHigh =
    // 380, left = 153 and top = 8.
    int32_t pageWide = (height - 2 * kMargin - kShadow) * kPageWide / kPageHigh;
    if (two)
        pageWide = std::min(pageWide, (roomWide - kMargin - kShadow) / 2);
    // Zoomed: from the whole page to the ground's width in even steps.
    pageWide += (std::max(roomWide, pageWide) - pageWide) * mZoom / (kZoomLevels - 1);
    // The height follows the zoomed width. At the last zoom step the same ground gives a page 581
    // wide and 762 high, which then has to be scrolled.
    const int32_t pageHigh = pageWide * kPageHigh / kPageWide;
    // Two pages lie a margin and a shadow apart. In the same ground each is 285 wide, the row is
    // 581, and the pages start at 8 and 304.
    const int32_t row = two ? 2 * pageWide + kMargin + kShadow : pageWide;
    int32_t left = (width - kShadow - row) / 2 + (index - mPage) * (pageWide + kMargin + kShadow);
    left = std::max(left, kMargin);
    // A page that fits is centred; a taller one starts at the margin and moves up by the scroll
    // offset.
    const int32_t top = std::max((height - kShadow - pageHigh) / 2, kMargin) - mScroll;
    return JXRect{left, top, left + pageWide, top + pageHigh};
}

const std::vector<uint8_t>& PrintPreviewDialog::Picture(int32_t index, int32_t width, int32_t height) {
    const auto key = std::make_tuple(index, width, height);
    auto found = mPictures.find(key);
    if (found != mPictures.end())
        return found->second;
    // Clearing must come before the new entry is made, or the picture about to be returned would
    // go too.
    if (mPictures.size() > 8)
        mPictures.clear();  // pictures of other sizes and pages are drawn again when needed
    std::vector<uint8_t>& picture = mPictures[key];
    // White from the start, so that any failure below still returns, and caches, a blank page of
    // the right size.
    picture.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 255);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    if (mPrinter == nullptr || StartDocA(mPrinter, &info) <= 0)
        return picture;
    if (StartPage(mPrinter) > 0) {
        DrawViewPage(mView, mPrinter, mLayout, index);
        int pitch = 0;
        // The dots are read before EndPage closes the page. Null bits skip the counting loop and
        // leave the page white.
        const uint8_t* bits = host::PrinterPageBits(mPrinter, &pitch);
        const int64_t dotsWide = GetDeviceCaps(mPrinter, HORZRES);
        const int64_t dotsHigh = GetDeviceCaps(mPrinter, VERTRES);
        // Each pixel counts the black dots of its block; its grey falls twice as fast as the share of
        // black, so that thin printed lines stay readable when shrunk.
        std::vector<int32_t> black(picture.size(), 0);
        for (int64_t y = 0; bits != nullptr && y < dotsHigh; ++y) {
            const uint8_t* dots = bits + y * pitch;
            // Dots go to pixels by proportion, in 64 bits. With 800 dots over 200 pixels, dots 0
            // to 3 count for pixel 0 and dot 799 for pixel 199.
            const size_t rowStart = static_cast<size_t>(y * height / dotsHigh) * static_cast<size_t>(width);
            for (int64_t x = 0; x < dotsWide; ++x) {
                // One bit per dot, the highest bit leftmost, a set bit white. Moving x to the
                // byte's last dot lets the loop's ++x start on the next byte.
                if (dots[x >> 3] == 0xFF) {
                    x |= 7;  // eight white dots
                    continue;
                }
                if ((dots[x >> 3] & (0x80 >> (x & 7))) == 0)
                    ++black[rowStart + static_cast<size_t>(x * width / dotsWide)];
            }
        }
        // The average number of dots per pixel; at least 1, so that a picture larger than the page
        // does not divide by zero.
        const int64_t block = std::max<int64_t>(1, (dotsWide * dotsHigh) / (int64_t{width} * height));
        for (size_t i = 0; i < picture.size(); ++i) {
            // With a block of 16 dots, 4 black ones give 255 - 127 = 128, and 8 or more give 0.
            // The next line rounds up to a multiple of kGreyStep, so white becomes 256 and is
            // capped at 255.
            const int64_t grey = std::max<int64_t>(0, 255 - 2 * 255 * black[i] / block);
            picture[i] = static_cast<uint8_t>(std::min<int64_t>(255, (grey + kGreyStep - 1) / kGreyStep * kGreyStep));
        }
        EndPage(mPrinter);
    }
    // Also reached when StartPage failed, since the document begun above must be ended either way.
    EndDoc(mPrinter);
    return picture;
}

void PrintPreviewDialog::UpdateControls() {
    auto enable = [this](uint32_t id, bool on) {
        if (cIJXWin* control = GetDlgItem(id)) {
            control->SetFlag(kJXWinEnabled, on);
            control->InvalidateWithAncestors();
        }
    };
    // The last page can stand alone in two-page view. With 5 pages, mPage 3 reads "Pages 4-5 of 5"
    // and mPage 4 reads "Page 5 of 5"; Next is disabled for both.
    const int32_t shown = ShowsTwoPages() && mPage + 1 < PageCount() ? 2 : 1;
    enable(kControlPreviewNext, mPage + shown < PageCount());
    enable(kControlPreviewPrev, mPage > 0);
    enable(kControlPreviewTwoPage, mZoom == 0 && PageCount() > 1);
    enable(kControlPreviewZoomIn, mZoom + 1 < kZoomLevels);
    enable(kControlPreviewZoomOut, mZoom > 0);
    // The caption names what a press will bring, not what shows now.
    if (cIJXWin* twoPage = GetDlgItem(kControlPreviewTwoPage))
        twoPage->SetCaption(cQLString(mTwoPages ? "One Page" : "Two Page"));
    char line[64];
    if (shown == 2)
        std::snprintf(line, sizeof line, "Pages %d-%d of %d", mPage + 1, mPage + 2, PageCount());
    else
        std::snprintf(line, sizeof line, "Page %d of %d", mPage + 1, PageCount());
    SetDlgItemText(kControlPreviewPageNumber, line);
}

void PrintPreviewDialog::Redraw() {
    // The ground goes with the dialog's window.
    if (mGround != nullptr && GetWindow() != nullptr)
        mGround->InvalidateWithAncestors();
}

void ShowPrintPreview(CView* view) {
    PrintPreviewDialog preview(view);
    // The Print button ends the dialog with IDOK; any other result prints nothing.
    if (preview.DoModal() == IDOK)
        PrintView(view, false);
}
