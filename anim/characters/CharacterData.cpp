#include "anim/characters/CharacterData.h"

#include <algorithm>
#include <type_traits>

#include "XRD/meshes/Mesh3D.h"
#include "XRD/objects/RenderGroup.h"
#include "XRD/objects/RenderMesh.h"
#include "XRD/objects/RenderRef.h"
#include "anim/characters/BindingCallbacks.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/Skin.h"
#include "anim/characters/Suit.h"
#include "anim/files/CharacterTextReader.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Skill.h"
#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/ShownPath.h"

namespace {

const FourCC kCharacterFileType("cmx");

// The first template of that name, compared exactly.
template <typename T>
T* FindByName(const std::vector<T*>& list, const std::string& name) {
    for (T* item : list) {
        if (item->GetName() == name) {
            return item;
        }
    }
    return nullptr;
}

// Reads `count` records of one kind. A record whose name is already known is dropped; a record that
// cannot be read is dropped and stops the file.
template <typename T, typename Read, typename Prepare>
bool ReadRecords(std::istream& in, std::vector<T*>* list, Read read, Prepare prepare,
                 std::type_identity_t<std::vector<T*>>* added) {
    int32_t count = 0;
    if (!(in >> count) || count < 0) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        T* item = new T;
        item->AddRef();
        prepare(item);
        if (!read(in, item)) {
            item->Release();
            return false;
        }
        if (FindByName(*list, item->GetName()) != nullptr) {
            item->Release();
            continue;
        }
        list->push_back(item);
        if (added != nullptr) {
            added->push_back(item);
        }
    }
    return true;
}

// Character files are text: the registry opens them so, and is left in the mode it was in.
template <typename Open>
int32_t OpenAsText(Open open) {
    FileTypeRegistry& registry = GetFileTypeRegistry();
    const bool textMode = registry.GetTextMode();
    registry.SetTextMode(true);
    const int32_t error = open(registry);
    registry.SetTextMode(textMode);
    return error;
}

// The search path's directories as text that parses back to the same path.
std::string PathText(const SearchPath& path) {
    std::string text;
    for (const std::string* d = path.Begin(); d != path.End(); ++d) {
        text += (text.empty() ? "" : "; ") + host::ShownName(*d);
    }
    return text;
}

// The catalogue lists files only: a character file a player's copy turned into a folder (or a FIFO)
// would leave its records out without a word.
void ReportCharacterFilesNotFiles(const SearchPath& path) {
    for (const std::string* directory = path.Begin(); directory != path.End(); ++directory) {
        std::string pattern = *directory + "*";
        kCharacterFileType.AppendExtension(pattern);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(pattern.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            const std::string place = *directory + found.cFileName;
            if (const std::string kind = host::NotAFileReason(place.c_str()); !kind.empty())
                ReportLoadProblem("character file \"" + ShownPath(place) + "\" " + kind +
                                  ", not a file; its records are not read");
        } while (FindNextFileA(search, &found) != 0);
        FindClose(search);
    }
}

}  // namespace

CharacterData::CharacterData(Device3D* device)
    : mDevice(device), mFactory(std::make_unique<RenderObjectFactory>(device)) {
    InstallBindingCallbacks();
}

CharacterData::~CharacterData() {
    for (Skeleton* skeleton : mSkeletons) {
        skeleton->Release();
    }
    for (Suit* suit : mSuits) {
        suit->Release();
    }
    for (Skill* skill : mSkills) {
        skill->Release();
    }
    // Last: the suits' skins give their meshes back through the hooks first.
    mFactory.reset();
}

Skeleton* CharacterData::FindSkeleton(const std::string& name) const {
    return FindByName(mSkeletons, name);
}

Skill* CharacterData::FindSkill(const std::string& name) const {
    return FindByName(mSkills, name);
}

Suit* CharacterData::FindSuit(const std::string& name) const {
    return FindByName(mSuits, name);
}

int32_t CharacterData::LoadAll(const SearchPath& path) {
    FileCatalog catalog;
    if (GetFileTypeRegistry().Scan(catalog, path, kCharacterFileType) != 0) {
        return Fail("character files: the folders of \"" + PathText(path) + "\" cannot be listed");
    }
    // The folders in the path's order, the files of a folder by name: the order decides which of two
    // records of the same name is kept, so it must not depend on how the system lists a folder.
    auto folderOf = [&path](const FileCatalogEntry& entry) {
        int32_t folder = 0;
        while (folder < path.Count() && path[folder] != entry.GetDirectory()) {
            ++folder;
        }
        return folder;
    };
    std::vector<FileCatalog::Iterator> files;
    for (auto it = catalog.Begin(); it != catalog.End(); ++it) {
        files.push_back(it);
    }
    std::stable_sort(files.begin(), files.end(), [&folderOf](const auto& a, const auto& b) {
        const int32_t folderA = folderOf(*a);
        const int32_t folderB = folderOf(*b);
        return folderA != folderB ? folderA < folderB : a->GetFullName() < b->GetFullName();
    });
    ReportCharacterFilesNotFiles(path);
    if (files.empty()) {
        // Not a failure of a file, but without one the people have no figures.
        (void)Fail("character files: there are none on \"" + PathText(path) + "\"; the people are not drawn");
    }
    int32_t result = 0;
    for (const FileCatalog::Iterator& file : files) {
        std::string fileName = file->GetDirectory() + file->GetFullName();
        kCharacterFileType.AppendExtension(fileName);
        LocatedFile opened;
        const int32_t error =
            OpenAsText([&](FileTypeRegistry& registry) { return registry.OpenCatalogEntry(opened, file); });
        const int32_t loaded =
            error != 0 || opened.GetStream() == nullptr
                ? Fail("character file \"" + ShownPath(fileName) + "\" cannot be opened; its records are not read")
                : LoadFile(fileName, *opened.GetStream(), path);
        if (loaded != 0) {
            result = kLoadFailed;
        }
    }
    return result;
}

int32_t CharacterData::LoadFileByName(const std::string& name, const SearchPath& path) {
    LocatedFile file;
    const int32_t found =
        OpenAsText([&](FileTypeRegistry& registry) { return registry.FindFile(file, path, kCharacterFileType, name); });
    if (found != 0 || file.GetStream() == nullptr) {
        return Fail("character file \"" + name + ".cmx\" is in no folder of \"" + PathText(path) + "\"");
    }
    return LoadFile(name + ".cmx", *file.GetStream(), path);
}

int32_t CharacterData::LoadFile(const std::string& fileName, std::istream& in, const SearchPath& path) {
    const std::string named = "character file \"" + ShownPath(fileName) + "\"";
    if (!in) {
        return Fail(named + ": the stream is in error before reading");
    }
    const std::string pathText = PathText(path);
    // What a file read no further than its failure leaves out, said as what the player sees.
    const char* const kRestUnused = "; the rest of the file is not used";
    if (in.peek() == std::char_traits<char>::eof()) {
        return Fail(named +
                    " is empty; its skeletons, suits and skills are missing, and the people who need them "
                    "are not drawn");
    }
    std::string header;
    if (!ReadNameLine(in, &header, kMaxNameLine) || !ReadNameLine(in, &header, kMaxNameLine)) {
        return Fail(named +
                    " ends inside its two header lines; its skeletons, suits and skills are missing, and "
                    "the people who need them are not drawn");
    }
    if (!ReadRecords(
            in, &mSkeletons, ReadSkeleton, [](Skeleton*) {}, nullptr)) {
        return Fail(named + ": a skeleton cannot be read" + kRestUnused +
                    ", and people made of its skeletons are not drawn");
    }
    std::vector<Suit*> newSuits;
    const std::string shownFile = ShownPath(fileName);
    const bool suitsRead = ReadRecords(
        in, &mSuits, ReadSuit,
        [&pathText, &shownFile](Suit* suit) {
            suit->SetSearchPath(pathText);
            suit->SetFileName(shownFile);
        },
        &newSuits);
    for (Suit* suit : newSuits) {
        CreateSuitMeshes(suit, fileName);
    }
    if (!suitsRead) {
        return Fail(named + ": a suit cannot be read" + kRestUnused + ", and its suits are not worn");
    }
    if (!ReadRecords(
            in, &mSkills, ReadSkill, [&pathText](Skill* skill) { skill->SetSearchPath(pathText); }, nullptr)) {
        return Fail(named + ": a skill cannot be read" + kRestUnused + ", and its skills are not played");
    }
    return 0;
}

void CharacterData::CreateSuitMeshes(Suit* suit, const std::string& fileName) {
    // Without a device (tools that read only skeletons and skills) there is nothing to draw with.
    if (mDevice == nullptr) {
        return;
    }
    // The suit's meshes lie beside its file: its path stands in for the mesh path meanwhile.
    const std::string meshPath = Mesh3D::GetSearchPath();
    Mesh3D::SetSearchPath(suit->GetSearchPath());
    for (int32_t i = 0; i < suit->GetSkinCount(); ++i) {
        Skin* skin = suit->GetSkin(i);
        if (skin->GetRenderObject() != nullptr) {
            continue;
        }
        const std::string& meshName = skin->GetMeshName();
        RenderObject* mesh = nullptr;
        // A mesh several suits share is loaded once; one that failed is not tried again, nor said again.
        if (mFailedMeshes.count(meshName) == 0 && mFactory->GetByName(meshName.c_str(), &mesh) != XRD_OK) {
            mesh = nullptr;
            if (mFactory->RegisterMeshByName(meshName.c_str(), meshName.c_str(), nullptr) == XRD_OK) {
                (void)mFactory->GetByName(meshName.c_str(), &mesh);
            } else {
                mFailedMeshes.insert(meshName);
                // The factory keeps no reason: the mesh read again on its own gives it, naming its file.
                std::string base = meshName;
                if (base.size() >= 4 && base[base.size() - 4] == '.') {
                    base.resize(base.size() - 4);
                }
                Mesh3D probe;
                (void)probe.Load(base);
                const std::string& why = probe.GetErrorText();
                Fail("character file \"" + ShownPath(fileName) + "\": suit \"" + suit->GetName() + "\" wears mesh \"" +
                     meshName + "\", which cannot be loaded" + (why.empty() ? std::string() : " (" + why + ")") +
                     "; every suit that wears it is drawn without that part of the figure");
            }
        }
        skin->SetRenderObject(mesh);
    }
    Mesh3D::SetSearchPath(meshPath);
}

namespace {

void ReleaseSkinObject(RenderObject* object) {
    object->Release();
}

// The skin's mesh drawn at the bone, in the group of the character wearing the suit. A skin without a
// mesh, or a skeleton no character owns, gets no reference: the character is drawn without it.
RenderReference CreateBinding(Skeleton* skeleton, Suit*, Bone*, Skin* skin) {
    auto* mesh = dynamic_cast<RenderMesh*>(skin->GetRenderObject());
    auto* character = static_cast<Character3D*>(skeleton->owner);
    if (mesh == nullptr || character == nullptr || character->GetRenderGroup() == nullptr) {
        return nullptr;
    }
    auto* reference = new RenderRef<RenderMesh>(mesh);
    character->GetRenderGroup()->Add(reference);
    return reference;
}

void DestroyBinding(Skeleton* skeleton, Suit*, Bone*, Skin*, RenderReference reference) {
    if (reference == nullptr) {
        return;
    }
    if (auto* character = static_cast<Character3D*>(skeleton->owner);
        character != nullptr && character->GetRenderGroup() != nullptr) {
        (void)character->GetRenderGroup()->Remove(reference);
    }
    reference->Release();
}

}  // namespace

void CharacterData::InstallBindingCallbacks() {
    GetBindingCallbacks() = BindingCallbacks{CreateBinding, DestroyBinding, ReleaseSkinObject};
}

int32_t CharacterData::Fail(const std::string& problem) {
    mLastProblem = problem;
    // What the file would have given (a figure, a suit, a skill) is missing from the game.
    ReportLoadProblem(problem);
    return kLoadFailed;
}
