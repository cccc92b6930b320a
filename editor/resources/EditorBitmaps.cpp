/*
 * Loads one of the editor's bitmaps by its own number, in the display's colour format, and hands
 * ownership to the caller.
 */
#include "editor/resources/EditorBitmaps.h"

#include "editor/resources/EditorBitmapIds.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXBMP.h"

std::unique_ptr<cJXBMP> LoadEditorBitmap(uint32_t id) {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    cIJXGraphicSystem* graphics = frameWork != nullptr ? frameWork->GetGraphicSystem() : nullptr;
    // Without a framework or graphics system there is no colour format to load for.
    if (graphics == nullptr)
        return nullptr;
    JXColorFormat format;
    graphics->GetColorFormat(&format);
    cJXBMP* bitmap = nullptr;
    // The toolbar's 128 becomes 21000 + 128 = 21128, kBmpEditorToolbar.
    if (!LoadBMPResource(kEditorBitmapBase + static_cast<Sint32>(id), &bitmap, format.code) || bitmap == nullptr)
        return nullptr;
    bitmap->SetColorKey(bitmap->MakeColor(255, 0, 255));
    return std::unique_ptr<cJXBMP>(bitmap);
}
