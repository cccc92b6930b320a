// A list of names merged from one string set of an object's private, semi-global and global files
// (first non-empty entry wins per index), lower-cased. Used for animation (set 128) and reach (250) names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Behavior;
class iResFile;

class AnimationNameTable {
public:
    AnimationNameTable();
    ~AnimationNameTable();

    AnimationNameTable(const AnimationNameTable&) = delete;
    AnimationNameTable& operator=(const AnimationNameTable&) = delete;

    void Load(Behavior* behavior, int16_t stringSetId);
    int32_t GetCount() const { return static_cast<int32_t>(names_.size()); }
    // Null when out of range or the slot is empty.
    const char* GetName(int16_t index) const;
    int16_t GetStringSetId() const { return stringSetId_; }
    // The first damaged set the last Load read (StringSet::GetDamage's words) and its file; empty and
    // null when every set read whole. A damaged set gives the names that fit.
    const std::string& GetDamage() const { return damage_; }
    iResFile* GetDamagedFile() const { return damagedFile_; }

private:
    void FreeNames();

    // An empty slot holds null.
    std::vector<std::unique_ptr<char[]>> names_;
    int16_t stringSetId_;
    std::string damage_;
    iResFile* damagedFile_ = nullptr;
};
