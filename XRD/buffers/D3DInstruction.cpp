/*
 * Appends triangles to a list instruction, keeping the header's 16-bit count equal to the stored
 * number.
 */
#include "XRD/buffers/D3DInstruction.h"

bool OpTriangleList::Add(uint16_t v1, uint16_t v2, uint16_t v3, uint16_t flags) {
    if (mTriangles.size() == kMaxTriangles)
        return false;
    mTriangles.push_back(D3DTRIANGLE{v1, v2, v3, flags});
    mHeader.wCount = static_cast<uint16_t>(mTriangles.size());
    return true;
}
