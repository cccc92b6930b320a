// One loaded object definition: its 'OBJD' data and everything that belongs to it (files, sprite set,
// behaviour, name tables). The registry owns the records and what they hold.
#pragma once

#include "resfile/base/PString.h"
#include "sim/object/DrawGroupCache.h"
#include "sim/object/ObjectDefinitionData.h"

#include <cstdint>
#include <memory>

class AnimationNameTable;
class iResFile;
class Language;
class LayerBehavior;
class SpriteSet;

class ObjectDefinition {
public:
    ObjectDefinition();
    ~ObjectDefinition();

    ObjectDefinition(const ObjectDefinition&) = delete;
    ObjectDefinition& operator=(const ObjectDefinition&) = delete;

    // Both records come from the same object file.
    static bool IsSameFile(const ObjectDefinition* a, const ObjectDefinition* b);
    // Renames the OBJD resource in its file and the record, then tells every commander (kCmdDefinitionSaved).
    static void Rename(ObjectDefinition* definition, ConstPStr newName);

    uint32_t GetGUID() const { return data.GetGUID(); }
    ObjectDefinitionData& GetData() { return data; }
    const ObjectDefinitionData& GetData() const { return data; }
    LayerBehavior* GetBehavior() const { return behavior.get(); }
    iResFile* GetObjectFile() const { return objectFile; }
    iResFile* GetSemiGlobalFile() const { return semiGlobalFile; }
    ConstPStr GetName() const { return name; }
    ConstPStr GetFileName() const { return fileName; }
    int16_t GetSortedIndex() const { return sortedIndex; }
    int16_t GetResourceId() const { return resourceId; }

    // Frees everything the record holds and leaves it empty.
    void Release();

    iResFile* objectFile;
    iResFile* semiGlobalFile;
    SpriteSet* spriteSet;
    std::unique_ptr<LayerBehavior> behavior;
    // The primitive texts of the record's trees (the behaviour's language).
    std::unique_ptr<Language> language;
    uint8_t fileName[64];
    uint8_t name[64];
    ObjectDefinitionData data;
    int16_t sortedIndex;
    int16_t resourceId;
    std::unique_ptr<AnimationNameTable> animationNames;
    std::unique_ptr<AnimationNameTable> personAnimationNames;
    // The draw groups of the object file, as drawing asks for them.
    DrawGroupCache drawGroups;
};
