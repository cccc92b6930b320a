// A point or direction of three floats, shared by the 3D sound and the Direct3D subsets.
#pragma once

struct D3DVECTOR {
    float x = 0;
    float y = 0;
    float z = 0;
};
