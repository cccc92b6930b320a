/*
 * Drops one reference and deletes the palette once none is left.
 */
#include "view/palette/PalWrap.h"

void PalWrap::Release() {
    if (--mReferences <= 0) {
        delete this;
    }
}
