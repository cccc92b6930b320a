// A named set of skins that dresses any skeleton having their bones. Reference counted.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "anim/characters/Skin.h"

class Skeleton;
class SuitInstance;

class Suit {
public:
    Suit() = default;
    Suit(const Suit&) = delete;
    Suit& operator=(const Suit&) = delete;

    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetName() const { return name_; }
    // The character-file search path the suit was read with; its meshes are found there.
    void SetSearchPath(const std::string& path) { searchPath_ = path; }
    const std::string& GetSearchPath() const { return searchPath_; }
    // The character file the suit was read from, as the data folder has it; problems name it.
    void SetFileName(const std::string& name) { fileName_ = name; }
    const std::string& GetFileName() const { return fileName_; }

    // Takes ownership and makes this suit the skin's owner.
    void AddSkin(std::unique_ptr<Skin> skin);
    Skin* FindSkin(const std::string& boneName);
    int32_t GetSkinCount() const { return static_cast<int32_t>(skins_.size()); }
    Skin* GetSkin(int32_t index) { return skins_[static_cast<size_t>(index)].get(); }

    // Binds every skin whose bone the skeleton has. A skin naming a bone the skeleton lacks is left
    // off the figure and said once for that skeleton (a load problem naming the suit's file).
    std::unique_ptr<SuitInstance> CreateInstance(Skeleton* skeleton);

    void AddRef() { ++references_; }
    // Deletes the suit at 0.
    void Release();
    int32_t GetReferenceCount() const { return references_; }

private:
    ~Suit() = default;

    int32_t references_ = 0;
    std::string name_;
    std::string searchPath_;
    std::string fileName_;
    std::vector<std::unique_ptr<Skin>> skins_;
    // "skeleton|bone" of the bones already said to be missing.
    std::set<std::string> saidBones_;
};
