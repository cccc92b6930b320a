// The font system: shared fonts by face, size, style and colour for every window (service 1100000).
#pragma once

#include <list>
#include <map>

#include "framework/core/cIJXSystemService.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cIJXFontSys.h"

constexpr int32_t kFontSystemServiceId = 1100000;
// Face indices run from 0 to 5; SetFaceName refuses others.
constexpr int32_t kJXFontFaceCount = 6;

// Hands out fonts that their holders must give back through ReleaseFont. Calling Release on the
// font directly could delete it while the list still points to it, and the next GetFont would read
// it.
class cJXFontSys : public cIJXFontSys, public cIJXSystemService {
public:
    cJXFontSys() = default;
    ~cJXFontSys() override;
    cJXFontSys(const cJXFontSys&) = delete;
    cJXFontSys& operator=(const cJXFontSys&) = delete;

    bool QueryInterface(uint32_t id, void** out) override;
    // A member of the framework object: references are not counted.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }

    bool Init() override;
    bool Shutdown() override;
    cJXFont* LoadFont(const cQLString& path) override;
    cJXFont* GetFont(int32_t faceIndex, int32_t size, uint32_t style, uint32_t color) override;
    cJXFont* ReleaseFont(cJXFont* font) override;
    bool SetFaceName(int32_t faceIndex, const cQLString& name) override;
    bool GetFaceName(int32_t faceIndex, cQLString* name) override;

    int32_t GetServiceID() override { return kFontSystemServiceId; }
    bool IsServiceRunning() override { return true; }
    void SetServiceRunning(bool) override {}
    bool Notify(uint32_t) override { return true; }
    bool Suspend() override { return Shutdown(); }
    // Nothing needs rebuilding, as GetFont makes a font whenever the list has no match.
    bool Resume() override { return true; }
    bool OnTick(uint32_t) override { return false; }
    void Install() override {}

    uint32_t GetCachedCount() const { return mCachedCount; }

private:
    bool mInitialised = false;
    // Plain pointers that add nothing to a font's reference count.
    std::list<cJXFont*> mCache;
    // Kept equal to the length of mCache, so each insertion or removal must change both.
    uint32_t mCachedCount = 0;
    // Names by face index; holds only those set so far.
    std::map<int32_t, cQLString> mFaceNames;
};
