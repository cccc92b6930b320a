/*
 * Shares fonts among their users: requests for the same face, size, style and colour get the same
 * object from the list. GetFont and LoadFont add one reference per answer, and ReleaseFont takes
 * one back and drops the font from the list once none is left. Face names are kept apart, in a map
 * by index.
 */
#include "framework/gfx/cJXFontSys.h"

#include <new>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/cJXFont.h"

namespace {
const char* const kPredefinedFaces[] = {"Times New Roman", "Comic Sans MS", "Courier New", "Lucida Console",
                                        "Wingdings"};
}  // namespace

cJXFontSys::~cJXFontSys() {
    Shutdown();
    mFaceNames.clear();
    // The fonts belong to their holders; only the list's nodes go.
    mCache.clear();
}

bool cJXFontSys::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXFontSys && id != kIID_cIJXUnknown)
        return false;
    *out = static_cast<cIJXFontSys*>(this);
    return true;
}

// Fills indices 0 to 4. Index 5 has no name until SetFaceName gives it one.
bool cJXFontSys::Init() {
    int32_t index = 0;
    for (const char* name : kPredefinedFaces)
        SetFaceName(index++, cQLString(name));
    return true;
}

// Fonts stay cached while the process runs: holders may still draw with them after the services
// stop, and each holder hands its fonts back itself.
bool cJXFontSys::Shutdown() {
    if (mInitialised) {
        for (cJXFont* font : mCache)
            font->Release();
        mCache.clear();
        mCachedCount = 0;
    }
    mInitialised = false;
    return true;
}

cJXFont* cJXFontSys::LoadFont(const cQLString& path) {
    auto* font = new (std::nothrow) cJXFont(path, true);
    if (font == nullptr)
        return nullptr;
    if (!font->Create()) {
        delete font;
        return nullptr;
    }
    mCache.push_back(font);
    ++mCachedCount;
    font->AddRef();
    return font;
}

// The list holds no reference of its own: two equal requests leave the count at 2 and need two
// ReleaseFont calls.
cJXFont* cJXFontSys::GetFont(int32_t faceIndex, int32_t size, uint32_t style, uint32_t color) {
    for (cJXFont* font : mCache) {
        if (font->GetFaceIndex() == faceIndex && font->GetSize() == size && font->GetStyle() == style &&
            font->GetColor() == color) {
            font->AddRef();
            return font;
        }
    }
    auto* font = new (std::nothrow) cJXFont(faceIndex, size, style, color);
    if (font == nullptr)
        return nullptr;
    // Create runs before the font is listed, so a failed one is never shared; with its count still
    // 0 it is deleted directly.
    if (!font->Create()) {
        delete font;
        return nullptr;
    }
    mCache.push_back(font);
    ++mCachedCount;
    font->AddRef();
    return font;
}

// Answers null in every case, so a holder can assign the result to its own pointer. A font not in
// the list is left alone.
cJXFont* cJXFontSys::ReleaseFont(cJXFont* font) {
    for (cJXFont* cached : mCache) {
        if (cached != font)
            continue;
        // At 0 the font is already deleted, so remove only compares pointers. The break must
        // follow, since the loop's current node is gone.
        if (font->Release() == 0) {
            const auto before = mCache.size();
            mCache.remove(font);
            mCachedCount -= static_cast<uint32_t>(before - mCache.size());
        }
        break;
    }
    return nullptr;
}

bool cJXFontSys::SetFaceName(int32_t faceIndex, const cQLString& name) {
    if (faceIndex < 0 || faceIndex >= kJXFontFaceCount)
        return false;
    mFaceNames[faceIndex] = name;
    return true;
}

// The name is written even when the answer is false: an index without an entry gives "arial".
bool cJXFontSys::GetFaceName(int32_t faceIndex, cQLString* name) {
    auto found = mFaceNames.find(faceIndex);
    if (found == mFaceNames.end()) {
        *name = "arial";
        return false;
    }
    *name = found->second;
    return true;
}
