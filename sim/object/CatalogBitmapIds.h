// The application's bitmaps that the buy catalogue shows for an object whose file has no icon or
// picture of its own. Also read by the resource-table scripts of the data folder (the content build
// copies this header to "h\"), which take only its Sint32 declarations.
#pragma once

#include "framework/gfx/BitmapResourceType.h"

const Sint32 kBmpCatalogIcon = 598;
const Sint32 kBmpCatalogPicture = 2019;
