// What of each censored person showed when the people were last drawn: the people's pass notes it, the
// mosaic reads it. A person drawn wholly behind something (a standing wall before the shower) gets no
// mosaic; a person partly behind it gets a mosaic that leaves alone whatever lies nearer than the
// person's nearest shown pixel, so that none of it shows through the wall where the person does not.
#pragma once

#include <cstdint>

class cXObject;

struct CensoredShowing {
    const cXObject* person = nullptr;
    bool shown = true;
    // The nearest depth among the pixels the person's draw changed; 0 (nothing spared) when unknown.
    uint16_t nearest = 0;
};
