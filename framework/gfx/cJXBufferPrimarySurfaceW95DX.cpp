/*
 * Creates the display's visible surface without a back buffer, leaving the format readout and
 * bookkeeping to the inherited CreateWithCaps.
 */
#include "framework/gfx/cJXBufferPrimarySurfaceW95DX.h"

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXDirectDrawResult.h"

bool cJXBufferPrimarySurfaceW95DX::CreatePrimary(JXColorFormat& format) {
    if (mCreated)
        return false;
    mDescription = DDSURFACEDESC{};
    mDescription.dwFlags = DDSD_CAPS;
    return CreateWithCaps(DDSCAPS_PRIMARYSURFACE | DDSCAPS_3DDEVICE, format);
}
