// The sounds objects play and stop: their primitives, and an object that goes silences its own. The
// game installs its sound-effect pool; until then, and in tools and tests, nothing plays.
#pragma once

#include <cstdint>

class iResFile;

class ObjectSounds {
public:
    virtual ~ObjectSounds() = default;

    // 1 when the file names the sound and it started; 0 when it names none or no channel is free.
    virtual int16_t PlayById(iResFile* file, int32_t id, bool looped, int32_t owner, int32_t volume) = 0;
    virtual void StopByOwner(int32_t owner) = 0;
    // The name the file gives the sound (the "Play Sound" text); false when it names none, as without a
    // sound pool.
    virtual bool GetSoundName(iResFile*, int32_t, char*, int32_t) { return false; }
    // Plays the wave file of that name from the sounds' folder; 0 when none could start.
    virtual int16_t PlayByName(const char* /*name*/) { return 0; }
};

// The installed sounds, else one that plays nothing.
ObjectSounds& GetObjectSounds();
// Null goes back to playing nothing.
void SetObjectSounds(ObjectSounds* sounds);
