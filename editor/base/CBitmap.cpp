/*
 * Loads one of the editor's bitmaps by id and owns its buffer, which a new load or DeleteObject
 * gives up.
 */
#include "editor/base/CBitmap.h"

#include "editor/resources/EditorBitmaps.h"
#include "framework/gfx/cJXBMP.h"

// Defined here, where cJXBMP is a complete type, which the unique_ptr needs to delete it.
CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

bool CBitmap::LoadBitmap(uint32_t id) {
    mBuffer = LoadEditorBitmap(id);
    return mBuffer != nullptr;
}

bool CBitmap::GetSize(int32_t* width, int32_t* height) const {
    *width = mBuffer != nullptr ? mBuffer->GetWidth() : 0;
    *height = mBuffer != nullptr ? mBuffer->GetHeight() : 0;
    return mBuffer != nullptr;
}

void CBitmap::DeleteObject() {
    mBuffer.reset();
}
