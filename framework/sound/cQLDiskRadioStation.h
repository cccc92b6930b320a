// A radio station made from a folder: its music, DJ talk and jingles in sub-folders, the radio's
// shared commercials, an id file, a description file and an optional welcome. It plays one item at a
// time through the radio's sound, waits a gap between items and picks the next one from a shuffled
// schedule with fixed chances.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cQLStopwatch.h"
#include "framework/core/cQLString.h"
#include "framework/sound/RadioPlaylist.h"
#include "framework/sound/cIJXRadio.h"

class RandomGenerator;

// The least silence between two items.
constexpr uint64_t kRadioGapMs = 4000;
// Chances out of 100 after a gap: music again while the schedule stands on music, then per kind.
constexpr uint32_t kRadioChanceRange = 100;
constexpr uint32_t kRadioChanceMusicAgain = 75;
constexpr uint32_t kRadioChanceDJ = 50;
constexpr uint32_t kRadioChanceCommercial = 10;
constexpr uint32_t kRadioChanceJingle = 10;

class cQLDiskRadioStation : public cIJXRadioStation {
public:
    // The station draws its shuffles and chances from `random`, which outlives it.
    explicit cQLDiskRadioStation(RandomGenerator& random);
    virtual ~cQLDiskRadioStation() = default;
    cQLDiskRadioStation(const cQLDiskRadioStation&) = delete;
    cQLDiskRadioStation& operator=(const cQLDiskRadioStation&) = delete;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool Tick() override;
    bool Attach(cIJXRadio* radio) override;
    bool Start() override;
    bool Stop() override { return true; }
    bool GetId(char code[kRadioStationCodeLength]) override;
    bool GetDescription(cQLString& out) override;
    bool IsEnabled() override { return mEnabled; }

    bool Rescan();
    bool ShuffleAll();
    void ShuffleSchedule();
    bool HasItems(int32_t kind);
    void SkipItem(int32_t kind);
    bool ReadInfo();
    bool PlayNext(int32_t kind);
    bool PlayWelcome();

    // The folders, set by the radio when it makes the station.
    void SetFolders(const cQLString& folder, const cQLString& music, const cQLString& dj, const cQLString& commercials,
                    const cQLString& jingles);
    const cQLString& GetFolder() const { return mFolder; }
    const cQLString& GetItemFolder(int32_t kind) const;
    const RadioPlaylist& GetItems(int32_t kind) const;
    const std::vector<int32_t>& GetSchedule() const { return mSchedule; }
    int32_t GetScheduleIndex() const { return mScheduleIndex; }
    bool IsWaiting() const { return mWaiting; }
    bool WasWelcomePlayed() const { return mWelcomePlayed; }
    void SetEnabled(bool on) { mEnabled = on; }
    int32_t GetRefCount() const { return mRefCount; }

private:
    RadioPlaylist& Items(int32_t kind);
    // A draw below 100 that is under `chance`.
    bool Chance(uint32_t chance);
    bool ChanceOf(int32_t kind);
    void Play(const cQLString& path, int32_t sourceKind);

    bool mEnabled = true;
    bool mWelcomePlayed = false;
    std::vector<int32_t> mSchedule{kRadioItemMusic, kRadioItemDJ, kRadioItemCommercial, kRadioItemJingle};
    int32_t mScheduleIndex = 0;
    bool mWaiting = false;
    cQLStopwatch mGapWatch{kStopwatchMilliseconds};
    cIJXRadio* mRadio = nullptr;
    cIJXSnd* mSound = nullptr;
    cQLString mId = "????";
    cQLString mDescription;
    cQLString mFolder;
    cQLString mItemFolders[kRadioItemKinds];
    RadioPlaylist mItems[kRadioItemKinds];
    int32_t mRefCount = 0;
    RandomGenerator& mRandom;
};
