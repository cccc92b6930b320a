// Puts a sample person where a test case starts, with every need at `level` and kept so, so that only
// the case's orders move it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "anim/person/cXPerson.h"
#include "content/tests/LotTile.h"

inline void ReadyAt(cXPerson* person, Tile from, float level = 50.0f) {
    person->ResetActions(nullptr);
    for (int16_t m = 0; m < 16; ++m)
        person->SetMotive(m, level);
    person->SetPersonData(kPersonMotivesFrozen, 1);
    person->RemoveFromWorld();
    ASSERT_TRUE(person->PlaceAt(TileCentre(from), nullptr, 0));
    person->Animator().InvalidatePosition();
}
