/*
 * Manages what one object definition holds and renames it. Release gives everything back in
 * dependency order, and the destructor calls it; it clears the file pointers as it goes, so a
 * second call releases no file twice. Rename carries a new name to the resource, to the
 * definition's own copy and to the Commander's listeners.
 */
#include "sim/object/ObjectDefinition.h"

#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectFileCache.h"
#include "sim/object/ObjectSpriteSets.h"
#include "sim/tree/AnimationNameTable.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

#include "resfile/swap/ObjectDefinition.h"

ObjectDefinition::ObjectDefinition()
    : objectFile(nullptr),
      semiGlobalFile(nullptr),
      spriteSet(nullptr),
      fileName{},
      name{},
      sortedIndex(0),
      resourceId(0) {}

ObjectDefinition::~ObjectDefinition() {
    Release();
}

void ObjectDefinition::Release() {
    // The behaviour reads the files released below: it goes first.
    animationNames.reset();
    personAnimationNames.reset();
    behavior.reset();
    language.reset();
    drawGroups.Clear();
    GetObjectSpriteSets().Release(spriteSet);
    spriteSet = nullptr;
    // The definition's data came from the object file, so it goes back before that file is
    // released below.
    if (objectFile != nullptr && data.GetHandle() != nullptr) {
        (void)objectFile->FreeResource(data.GetHandle());  // the definition goes whatever the file says
    }
    data.SetHandle(nullptr);
    if (semiGlobalFile != nullptr) {
        ObjectFileCache::Release(semiGlobalFile);
        semiGlobalFile = nullptr;
    }
    if (objectFile != nullptr) {
        ObjectFileCache::Release(objectFile);
        objectFile = nullptr;
    }
}

bool ObjectDefinition::IsSameFile(const ObjectDefinition* a, const ObjectDefinition* b) {
    // Two definitions without a file do not count as the same file.
    return a != nullptr && b != nullptr && a->objectFile != nullptr && a->objectFile == b->objectFile;
}

void ObjectDefinition::Rename(ObjectDefinition* definition, ConstPStr newName) {
    if (definition == nullptr || definition->objectFile == nullptr) {
        return;
    }
    iResFile* file = definition->objectFile;
    MacHandle* handle = file->GetResource(TypeCode("OBJD"), definition->resourceId, ObjdSwapProc);
    // A resource that can no longer be fetched keeps its old name everywhere.
    if (handle == nullptr) {
        return;
    }
    file->SetResInfo(handle, definition->resourceId, newName);
    file->WriteResource(handle);
    // The zero length byte empties the old name, so that the append replaces it.
    definition->name[0] = 0;
    PStrAppend(newName, definition->name, sizeof(definition->name));
    // Sent last, so that listeners find the new name in place.
    Commander::Broadcast(kCmdDefinitionSaved, definition->sortedIndex);
}
