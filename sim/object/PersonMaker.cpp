/*
 * Keeps the installed person maker; installing another replaces it.
 */
#include "sim/object/PersonMaker.h"

namespace {
PersonMaker gPersonMaker = nullptr;
}

void SetPersonMaker(PersonMaker maker) {
    gPersonMaker = maker;
}

PersonMaker GetPersonMaker() {
    return gPersonMaker;
}
