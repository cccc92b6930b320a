#include "editor/browsers/ResourceTextViewer.h"

#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/cJXTextDumpWindow.h"

namespace {

constexpr int32_t kFixedFontSize = 12;

}  // namespace

ResourceTextViewer::ResourceTextViewer(uint32_t templateId, int32_t kind, iResFile* file, uint32_t type, int16_t id,
                                       bool fixedFont)
    : BrowserWindow(templateId, kind), mFile(file), mType(type), mId(id), mFixedFont(fixedFont) {}

ResourceTextViewer::~ResourceTextViewer() {
    // The text control only borrows the font and draws nothing while it is destroyed.
    GiveBackControlFont(&mOwnFont, &mOwnFontTaken);
}

bool ResourceTextViewer::OpenTextViewer(ResourceTextViewer* viewer) {
    if (viewer->Open())
        return true;
    delete viewer;
    return false;
}

bool ResourceTextViewer::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::string title = Title();
    if (!title.empty())
        SetWindowText(title);
    GetText()->SetText(Text());
    return true;
}

cJXTextDumpWindow* ResourceTextViewer::GetText() const {
    return dynamic_cast<cJXTextDumpWindow*>(GetDlgItem(kControlResourceText));
}

cIJXWin* ResourceTextViewer::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    if (control.id != kControlResourceText)
        return nullptr;
    auto* text = new cJXTextDumpWindow();
    if (mFixedFont && mOwnFont == nullptr) {
        mOwnFont = TakeControlFont(kJXFixedFontFace, kFixedFontSize, 0);
        mOwnFontTaken = mOwnFont != nullptr;
    }
    text->SetFont(mOwnFont != nullptr ? mOwnFont : font);
    return text;
}

void ResourceTextViewer::OnSize() {
    PlaceControl(kControlResourceText, JXRect{1, 1, ClientWidth() - 1, ClientHeight() - 1});
}
