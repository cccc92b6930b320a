/*
 * Loads mouse cursors, puts one at a time on screen and keeps them by id. Each cursor settles on
 * one of two forms before loading: a system handle shown with SetCursor, or a bitmap given to the
 * graphic system as its overlay. Apply switches the other form off, so that two pointers are not
 * seen together, and records the cursor in a file-wide pointer that its destructor consults. The
 * manager deletes the cursors still registered when it shuts down.
 */
#include "framework/gfx/cQLCursor.h"

#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWin.h"
#include "host/ShownName.h"

namespace {

// Does not own the cursor. Apply sets it and the destructor of that same cursor clears it, so it
// does not outlive the object.
cQLCursor* gShownCursor = nullptr;

cIJXGraphicSystem* GraphicSystem() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetGraphicSystem() : nullptr;
}

const char* StockCursorName(int32_t type) {
    switch (type) {
        case 0:
            return IDC_ARROW;
        case 1:
            return IDC_CROSS;
        case 2:
            return IDC_IBEAM;
        case 4:
            return IDC_NO;
        case 5:
            return IDC_SIZEALL;
        case 6:
            return IDC_SIZENESW;
        case 7:
            return IDC_SIZENS;
        case 8:
            return IDC_SIZENWSE;
        case 9:
            return IDC_SIZEWE;
        case 10:
            return IDC_UPARROW;
        case 14:
            return IDC_WAIT;
        default:
            // Types without a stock shape, such as 3 or 11, end here; the cursor made for them
            // keeps a null handle.
            return nullptr;
    }
}

}  // namespace

// ---- cQLCursor

cQLCursor::cQLCursor() = default;

cQLCursor::cQLCursor(const cQLString& name) {
    cIJXGraphicSystem* graphics = GraphicSystem();
    // Must be settled before Load, which picks the file to read by it. It is not asked again
    // later, and without a graphic system the system form is taken.
    mUsesSystemCursor = graphics == nullptr || graphics->UsesSystemCursor();
    Load(name);
}

cQLCursor::~cQLCursor() {
    // A cursor deleted while on screen takes itself off first.
    if (gShownCursor == this) {
        // The overlay is taken off while the image still exists, since the image is deleted
        // further down.
        if (mImage != nullptr && GraphicSystem() != nullptr)
            GraphicSystem()->SetOverlay(nullptr);
        ::SetCursor(nullptr);
        gShownCursor = nullptr;
    }
    if (mHandle != nullptr)
        DestroyCursor(mHandle);
    delete mImage;
}

cQLCursor* cQLCursor::GetShown() {
    return gShownCursor;
}

cQLString cQLCursor::BitmapName(const cQLString& name) {
    const uint32_t length = name.GetLength();
    // Keeps the subtraction of 4 below from wrapping around, as the length is unsigned.
    if (length < 4)
        return cQLString();
    cQLString ending = name.Right(4);
    // Only the copied ending is lowered, so "Hand.CUR" matches and gives "Hand.bmp" with the case
    // of its stem kept.
    ending.ToLower();
    if (!ending.IsEqual(cQLString(".cur")))
        return cQLString();
    cQLString bitmap = name.Left(length - 4);
    bitmap.Append(".bmp");
    return bitmap;
}

void cQLCursor::NoteLoadError(const cQLString& text) {
    mLoadError = text;
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    if (frameWork != nullptr && frameWork->GetDebugStream() != nullptr) {
        cQLString line("Cursor ");
        line.Append(text.GetCString());
        line.Append("\n");
        frameWork->GetDebugStream()->WriteText(line.GetCString());
    }
}

bool cQLCursor::Load(const cQLString& name) {
    // The old handle and image are released and nulled before the first early return, so a failed
    // load leaves the cursor empty and not with stale pointers.
    if (mHandle != nullptr)
        DestroyCursor(mHandle);
    mHandle = nullptr;
    delete mImage;
    mImage = nullptr;
    mLoadError = cQLString();
    mName = name;
    const cQLString bitmapName = BitmapName(name);
    // An empty name stands for a wrong ending. This is checked for the system form too, although
    // that form goes on to read the ".cur" file itself.
    if (bitmapName.GetLength() == 0) {
        cQLString text("\"");
        text.Append(host::ShownName(name.GetCString()).c_str());
        text.Append("\": a cursor file name must end in \".cur\"");
        NoteLoadError(text);
        return false;
    }
    if (mUsesSystemCursor) {
        mHandle = LoadCursorFromFileA(name.GetCString());
        if (mHandle == nullptr)
            NoteLoadError(cQLString(host::LastCursorError()));
        return mHandle != nullptr;
    }
    cJXBMP* image = NewBMPFromFile(bitmapName, false);
    if (image == nullptr) {
        cQLString text("\"");
        text.Append(host::ShownName(bitmapName.GetCString()).c_str());
        text.Append("\": the cursor's bitmap cannot be read (missing, or not an uncompressed 8- or 24-bit BMP)");
        NoteLoadError(text);
        return false;
    }
    // Its pixels of the windows' transparent colour stay transparent over the frame.
    image->SetColorKey(cJXWin::TransparentColor());
    mImage = image;
    return true;
}

void cQLCursor::Apply() {
    gShownCursor = this;
    // Asked each time: the manager and its cursors outlive a framework in the tests.
    cIJXGraphicSystem* graphics = GraphicSystem();
    // A null handle, left by a failed load, makes SetCursor hide the pointer.
    if (mUsesSystemCursor) {
        ::SetCursor(mHandle);
        // A system cursor replaces a bitmap one drawn by the framework.
        if (graphics != nullptr && !graphics->UsesSystemCursor())
            graphics->SetOverlay(nullptr);
        return;
    }
    // The overlay is the pointer.
    ::SetCursor(nullptr);
    if (graphics != nullptr)
        graphics->SetOverlay(mImage);
}

// ---- cQLSystemCursorW95

cQLSystemCursorW95::cQLSystemCursorW95(int32_t type) {
    mUsesSystemCursor = true;
    if (const char* stock = StockCursorName(type))
        mHandle = LoadCursorA(nullptr, stock);
}

cQLSystemCursorW95::~cQLSystemCursorW95() {
    // Runs before the base destructor, which destroys any handle that is not null; clearing it
    // here keeps the shared stock cursor out of DestroyCursor.
    mHandle = nullptr;
}

// ---- cQLCursorManager

cQLCursorManager::~cQLCursorManager() {
    // A virtual call in a destructor resolves to this class's own Shutdown, not to an override in
    // a derived class.
    Shutdown();
}

bool cQLCursorManager::Init() {
    for (int32_t type : {kCursorArrow, kCursorWait, kCursorIBeam}) {
        auto* cursor = new cQLSystemCursorW95(type);
        // The stock type doubles as the id. If Init runs again the ids are taken, so the first
        // cursors stay and the new ones are deleted.
        if (!AddCursor(cursor, type))
            delete cursor;
    }
    return true;
}

bool cQLCursorManager::Shutdown() {
    RemoveAllCursors(true);
    return true;
}

cQLCursor* cQLCursorManager::GetCursor(int32_t id) {
    if (id == 0)
        return mDefault;
    return FindCursor(id);
}

cQLCursor* cQLCursorManager::FindCursor(int32_t id) {
    const auto it = mCursors.find(id);
    return it != mCursors.end() ? it->second : nullptr;
}

bool cQLCursorManager::AddCursorFromFile(const cQLString& name, int32_t id) {
    auto* cursor = new cQLCursor(name);
    if (AddCursor(cursor, id))
        return true;
    delete cursor;
    return false;
}

bool cQLCursorManager::AddCursor(cQLCursor* cursor, int32_t id) {
    // emplace leaves an existing entry alone, so replacing a cursor means removing the old one
    // first.
    if (!mCursors.emplace(id, cursor).second)
        return false;
    if (id == 0)
        mDefault = cursor;
    return true;
}

bool cQLCursorManager::RemoveCursor(int32_t id, bool deleteIt) {
    const auto it = mCursors.find(id);
    if (it == mCursors.end())
        return false;
    cQLCursor* cursor = it->second;
    mCursors.erase(it);
    // mDefault mirrors the entry of id 0 and has to change along with it, or GetCursor(0) would
    // return a removed cursor.
    if (id == 0)
        mDefault = nullptr;
    if (deleteIt)
        delete cursor;
    return true;
}

bool cQLCursorManager::RemoveCursorByPointer(cQLCursor* cursor, bool deleteIt) {
    for (auto it = mCursors.begin(); it != mCursors.end(); ++it) {
        if (it->second != cursor)
            continue;
        // Returns at once because the erase invalidates the iterator. A cursor registered under
        // several ids loses only the lowest.
        return RemoveCursor(it->first, deleteIt);
    }
    return false;
}

void cQLCursorManager::RemoveAllCursors(bool deleteThem) {
    if (deleteThem) {
        for (auto& [id, cursor] : mCursors)
            delete cursor;
    }
    mCursors.clear();
    mDefault = nullptr;
}
