// Height units to tiles of horizontal distance, as the shading and depth code measures them.
#pragma once

// 2 x sqrt(6) height units make one tile.
constexpr float kHeightScale = 4.8989797f;

inline float HeightScale(float x) {
    return x * kHeightScale;
}
