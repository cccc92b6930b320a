// A sound that notes how it was asked to play and whether it was deleted, for the tests of the
// windows and controls that play sounds by key.
#pragma once

#include <vector>

#include "framework/sound/cJXSnd.h"

struct SoundPlayRequest {
    int32_t volume;
    bool loop;
    int32_t mode;
};

class PlayRecordingSound : public cJXSnd {
public:
    explicit PlayRecordingSound(bool* deleted = nullptr) : mDeleted(deleted) { Init(); }
    ~PlayRecordingSound() override {
        if (mDeleted != nullptr)
            *mDeleted = true;
    }
    bool Play(int32_t volume, bool loop, int32_t mode) override {
        plays.push_back(SoundPlayRequest{volume, loop, mode});
        return true;
    }

    std::vector<SoundPlayRequest> plays;

private:
    bool* mDeleted;
};
