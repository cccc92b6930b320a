/*
 * Runs the common part of the text viewers: opening, filling and refilling one text control, and
 * keeping a register of live viewers. Each viewer enters its address in the register when
 * constructed and removes it when destroyed, so IsOpen can judge a pointer without dereferencing
 * it. Title() and Text() are supplied by the derived viewer, and both the first showing and
 * ShowResource fetch them through ShowTitleAndText.
 */
#include "editor/browsers/ResourceTextViewer.h"

#include <set>

#include "editor/base/DialogTemplate.h"
#include "editor/base/ResFileName.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXTextDumpWindow.h"

namespace {

constexpr int32_t kFixedFontSize = 12;

std::set<const ResourceTextViewer*>& OpenViewers() {
    static std::set<const ResourceTextViewer*> viewers;
    return viewers;
}

}  // namespace

ResourceTextViewer::ResourceTextViewer(uint32_t templateId, int32_t kind, iResFile* file, uint32_t type, int16_t id,
                                       bool fixedFont)
    : BrowserWindow(templateId, kind), mFile(file), mType(type), mId(id), mFixedFont(fixedFont) {
    OpenViewers().insert(this);
}

bool ResourceTextViewer::IsOpen(const ResourceTextViewer* viewer) {
    return OpenViewers().count(viewer) != 0;
}

ResourceTextViewer::~ResourceTextViewer() {
    OpenViewers().erase(this);
    // The text control only borrows the font and draws nothing while it is destroyed.
    GiveBackControlFont(&mOwnFont, &mOwnFontTaken);
}

bool ResourceTextViewer::OpenTextViewer(ResourceTextViewer* viewer) {
    // Opened here and not in the constructor: OnInitDialog needs Title() and Text(), which are
    // pure virtual in this class and can be called only once the derived viewer is constructed.
    if (viewer->Open())
        return true;
    delete viewer;
    return false;
}

bool ResourceTextViewer::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowTitleAndText();
    // The dump is the window's one control: the keys that scroll it work without a click first.
    if (GetWindow() != nullptr)
        GetWindow()->SetInitialFocus(GetText());
    return true;
}

void ResourceTextViewer::ShowResource(iResFile* file, uint32_t type, int16_t id) {
    // The three fields must be set before the refill, since Title() and Text() read them through
    // the getters.
    mFile = file;
    mType = type;
    mId = id;
    ShowTitleAndText();
    if (cJXTextDumpWindow* text = GetText())
        text->SetTopRow(0);
}

std::string ResourceTextViewer::InFileName() const {
    return " in " + ResFileName(mFile);
}

void ResourceTextViewer::ShowTitleAndText() {
    SetWindowText(Title());
    if (cJXTextDumpWindow* text = GetText())
        text->SetText(Text());
}

cJXTextDumpWindow* ResourceTextViewer::GetText() const {
    return dynamic_cast<cJXTextDumpWindow*>(GetDlgItem(kControlResourceText));
}

cIJXWin* ResourceTextViewer::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    if (control.id != kControlResourceText)
        return nullptr;
    auto* text = new cJXTextDumpWindow();
    // The fixed font is taken at most once per viewer; if it cannot be had, the text falls back to
    // the dialog's font.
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
