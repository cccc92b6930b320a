// A small object folder written for a test and loaded into the registry: one object file per
// definition's file name, with the fields the browsers look at (type, multi-tile group and part,
// disabled), an empty global file, and files made read-only on demand. While it lives the shell's
// files lie in its folder, so that a new plot loads these definitions too.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/CDialog.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "host/Files.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"

struct FolderDefinition {
    std::string file;  // the object file's name without extension
    std::string name;
    int16_t type = 4;
    int16_t masterId = 0;
    int16_t subIndex = 0;
    bool disabled = false;
    bool readOnly = false;
    int32_t objdSize = ObjectDefinitionData::kSize;  // fewer bytes make a short (damaged) OBJD
};

class ObjectFolderFixture : public ShellPaths {
public:
    // The definitions' GUIDs count up from this one, in the order given.
    static constexpr uint32_t kFirstGuid = 0x51000001;

    // Writes and loads the definitions; the registry holds them until the fixture goes.
    explicit ObjectFolderFixture(const std::vector<FolderDefinition>& definitions) {
        std::filesystem::create_directories(mFolder.Path() / "Objects");
        std::filesystem::create_directories(mFolder.Path() / "Global");
        // The global behaviour and the trees' error texts, both empty.
        for (const char* name : {"Global/Global.iff", "ObjectError.rsrc.iff"}) {
            IFFResFile file;
            Create(file, mFolder.Path() / name);
            EXPECT_EQ(file.Close(), 0);
        }
        // Definitions naming the same file share it, under ids from 128 on.
        std::vector<std::string> files;
        for (const FolderDefinition& d : definitions) {
            if (std::find(files.begin(), files.end(), d.file) == files.end())
                files.push_back(d.file);
        }
        for (const std::string& fileName : files) {
            const std::filesystem::path path = mFolder.Path() / "Objects" / (fileName + ".iff");
            IFFResFile file;
            Create(file, path);
            int16_t id = 128;
            bool readOnly = false;
            for (size_t i = 0; i < definitions.size(); ++i) {
                if (definitions[i].file == fileName) {
                    AddDefinition(file, definitions[i], id++, kFirstGuid + static_cast<uint32_t>(i));
                    readOnly = readOnly || definitions[i].readOnly;
                }
            }
            EXPECT_EQ(file.Close(), 0);
            if (readOnly)
                std::filesystem::permissions(path,
                                             std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                 std::filesystem::perms::others_write,
                                             std::filesystem::perm_options::remove);
        }
        mCount = definitions.size();
        SetShellPaths(this);
        Reload();
    }
    // Loads the folder again (what the files hold now).
    void Reload() {
        UnloadObjectDefinitions();
        host::ForgetDirectoryListings();
        EXPECT_EQ(ScanObjectFolders((mFolder.Path().string() + "/Objects/").c_str(),
                                    (mFolder.Path().string() + "/Global/").c_str(), false),
                  static_cast<OSErr>(mCount));
    }
    ~ObjectFolderFixture() override {
        UnloadObjectDefinitions();
        SetShellPaths(nullptr);
    }
    ObjectFolderFixture(const ObjectFolderFixture&) = delete;
    ObjectFolderFixture& operator=(const ObjectFolderFixture&) = delete;

    const std::filesystem::path& Path() const { return mFolder.Path(); }

    std::string ShellPath(int16_t, int16_t fileIndex) const override {
        return (mFolder.Path() / ShellNameCString(fileIndex)).string();
    }
    std::string ShellFile(const char* file) const override { return (mFolder.Path() / file).string(); }

private:
    // The definition's OBJD under `id`, its GUID `guid`.
    static void AddDefinition(IFFResFile& file, const FolderDefinition& d, int16_t id, uint32_t guid) {
        MacHandle* handle = NewHandle(ObjectDefinitionData::kSize);
        std::memset(handle->data, 0, ObjectDefinitionData::kSize);
        const int32_t version = 136;
        std::memcpy(handle->data, &version, sizeof version);
        std::memcpy(handle->data + 28, &guid, sizeof guid);
        for (const auto& [offset, value] :
             {std::pair<int, int16_t>{ObjectDefinitionData::kType, d.type},
              {ObjectDefinitionData::kMasterId, d.masterId},
              {ObjectDefinitionData::kSubIndex, d.subIndex},
              {ObjectDefinitionData::kDisabled, static_cast<int16_t>(d.disabled ? 1 : 0)}})
            std::memcpy(handle->data + offset, &value, sizeof value);
        if (d.objdSize < ObjectDefinitionData::kSize) {
            EXPECT_EQ(SetHandleSize(handle, d.objdSize), 0);
        }
        uint8_t name[256];
        CopyCStrToPStr255(d.name.c_str(), name);
        file.AddResource(handle, TypeCode("OBJD"), id, name, 1);
        file.WriteResource(handle);
        EXPECT_EQ(file.FreeResource(handle), 0);
    }
    static void Create(IFFResFile& file, const std::filesystem::path& path) {
        uint8_t name[256];
        CopyCStrToPStr255(path.string().c_str(), name);
        EXPECT_EQ(file.Create(name), 0);
        EXPECT_EQ(file.OpenPath(name), 0);
    }

    TempFolder mFolder;
    size_t mCount = 0;
};

// An editor dialog test over an object folder of `definitions`, written and loaded for each test; every
// dialog closes before the folder goes.
class ObjectFolderDialogTest : public EditorDialogTest {
protected:
    explicit ObjectFolderDialogTest(const std::vector<FolderDefinition>& definitions) : mDefinitions(definitions) {}
    void SetUp() override {
        EditorDialogTest::SetUp();
        folder = std::make_unique<ObjectFolderFixture>(mDefinitions);
    }
    void TearDown() override {
        CDialog::CloseAll();
        folder.reset();
        EditorDialogTest::TearDown();
    }

    std::unique_ptr<ObjectFolderFixture> folder;

private:
    std::vector<FolderDefinition> mDefinitions;
};
