#include "framework/sound/cQLDiskRadioStation.h"

#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <utility>

#include "framework/core/InterfaceIds.h"
#include "framework/platform/LoadProblem.h"
#include "framework/platform/RandomGenerator.h"
#include "framework/platform/cQLFile.h"
#include "framework/platform/cQLFileFinder.h"
#include "framework/sound/RadioShuffle.h"
#include "framework/sound/SoundFileProblem.h"
#include "framework/sound/cJXSnd.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "host/UnreachablePath.h"

namespace {

// The first file of the folder matching the pattern, by name (directory order differs between
// systems); empty when there is none.
cQLString FirstFile(const cQLString& folder, const char* pattern) {
    cQLFileFinder finder(folder);
    finder.SetPattern(cQLString(pattern), false);
    std::list<cQLString> names;
    finder.ScanInto(names, kScanFiles);
    if (names.empty())
        return cQLString();
    return *std::min_element(names.begin(), names.end(), [](const cQLString& a, const cQLString& b) {
        return static_cast<const std::string&>(a) < static_cast<const std::string&>(b);
    });
}

// Why a file the pattern names is not among the folder's files: " (\"NAME\" is a folder, not a file)"
// when a folder matches it, else empty.
std::string FolderInItsPlace(const cQLString& folder, const char* pattern) {
    cQLFileFinder finder(folder);
    finder.SetPattern(cQLString(pattern), false);
    std::list<cQLString> folders;
    finder.ScanInto(folders, kScanFolders);
    if (folders.empty())
        return std::string();
    return " (\"" + host::ShownName(folders.front().GetCString()) + "\" is a folder, not a file)";
}

// The name before its last dot.
cQLString BaseName(const cQLString& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : cQLString(name.substr(0, dot));
}

// Why a folder of the station lists no file of `pattern`: `empty` when it is there and holds none (or is
// missing), else what keeps them from being found (a path too long, a loop of links, no permission).
std::string UnlistedFolderReason(const cQLString& folder, const char* pattern, const std::string& empty) {
    const std::string why = host::UnlistableFolderReason(folder.GetCString(), pattern);
    return why.empty() || why == "is missing" ? empty : why;
}

// A fault of the station's folder, reported the first time it is met.
void SayOnce(const cQLString& key, const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(key.GetCString()).second)
        ReportLoadProblem(text);
}

}  // namespace

cQLDiskRadioStation::cQLDiskRadioStation(RandomGenerator& random) : mRandom(random) {
    RadioShuffle(mSchedule, mRandom);
}

bool cQLDiskRadioStation::QueryInterface(uint32_t id, void** out) {
    if (out == nullptr || (id != kIID_cIJXUnknown && id != kIID_cIJXRadioStation))
        return false;
    *out = static_cast<cIJXRadioStation*>(this);
    AddRef();
    return true;
}

uint32_t cQLDiskRadioStation::AddRef() {
    return static_cast<uint32_t>(++mRefCount);
}

uint32_t cQLDiskRadioStation::Release() {
    const int32_t count = --mRefCount;
    if (count <= 0) {
        delete this;
        return 0;
    }
    return static_cast<uint32_t>(count);
}

bool cQLDiskRadioStation::Attach(cIJXRadio* radio) {
    mRadio = radio;
    mSound = radio != nullptr ? radio->GetSound() : nullptr;
    return true;
}

bool cQLDiskRadioStation::Start() {
    ReadInfo();
    Rescan();
    if (mItems[kRadioItemMusic].IsEmpty()) {
        // A folder that is there but cannot be listed (its path too long, a loop of links, no permission)
        // is said as such; a missing one holds no sound files either way.
        const std::string why =
            UnlistedFolderReason(mItemFolders[kRadioItemMusic], "*.wav", "holds no sound files (*.wav)");
        SayOnce(mItemFolders[kRadioItemMusic],
                "radio station \"" + std::string(mId.GetCString()) + "\": its music folder \"" +
                    host::ShownName(mItemFolders[kRadioItemMusic].GetCString()) + "\" " + why + "; it plays no music");
    }
    ShuffleAll();
    if (!mWelcomePlayed)
        PlayWelcome();
    return true;
}

bool cQLDiskRadioStation::GetId(char code[kRadioStationCodeLength]) {
    for (uint32_t i = 0; i < kRadioStationCodeLength; ++i)
        code[i] = i < mId.size() ? mId[i] : '\0';
    return true;
}

bool cQLDiskRadioStation::GetDescription(cQLString& out) {
    out = mDescription.empty() ? mId : mDescription;
    return true;
}

void cQLDiskRadioStation::SetFolders(const cQLString& folder, const cQLString& music, const cQLString& dj,
                                     const cQLString& commercials, const cQLString& jingles) {
    mFolder = folder;
    mItemFolders[kRadioItemMusic] = music;
    mItemFolders[kRadioItemDJ] = dj;
    mItemFolders[kRadioItemCommercial] = commercials;
    mItemFolders[kRadioItemJingle] = jingles;
}

const cQLString& cQLDiskRadioStation::GetItemFolder(int32_t kind) const {
    return mItemFolders[std::clamp(kind, 0, kRadioItemKinds - 1)];
}

const RadioPlaylist& cQLDiskRadioStation::GetItems(int32_t kind) const {
    return mItems[std::clamp(kind, 0, kRadioItemKinds - 1)];
}

RadioPlaylist& cQLDiskRadioStation::Items(int32_t kind) {
    return mItems[std::clamp(kind, 0, kRadioItemKinds - 1)];
}

bool cQLDiskRadioStation::Rescan() {
    for (int32_t kind = 0; kind < kRadioItemKinds; ++kind)
        mItems[kind].Scan(mItemFolders[kind]);
    return true;
}

bool cQLDiskRadioStation::ShuffleAll() {
    for (RadioPlaylist& items : mItems)
        items.ShuffleKeepingEnds(mRandom);
    return true;
}

void cQLDiskRadioStation::ShuffleSchedule() {
    const int32_t last = mSchedule.back();
    RadioShuffle(mSchedule, mRandom);
    if (mSchedule.front() == last)
        std::swap(mSchedule.front(), mSchedule.back());
}

bool cQLDiskRadioStation::HasItems(int32_t kind) {
    switch (kind) {
        case kRadioItemMusic:
            return !mItems[kRadioItemMusic].IsEmpty();
        case kRadioItemDJ:
            return mRadio != nullptr && mRadio->IsKindEnabled(kRadioFlagDJ) && !mItems[kRadioItemDJ].IsEmpty();
        case kRadioItemCommercial:
            return mRadio != nullptr && mRadio->IsKindEnabled(kRadioFlagCommercials) &&
                   !mItems[kRadioItemCommercial].IsEmpty();
        case kRadioItemJingle:
            return mRadio != nullptr && mRadio->IsKindEnabled(kRadioFlagJingles) && !mItems[kRadioItemJingle].IsEmpty();
        default:
            return false;
    }
}

void cQLDiskRadioStation::SkipItem(int32_t kind) {
    if (kind >= 0 && kind < kRadioItemKinds)
        mItems[kind].Skip();
}

bool cQLDiskRadioStation::ReadInfo() {
    const cQLString id = FirstFile(mFolder, "*.id*");
    if (!id.empty()) {
        mId = BaseName(id);
    } else {
        // An id file turned into a folder is not listed among the files: it is named as what it is.
        // A folder that cannot be listed (its path too long, no permission) is said as such.
        const std::string why = UnlistedFolderReason(mFolder, "*.id*", "holds no id file (*.id)");
        SayOnce(mFolder, "radio station folder \"" + host::ShownName(mFolder.GetCString()) + "\" " + why +
                             FolderInItsPlace(mFolder, "*.id*") + "; the station is called \"" + mId.GetCString() +
                             "\"");
    }
    const cQLString description = FirstFile(mFolder, "*.dsc");
    if (!description.empty()) {
        mDescription = BaseName(description);
    } else if (const std::string why = FolderInItsPlace(mFolder, "*.dsc"); !why.empty()) {
        // No description is no fault (the id stands in), but one that became a folder is damage.
        SayOnce(cQLString(mFolder).Append("*.dsc"), "radio station folder \"" + host::ShownName(mFolder.GetCString()) +
                                                        "\" holds no description file (*.dsc)" + why +
                                                        "; the station is described by its id");
    }
    return !mId.empty();
}

void cQLDiskRadioStation::Play(const cQLString& path, int32_t sourceKind) {
    if (mSound->IsPlaying())
        mSound->Stop();
    mSound->SetSourceString(&path, sourceKind);
    if (!mSound->Play(kRadioFullVolume, false, kPlayRestart)) {
        // The station goes quiet until its next item: the player hears of the file once.
        static std::set<std::string> said;
        if (said.insert(path.GetCString()).second) {
            const std::string problem = SoundFileProblem(path.GetCString());
            ReportLoadProblem("radio station \"" + std::string(mId.GetCString()) + "\": \"" +
                              host::ShownName(path.GetCString()) + "\" cannot be played: " +
                              (problem.empty() ? std::string("its sample format cannot be played") : problem));
        }
    }
}

bool cQLDiskRadioStation::PlayNext(int32_t kind) {
    if (kind < 0 || kind >= kRadioItemKinds)
        return false;
    cQLString path = mItemFolders[kind];
    path.Append(Items(kind).Next().GetCString());
    if (mSound == nullptr)
        return true;
    Play(path, kSourceStream);
    if (mRadio != nullptr)
        mRadio->SetVolume(mRadio->GetVolume());
    return true;
}

bool cQLDiskRadioStation::PlayWelcome() {
    cQLString path = mFolder;
    path.Append("welcome.wav");
    if (mSound == nullptr || !FileCanBeOpened(path))
        return false;
    if (mSound->IsPlaying())
        mSound->Stop();
    mSound->SetSourceString(&path, kSourceStreamWhenLarge);
    if (!mSound->Play(kRadioFullVolume, false, kPlayRestart))
        return false;
    if (mRadio != nullptr)
        mRadio->SetVolume(mRadio->GetVolume());
    mWaiting = false;
    mWelcomePlayed = true;
    return true;
}

bool cQLDiskRadioStation::Chance(uint32_t chance) {
    return mRandom.RandomBelow(kRadioChanceRange) < chance;
}

bool cQLDiskRadioStation::ChanceOf(int32_t kind) {
    switch (kind) {
        case kRadioItemMusic:
            return true;
        case kRadioItemDJ:
            return Chance(kRadioChanceDJ);
        case kRadioItemCommercial:
            return Chance(kRadioChanceCommercial);
        case kRadioItemJingle:
            return Chance(kRadioChanceJingle);
        default:
            return false;
    }
}

bool cQLDiskRadioStation::Tick() {
    if (!IsEnabled())
        return true;
    if (!mWaiting) {
        if (mSound != nullptr && mSound->IsPlaying())
            return true;
        mWaiting = true;
        mGapWatch.Reset();
        mGapWatch.Start();
        return true;
    }
    if (mGapWatch.GetElapsed() < kRadioGapMs)
        return true;
    if (mSchedule[static_cast<size_t>(mScheduleIndex)] == kRadioItemMusic && HasItems(kRadioItemMusic) &&
        Chance(kRadioChanceMusicAgain)) {
        mWaiting = false;
        PlayNext(kRadioItemMusic);
        return true;
    }
    if (++mScheduleIndex >= static_cast<int32_t>(mSchedule.size())) {
        ShuffleSchedule();
        mScheduleIndex = 0;
    }
    const int32_t kind = mSchedule[static_cast<size_t>(mScheduleIndex)];
    if (HasItems(kind) && ChanceOf(kind)) {
        mWaiting = false;
        PlayNext(kind);
    }
    return true;
}
