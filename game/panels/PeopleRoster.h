// The eight playable persons: each known by the GUID of its object definition, with a portrait (three
// mood frames), a name plate (two frames) and a strip of five relationship faces, and the fixed table of
// which of them live in each house of the neighbourhood.
#pragma once

#include <cstdint>

class cJXBMP;
class cXPerson;

constexpr int32_t kRosterSize = 8;
// Houses with a row in the member table, and the places of a row.
constexpr int32_t kRosterHouseCount = 18;
constexpr int32_t kRosterHousePlaces = 8;

int32_t RosterCount();
// The person's name as the people pie shows it; "" outside 0..7.
const char* RosterPersonName(int32_t index);
// 0 for -1 or any index outside 0..7.
uint32_t GetRosterGUID(int32_t index);
// -1 when no entry has the GUID.
int32_t RosterIndexOfGUID(uint32_t guid);

// The entry's portrait, name plate and face strip, loaded on first use (the plate with magenta
// transparent); null outside 0..7, and for an image that failed to load, which is never tried again.
cJXBMP* GetRosterImage1(int32_t index);
cJXBMP* GetRosterImage2(int32_t index);
cJXBMP* GetRosterImage3(int32_t index);
// Frees every loaded image; an image that failed stays failed.
void ReleaseRosterImages();
// How the images are read: by resource id, null when the resource cannot be read. Tests count the
// reads through it; null puts back the game's loader.
using RosterImageLoader = cJXBMP* (*)(int32_t id);
void SetRosterImageLoader(RosterImageLoader loader);
// Forgets failed loads and frees the images, as at program start (for tests).
void ResetRoster();

// The person on the plot made from the entry's definition; null when there is none.
cXPerson* FindRosterPerson(int32_t index);
// Makes the entry's person on the free tile nearest the middle of the view; nothing lasting when there
// is no definition, it is not a person, or no tile is free.
void CreateRosterPerson(int32_t index);

// The members of the current house: its count, and the roster index of place `i` (-1 for an empty
// place). No house (a number below 1) and a house without a row (above 18) both take house 1's row;
// a place outside 0..7 is -1.
int32_t HouseMemberCount();
int32_t HouseMember(int32_t i);
// The same for a given house number.
int32_t HouseMemberCountOf(int32_t house);
int32_t HouseMemberOf(int32_t house, int32_t i);

// The roster index of the family's selected member; -1 without one.
int32_t SelectedRosterIndex();
// The family selects the entry's person on the plot (nobody without one).
void SelectRosterPersonInFamily(int32_t index);
// The person's place on the plot; false when not on the plot.
bool GetRosterPersonPosition(int32_t index, int32_t* x, int32_t* y);
