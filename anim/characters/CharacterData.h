// The store of everything read from the character files: template skeletons, suits and skills,
// looked up by name. A name loaded first wins over the same name met later, so files are read in a
// fixed order: folder by folder, and by name within a folder.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "XRD/objects/RenderObjectFactory.h"
#include "resfile/paths/SearchPath.h"

class Device3D;
class Skeleton;
class Skill;
class Suit;

class CharacterData {
public:
    // Answer of the loaders when a file could not be opened or read to its end.
    static constexpr int32_t kLoadFailed = -1;

    explicit CharacterData(Device3D* device);
    ~CharacterData();
    CharacterData(const CharacterData&) = delete;
    CharacterData& operator=(const CharacterData&) = delete;

    // Every "cmx" file along the path. Each file is loaded even when an earlier one failed; the
    // answer is kLoadFailed when any did.
    int32_t LoadAll(const SearchPath& path);
    int32_t LoadFileByName(const std::string& name, const SearchPath& path);
    // The records read before a failure stay; nothing after it is used. A failure is reported (as a
    // load problem: standard error, the debug stream and the load-problems box) and kept in GetLastProblem.
    int32_t LoadFile(const std::string& fileName, std::istream& in, const SearchPath& path);

    int32_t GetSkeletonCount() const { return static_cast<int32_t>(mSkeletons.size()); }
    Skeleton* GetSkeleton(int32_t i) const { return mSkeletons[static_cast<size_t>(i)]; }
    Skeleton* FindSkeleton(const std::string& name) const;
    int32_t GetSkillCount() const { return static_cast<int32_t>(mSkills.size()); }
    Skill* GetSkill(int32_t i) const { return mSkills[static_cast<size_t>(i)]; }
    Skill* FindSkill(const std::string& name) const;
    int32_t GetSuitCount() const { return static_cast<int32_t>(mSuits.size()); }
    Suit* GetSuit(int32_t i) const { return mSuits[static_cast<size_t>(i)]; }
    Suit* FindSuit(const std::string& name) const;

    Device3D* GetDevice() const { return mDevice; }
    RenderObjectFactory* GetFactory() const { return mFactory.get(); }
    const std::string& GetLastProblem() const { return mLastProblem; }
    // True once any load problem was reported: what is missing since then may be its consequence.
    bool HadProblems() const { return !mLastProblem.empty(); }
    // True the first time `what` (a problem the store's users find, as a skeleton a person names that
    // no file holds) is noted, false after: such a problem is said once a run.
    bool FirstTimeNoted(const std::string& what) { return mNoted.insert(what).second; }

private:
    int32_t Fail(const std::string& problem);
    // Each skin without a mesh gets the one its name names, loaded along the suit's path once and
    // shared through the factory. A mesh that cannot be loaded is said once, naming `fileName` (the
    // character file of the suit that first wears it).
    void CreateSuitMeshes(Suit* suit, const std::string& fileName);
    // The hooks by which dressing a character puts references to its skins' meshes in its group.
    static void InstallBindingCallbacks();

    Device3D* mDevice;
    std::unique_ptr<RenderObjectFactory> mFactory;
    std::vector<Skeleton*> mSkeletons;
    std::vector<Skill*> mSkills;
    std::vector<Suit*> mSuits;
    std::string mLastProblem;
    // Meshes already found not to load: said once, not tried again.
    std::set<std::string> mFailedMeshes;
    std::set<std::string> mNoted;
};
