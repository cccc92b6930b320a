// A bitmap of the editor's resources held in a framework buffer in the display's colour format.
#pragma once

#include <cstdint>
#include <memory>

class cJXBMP;

class CBitmap {
public:
    CBitmap();
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // The editor's bitmap `id`; false when it cannot be read (the bitmap is then empty).
    bool LoadBitmap(uint32_t id);
    // Width and height; false (both 0) while the bitmap is empty.
    bool GetSize(int32_t* width, int32_t* height) const;
    cJXBMP* GetBuffer() const { return mBuffer.get(); }
    void DeleteObject();

private:
    std::unique_ptr<cJXBMP> mBuffer;
};
