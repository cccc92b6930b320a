// What each wallpaper costs per wall face.
#pragma once

#include <cstdint>

// Indexed by wallpaper id; id 0 is bare wall (stripping is free).
constexpr int32_t kWallpaperPriceCount = 9;
extern const int32_t kWallpaperPrices[kWallpaperPriceCount];

// The price of one face of wallpaper `id`; ids past the table cost nothing.
int32_t WallpaperPrice(int32_t id);
