#include "sim/object/ObjectDefinitionRegistry.h"

#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/platform/LoadProblem.h"
#include "host/ShownName.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/ResErrors.h"
#include "resfile/files/ResFile.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ObjectDefinition.h"
#include "sim/house/ResFileProblem.h"
#include "sim/object/DamagedPresentationReport.h"
#include "sim/object/MissingStringReport.h"
#include "sim/object/ObjFolderScanner.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectFileCache.h"
#include "sim/object/ObjectFileProblem.h"
#include "sim/object/ObjectSpriteSets.h"
#include "sim/object/XObjLang.h"
#include "sim/tree/AnimationNameTable.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kObjdType = TypeCode("OBJD");
constexpr uint32_t kGlobType = TypeCode("GLOB");

struct RegistryState {
    std::array<std::unique_ptr<ObjectDefinition>, ObjectDefinitionRegistry::kCapacity> records;
    int16_t count = 0;
    bool dirty = true;
    std::array<ObjectDefinition*, ObjectDefinitionRegistry::kCapacity> order{};
    iResFile* globalFile = nullptr;
    std::string globalFolder;
    bool skipDisabled = false;
    uint32_t changes = 0;
    int32_t dropped = 0;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

void MarkChanged() {
    State().dirty = true;
    ++State().changes;
}

void Log(const std::string& text) {
    if (GetFrameWorkInterface() != nullptr) {
        if (cIJXDebugStream* stream = GetFrameWorkInterface()->GetDebugStream()) {
            stream->WriteText((text + "\n").c_str());
        }
    }
}

std::string Text(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// The file's own name (with its extension), or the path it was opened by, as a message shows it.
std::string FileNameOf(iResFile* file, const char* path) {
    uint8_t name[256];
    name[0] = 0;
    (void)file->GetName(name);  // a file without a name is called by its path
    return host::ShownName(name[0] != 0 ? Text(name) : std::string(path));
}

// The bytes a definition needs to be an object: up to and with its GUID.
constexpr int32_t kShortestObjectDefinition = ObjectDefinitionData::kGUID + 4;
// The version is the definition's first long word.
constexpr int32_t kObjdVersionBytes = ObjectDefinitionData::kVersion + 4;

// Definitions of the last scan that could not be read, by the GUID they carry: an object of a saved
// house that wants one is told apart from an object whose file is gone.
std::vector<std::pair<uint32_t, std::string>>& Refused() {
    static std::vector<std::pair<uint32_t, std::string>> refused;
    return refused;
}

// `reason` says what is wrong with the definition.
void RefuseDefinition(iResFile* file, const char* path, MacHandle* handle, int16_t id, int32_t version,
                      const std::string& reason) {
    uint8_t name[256];
    name[0] = 0;
    file->GetResourceName(handle, name);
    const std::string definition =
        "object definition " + std::to_string(id) + " \"" + Text(name) + "\" of \"" + FileNameOf(file, path) + "\"";
    ReportLoadProblem(definition + " cannot be read: " + reason + "; it is not loaded, and the file is left as it is");
    if (GetHandleSize(handle) >= kShortestObjectDefinition) {
        Refused().emplace_back(ObjectDefinitionData(handle).GetGUID(),
                               definition + " (version " + std::to_string(version) + ")");
    }
    (void)file->FreeResource(handle);  // nothing keeps the refused definition
}

// Says, once a run, which fields of a current definition cut short read as 0.
void SayShortDefinition(iResFile* file, const char* path, MacHandle* handle, int16_t id, int32_t size) {
    uint8_t name[256];
    name[0] = 0;
    file->GetResourceName(handle, name);
    std::string first = "byte " + std::to_string(size);
    int32_t lost = 0;
    for (int32_t i = 0; i < ObjectDefinitionData::kFieldCount; ++i) {
        const ObjectDefinitionField& field = ObjectDefinitionData::kFields[i];
        if (field.offset + field.width <= size)
            continue;
        if (lost++ == 0)
            first = "\"" + std::string(field.label) + "\" (byte " + std::to_string(field.offset) + ")";
    }
    SayObjectFileProblemOnce("object definition " + std::to_string(id) + " \"" + Text(name) + "\" of \"" +
                             FileNameOf(file, path) + "\" is damaged: it is " + std::to_string(size) +
                             " bytes long, shorter than the " + std::to_string(kObjdCurrentSize) + " of its version " +
                             std::to_string(kObjdCurrentVersion) + "; its " + std::to_string(lost) +
                             " named fields from " + first +
                             " on read as 0, so the trees, catalogue texts, pictures and sorting they name are not "
                             "run or shown");
}

}  // namespace

int16_t ObjectDefinitionRegistry::GetCount() {
    return State().count;
}

ObjectDefinition* ObjectDefinitionRegistry::Get(int16_t index) {
    if (index < 0 || index >= State().count) {
        return nullptr;
    }
    Sort();
    return State().order[static_cast<size_t>(index)];
}

ObjectDefinition* ObjectDefinitionRegistry::GetLoaded(int16_t index) {
    if (index < 0 || index >= State().count) {
        return nullptr;
    }
    return State().records[static_cast<size_t>(index)].get();
}

void ObjectDefinitionRegistry::Sort() {
    RegistryState& state = State();
    if (!state.dirty) {
        return;
    }
    state.dirty = false;
    state.order.fill(nullptr);
    for (int16_t i = 0; i < state.count; ++i) {
        state.order[static_cast<size_t>(i)] = state.records[static_cast<size_t>(i)].get();
    }
    std::sort(
        state.order.begin(), state.order.begin() + state.count,
        [](const ObjectDefinition* a, const ObjectDefinition* b) { return PStrCompareNoCase(a->name, b->name) < 0; });
    for (int16_t i = 0; i < state.count; ++i) {
        state.order[static_cast<size_t>(i)]->sortedIndex = i;
    }
}

ObjectDefinition* ObjectDefinitionRegistry::FindByGUID(uint32_t guid) {
    for (int16_t i = 0; i < State().count; ++i) {
        ObjectDefinition* definition = GetLoaded(i);
        if (definition->GetGUID() == guid) {
            return definition;
        }
    }
    return nullptr;
}

std::string ObjectDefinitionRegistry::DescribeRefused(uint32_t guid) {
    for (const auto& [refused, text] : Refused()) {
        if (refused == guid) {
            return text;
        }
    }
    return {};
}

ObjectDefinition* ObjectDefinitionRegistry::FindByTypeAndName(int16_t type, ConstPStr name) {
    for (int16_t i = 0; i < State().count; ++i) {
        ObjectDefinition* definition = GetLoaded(i);
        if (definition->data.GetType() == type && PStrCompareNoCase(definition->name, name) == 0) {
            return definition;
        }
    }
    return nullptr;
}

ObjectDefinition* ObjectDefinitionRegistry::FindByTypeAndName(int16_t type, const char* name) {
    uint8_t pname[256];
    CopyCStrToPStr255(name, pname);
    return FindByTypeAndName(type, pname);
}

ObjectDefinition* ObjectDefinitionRegistry::FindNthOfType(int16_t n, int16_t type) {
    int16_t seen = 0;
    for (int16_t i = 0; i < State().count; ++i) {
        ObjectDefinition* definition = Get(i);
        const ObjectDefinitionData& data = definition->data;
        if (data.GetType() != type || (data.GetMasterId() != 0 && !data.IsMultiTileLead())) {
            continue;
        }
        if (++seen == n) {
            return definition;
        }
    }
    return nullptr;
}

ObjectDefinition* ObjectDefinitionRegistry::FindPart(const ObjectDefinition* definition, int16_t row, int16_t column) {
    if (definition == nullptr || definition->data.GetMasterId() == 0) {
        return nullptr;
    }
    const auto subIndex = static_cast<int16_t>(row * 256 + column);
    for (int16_t i = 0; i < State().count; ++i) {
        ObjectDefinition* other = Get(i);
        if (ObjectDefinition::IsSameFile(definition, other) &&
            other->data.GetMasterId() == definition->data.GetMasterId() && other->data.GetSubIndex() == subIndex) {
            return other;
        }
    }
    return nullptr;
}

ObjectDefinition* ObjectDefinitionRegistry::FindMultiTileLead(ObjectDefinition* definition) {
    if (definition == nullptr || definition->data.GetMasterId() == 0) {
        return definition;
    }
    for (int16_t i = 0; i < State().count; ++i) {
        ObjectDefinition* other = Get(i);
        if (ObjectDefinition::IsSameFile(definition, other) &&
            other->data.GetMasterId() == definition->data.GetMasterId() && other->data.IsMultiTileLead()) {
            return other;
        }
    }
    return nullptr;
}

ObjectDefinition* ObjectDefinitionRegistry::FindByBehavior(const Behavior* behavior) {
    for (int16_t i = 0; i < State().count; ++i) {
        ObjectDefinition* definition = GetLoaded(i);
        if (definition->behavior != nullptr && definition->behavior.get() == behavior) {
            return definition;
        }
    }
    return nullptr;
}

OSErr ObjectDefinitionRegistry::SaveDefinition(int16_t index) {
    // The index counts in name order, as Get's does and as the broadcast tells it: counted in load order
    // it would write some other definition's record.
    ObjectDefinition* definition = Get(index);
    if (definition == nullptr || definition->objectFile == nullptr) {
        return kResErrNotFound;
    }
    iResFile* file = definition->objectFile;
    // Refused before anything changes hands: the record in memory stays the one edited.
    if (file->IsWritable() == 0) {
        return kResErrReadOnly;
    }
    MacHandle* handle = file->GetResource(kObjdType, definition->resourceId, ObjdSwapProc);
    // A definition whose resource is gone is left as it is; there is nothing to write it into.
    if (handle == nullptr) {
        return kResErrNotFound;
    }
    if (handle != definition->data.GetHandle() && definition->data.GetHandle() != nullptr) {
        // A definition upgraded in memory is longer than the older one the file holds: the file's
        // copy grows to take all of it, or the save would cut the upgrade short.
        const int32_t wanted = GetHandleSize(definition->data.GetHandle());
        if (GetHandleSize(handle) < wanted) {
            (void)SetHandleSize(handle, wanted);  // on failure the copy below takes what fits
        }
        const int32_t size = std::min(GetHandleSize(handle), wanted);
        BlockMove(definition->data.GetHandle()->data, handle->data, size);
        (void)file->FreeResource(definition->data.GetHandle());  // its data is copied into the new handle
    }
    file->WriteResource(handle);
    definition->data.SetHandle(handle);
    // On disk before anyone is told: an edit is not saved while it waits in the file's buffers.
    OSErr error = file->GetError();
    if (error == 0) {
        file->Update();
        error = file->GetError();
    }
    if (error != 0) {
        return error;
    }
    Commander::Broadcast(kCmdDefinitionSaved, index);
    return 0;
}

iResFile* ObjectDefinitionRegistry::GetGlobalFile() {
    return State().globalFile;
}

const char* ObjectDefinitionRegistry::GetGlobalFolder() {
    return State().globalFolder.c_str();
}

bool ObjectDefinitionRegistry::SkipsDisabled() {
    return State().skipDisabled;
}

bool ObjectDefinitionRegistry::IsDirty() {
    return State().dirty;
}

uint32_t ObjectDefinitionRegistry::GetChangeCount() {
    return State().changes;
}

int32_t ObjectDefinitionRegistry::GetDroppedCount() {
    return State().dropped;
}

bool IsPlainFileName(ConstPStr name) {
    if (name == nullptr || name[0] == 0) {
        return false;
    }
    const std::string text = Text(name);
    if (text == "." || text == "..") {
        return false;
    }
    return text.find_first_of("/\\:") == std::string::npos && text.find('\0') == std::string::npos;
}

OSErr ScanObjectFolders(const char* objectFolder, const char* globalFolder, bool skipDisabled) {
    RegistryState& state = State();
    state.skipDisabled = skipDisabled;
    state.globalFolder = globalFolder;
    state.dropped = 0;
    if (state.globalFile != nullptr) {
        ObjectFileCache::Release(state.globalFile);
    }
    state.globalFile = ObjectFileCache::Open((state.globalFolder + "Global").c_str());
    if (state.globalFile->IsOpen() == 0) {
        ObjectFileCache::Release(state.globalFile);
        state.globalFile = nullptr;
        // Every object's tree calls into the global behaviour: without it the simulation cannot run.
        const ResFileProblem problem = ChainProblem(state.globalFolder + "Global", ObjResFile::kKinds);
        ReportLoadProblem("global behaviour file \"" + host::ShownName(problem.file) +
                          "\" could not be loaded: " + problem.reason);
    }
    state.count = 0;
    Refused().clear();
    MarkChanged();

    ObjFolderScanner scanner;
    const OSErr error = scanner.Scan(objectFolder, 0);
    if (state.count == 0) {
        return error;
    }
    // A repeated GUID is not an error: both stay and lookups find the earlier one. It is worth a line.
    for (int16_t i = 1; i < state.count; ++i) {
        ObjectDefinition* later = state.records[static_cast<size_t>(i)].get();
        for (int16_t j = 0; j < i; ++j) {
            ObjectDefinition* earlier = state.records[static_cast<size_t>(j)].get();
            if (earlier->GetGUID() == later->GetGUID()) {
                Log(Text(later->name) + ", " + Text(earlier->name) + " : duplicate guid, just ignore");
                break;
            }
        }
    }
    return state.count;
}

OSErr LoadObjectFile(const char* path) {
    RegistryState& state = State();
    iResFile* file = ObjectFileCache::Open(path);
    if (file->IsOpen() == 0) {
        const OSErr error = file->GetError() != 0 ? file->GetError() : kResErrNotOpen;
        ObjectFileCache::Release(file);
        return error;
    }
    const int16_t total = file->CountResources(kObjdType);
    for (int16_t index = 1; index <= total; ++index) {
        MacHandle* handle = file->GetIndResource(kObjdType, index, ObjdSwapProc);
        if (handle == nullptr) {
            continue;
        }
        int16_t id = 0;
        file->GetResourceID(handle, &id);
        // A definition whose version no upgrade knows cannot be read (its layout is not ours, or it is
        // damaged), and writing it back as upgraded would replace what the file holds unseen. It is
        // refused, named, and left on disk as it is.
        // A definition too short for its version word has no version to tell: its length is the fault.
        if (const int32_t size = GetHandleSize(handle); size < kObjdVersionBytes) {
            RefuseDefinition(file, path, handle, id, 0,
                             "it is " + std::to_string(size) + " bytes long, too short to hold its version");
            continue;
        }
        const int32_t version = ObjectDefinitionData(handle).GetVersion();
        if (!IsKnownObjectDefinitionVersion(version)) {
            RefuseDefinition(file, path, handle, id, version,
                             "its version " + std::to_string(version) + " is none the game knows (" +
                                 std::to_string(kObjdOldestVersion) + " to " + std::to_string(kObjdCurrentVersion) +
                                 ")");
            continue;
        }
        // A current definition cut before its GUID is no object at all: nothing could find it, and a
        // house's object of it would be lost unsaid. (A longer short one loads; the editor names it.)
        if (const int32_t size = GetHandleSize(handle);
            version == kObjdCurrentVersion && size < kShortestObjectDefinition) {
            RefuseDefinition(file, path, handle, id, version,
                             "it is " + std::to_string(size) + " bytes long, shorter than the " +
                                 std::to_string(kShortestObjectDefinition) + " that reach its GUID");
            continue;
        }
        // A current definition cut after its GUID loads, but the fields past its end read as 0: the trees,
        // catalogue texts and sorting they name are lost without a word unless said here.
        if (const int32_t size = GetHandleSize(handle); version == kObjdCurrentVersion && size < kObjdCurrentSize)
            SayShortDefinition(file, path, handle, id, size);
        // A plain run never changes the object files: the upgrade lives in memory, and the editor's
        // save of the definition writes it.
        (void)UpgradeObjectDefinition(file, handle);
        // Definitions hold their files from the object-file cache, one object per path, so a file
        // already loaded is the same object: no need to compare names with every definition's file.
        bool loaded = false;
        for (int16_t i = 0; i < state.count && !loaded; ++i) {
            ObjectDefinition* definition = state.records[static_cast<size_t>(i)].get();
            loaded = definition->resourceId == id && definition->objectFile == file;
        }
        if (loaded) {
            continue;
        }
        if (state.count >= ObjectDefinitionRegistry::kCapacity) {
            uint8_t name[256];
            name[0] = 0;
            file->GetResourceName(handle, name);
            ++state.dropped;
            Log(std::string("object definition ") + std::to_string(id) + " \"" + Text(name) + "\" of " +
                host::ShownName(path) + " dropped: the registry holds " +
                std::to_string(ObjectDefinitionRegistry::kCapacity) + " definitions");
            (void)file->FreeResource(handle);  // the definition is dropped in any case
            continue;
        }
        LoadObjectDefinition(ObjectFileCache::Open(path), id);
    }
    ObjectFileCache::Release(file);
    return 0;
}

void LoadObjectDefinition(iResFile* file, int16_t id) {
    RegistryState& state = State();
    if (state.count >= ObjectDefinitionRegistry::kCapacity) {
        ObjectFileCache::Release(file);
        return;
    }
    MacHandle* handle = file->GetResource(kObjdType, id, ObjdSwapProc);
    if (handle == nullptr) {
        ObjectFileCache::Release(file);
        return;
    }
    ObjectDefinitionData data(handle);
    if (data.IsDisabled() && state.skipDisabled) {
        (void)file->FreeResource(handle);  // the definition is skipped in any case
        ObjectFileCache::Release(file);
        return;
    }
    auto definition = std::make_unique<ObjectDefinition>();
    definition->objectFile = file;
    definition->data = data;
    definition->spriteSet = GetObjectSpriteSets().Acquire(file);

    if (MacHandle* glob = file->GetResource(kGlobType, 1, nullptr)) {
        uint8_t name[256];
        name[0] = 0;
        const int32_t size = GetHandleSize(glob);
        if (size > 0) {
            const int32_t length = std::min<int32_t>(glob->data[0], size - 1);
            name[0] = static_cast<uint8_t>(length);
            BlockMove(glob->data + 1, name + 1, length);
        }
        (void)file->FreeResource(glob);  // the name is copied out
        // The name comes from the object file: it must not reach outside the global folder.
        if (IsPlainFileName(name)) {
            iResFile* semiGlobal = ObjectFileCache::Open((state.globalFolder + Text(name)).c_str());
            if (semiGlobal->IsOpen() != 0) {
                definition->semiGlobalFile = semiGlobal;
            } else {
                ObjectFileCache::Release(semiGlobal);
                const ResFileProblem problem = ChainProblem(state.globalFolder + Text(name), ObjResFile::kKinds);
                ReportLoadProblem("shared behaviour file \"" + host::ShownName(problem.file) +
                                  "\" of object definition " + std::to_string(id) +
                                  " could not be loaded: " + problem.reason);
            }
        } else {
            Log(std::string("object definition ") + std::to_string(id) + ": semi-global file name \"" + Text(name) +
                "\" refused");
        }
    }

    definition->language = std::make_unique<XObjLang>(definition.get());
    definition->behavior =
        std::make_unique<LayerBehavior>(definition->language.get(), state.globalFile, file, definition->semiGlobalFile);
    definition->sortedIndex = state.count;
    definition->resourceId = id;

    uint8_t path[256];
    path[0] = 0;
    (void)file->GetName(path);  // a file without a name leaves the file name empty
    const std::string pathText = Text(path);
    const size_t slash = pathText.find_last_of("/\\");
    const std::string fileName = slash == std::string::npos ? pathText : pathText.substr(slash + 1);
    CopyCStrToPStr(fileName.c_str(), definition->fileName, sizeof(definition->fileName));
    uint8_t name[256];
    name[0] = 0;
    file->GetResourceName(handle, name);
    PStrAppend(name, definition->name, sizeof(definition->name));

    const bool person = data.GetType() == ObjectDefinitionData::kTypePerson;
    // A damaged set of names would play other animations than the trees ask for, and an object's set
    // also names its interactions: said, naming the set.
    const auto sayDamage = [person](const AnimationNameTable& names) {
        if (!names.GetDamage().empty())
            ReportDamagedStrings(names.GetDamagedFile(), names.GetStringSetId(), names.GetDamage(),
                                 person ? "its animation names are taken as far as they can be read"
                                        : "the names of its interactions and animations are taken as far as they "
                                          "can be read");
    };
    definition->animationNames = std::make_unique<AnimationNameTable>();
    definition->animationNames->Load(definition->behavior.get(), person ? 130 : 129);
    sayDamage(*definition->animationNames);
    if (person) {
        definition->personAnimationNames = std::make_unique<AnimationNameTable>();
        definition->personAnimationNames->Load(definition->behavior.get(), 128);
        sayDamage(*definition->personAnimationNames);
    }
    // The catalogue falls back to the definition's name, then its file's, as BuyCatalogEntry does.
    ReportDamagedObjectPresentation(file, data, Text(name[0] != 0 ? name : definition->fileName));

    state.records[static_cast<size_t>(state.count)] = std::move(definition);
    ++state.count;
    MarkChanged();
}

void UnloadObjectDefinitions() {
    RegistryState& state = State();
    for (int16_t i = 0; i < state.count; ++i) {
        state.records[static_cast<size_t>(i)].reset();
    }
    if (state.globalFile != nullptr) {
        ObjectFileCache::Release(state.globalFile);
        state.globalFile = nullptr;
    }
    state.count = 0;
    MarkChanged();
}
