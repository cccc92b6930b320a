// The sprites ('SPR#') of one object resource file, shared by every definition loaded from that file.
// The drawing itself comes with the house view; the set so far knows its file and its users.
#pragma once

#include <cstdint>

class iResFile;

class SpriteSet {
public:
    explicit SpriteSet(iResFile* file) : file_(file) {}

    iResFile* GetFile() const { return file_; }
    int32_t GetReferenceCount() const { return references_; }

private:
    friend class SpriteSetCache;

    iResFile* file_;
    int32_t references_ = 0;
    SpriteSet* next_ = nullptr;
};
