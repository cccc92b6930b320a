/*
 * Checks how component libraries are registered, loaded on demand and unloaded again. Each test
 * copies sample libraries into a temporary plug-in folder, names them in an ini file and has the
 * COM service register them, then asks for modules, objects or debug messages. Objects hold their
 * library in memory, so the order of Release, FreeUnusedModules and the end of the fixture
 * matters. The later tests run the whole service list with the framework and check new class ids
 * against a clock read through Python.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/core/cQLCOMDllDirector.h"
#include "framework/platform/cJXCOMW95.h"
#include "framework/platform/tests/PlugInFixture.h"
#include "framework/platform/tests/component/SampleComponent.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSampleFolder = TOVIS_SAMPLE_COMPONENT_DIR;

class cJXCOMW95Test : public PlugInFixture {
protected:
    // A library whose objects are still held (the application's factories, released with the fixture)
    // stays loaded.
    void TearDown() override {
        com.FreeUnusedModules();
        // The director would otherwise keep a pointer to com, which is destroyed with this
        // fixture.
        GetCOMDllDirector().SetCOM(nullptr);
    }
    // Copies a sample library into the plug-in folder under a name of its own.
    void Install(int version, const fs::path& as) {
        // The target may lie in a subfolder, as with "sub/a.so", and copy_file does not create
        // folders. It also throws if the target exists, so a name can be installed just once per
        // folder.
        fs::create_directories((PlugIns() / as).parent_path());
        fs::copy_file(kSampleFolder / ("SampleComponentV" + std::to_string(version) + ".so"), PlugIns() / as);
    }
    // Lists libraries in a plug-in file.
    void List(const char* file, const std::string& keys) {
        // Each key is a library path with an empty value, such as "one.so=", and the order of the
        // keys is the order of registration.
        Write(PlugIns() / file, "[Admin]\nEnabled=1\n[JXCOMDll]\n" + keys);
    }
    uint32_t VersionOfNewObject() {
        void* out = nullptr;
        // Answers 0 when no object can be made, which no sample library reports as its version,
        // since they are numbered 1 and 2.
        if (!com.GetClassObject(kSampleObjectClassId, kIID_cIJXSampleObject, &out))
            return 0;
        auto* object = static_cast<cIJXSampleObject*>(out);
        // Read before Release, because the object may be gone after it.
        const uint32_t version = object->GetLibraryVersion();
        object->Release();
        return version;
    }

    cJXCOMW95 com;
};

TEST_F(cJXCOMW95Test, ClassesComeFromTheLibraryThatOffersTheHighestVersion) {
    // Both orders are tried, so that neither "first wins" nor "last wins" could pass in place of
    // the version comparison.
    for (const char* order : {"one.so=\ntwo.so=\n", "two.so=\none.so=\n"}) {
        cJXCOMW95 host;
        // Clears the libraries of the round before, which copy_file would refuse to overwrite.
        // Install makes the folder again.
        fs::remove_all(PlugIns());
        Install(1, "one.so");
        Install(2, "two.so");
        List("libs.ini", order);
        EXPECT_TRUE(host.RegisterModules());
        const ComponentModule* module = host.FindClassModule(kSampleObjectClassId);
        ASSERT_NE(module, nullptr) << order;
        EXPECT_EQ(module->path, "two.so") << order;
        ASSERT_NE(host.FindClassModule(kSampleServiceClassId), nullptr);
        EXPECT_EQ(host.FindClassModule(kSampleServiceClassId)->path, "one.so");
        // Registration leaves every library unloaded.
        EXPECT_FALSE(host.FindModule("one.so")->loaded);
        EXPECT_FALSE(host.FindModule("two.so")->loaded);
        host.UnloadAllModules();
    }
}

TEST_F(cJXCOMW95Test, AmongEqualVersionsTheFirstRegisteredKeepsTheClassAndAPathCountsOnce) {
    Install(1, "b.so");
    Install(1, "sub/a.so");
    // Both copies are version 1, so registration order decides and b.so keeps the class. The
    // second file names b.so again, and that must not disturb the result.
    List("first.ini", "b.so=\nsub/a.so=\n");
    List("second.ini", "b.so=\n");
    EXPECT_TRUE(com.RegisterModules());
    EXPECT_EQ(com.FindClassModule(kSampleObjectClassId)->path, "b.so");
    EXPECT_NE(com.FindModule("sub/a.so"), nullptr);
}

TEST_F(cJXCOMW95Test, ALibraryIsLoadedForItsObjectsAndUnloadedWhenNothingHoldsThem) {
    Install(2, "two.so");
    List("libs.ini", "two.so=\n");
    com.RegisterModules();
    const ComponentModule* module = com.FindModule("two.so");
    // CanUnloadModule wants a record it may change, while FindModule hands out a const one. Both
    // names refer to the same record, so the later checks of loaded see its current state.
    ComponentModule& record = const_cast<ComponentModule&>(*module);
    EXPECT_TRUE(com.CanUnloadModule(record));

    void* out = nullptr;
    ASSERT_TRUE(com.GetClassObject(kSampleObjectClassId, kIID_cIJXSampleObject, &out));
    auto* object = static_cast<cIJXSampleObject*>(out);
    EXPECT_EQ(object->GetLibraryVersion(), 2u);
    EXPECT_TRUE(module->loaded);
    // An interface the class does not answer gives nothing, and the object made for it is gone.
    EXPECT_FALSE(com.GetClassObject(kSampleObjectClassId, kIID_cIJXSystemService, &out));

    com.FreeUnusedModules();
    EXPECT_TRUE(module->loaded);
    EXPECT_FALSE(com.CanUnloadModule(record));
    object->Release();
    EXPECT_TRUE(com.CanUnloadModule(record));
    // Release only makes the library free to go, and this call is what unloads it.
    com.FreeUnusedModules();
    EXPECT_FALSE(module->loaded);
    // Loaded again on demand.
    EXPECT_EQ(VersionOfNewObject(), 2u);
}

TEST_F(cJXCOMW95Test, LibrariesOutsideThePlugInFolderAreRefusedAndLoadErrorsAreReported) {
    Install(1, "one.so");
    const fs::path outside = Root() / "outside.so";
    fs::copy_file(kSampleFolder / "SampleComponentV1.so", outside);
    Write(PlugIns() / "broken.so", "not a library");
    // Three entries are refused by their path, two fail to load, and the last is good.
    // "sub/../one.so" is refused although it would lead back into the folder. RegisterModules
    // still answers true, so one bad entry does not stop the ones after it.
    List("libs.ini", "../outside.so=\n" + outside.string() + "=\nsub/../one.so=\nbroken.so=\nmissing.so=\n" +
                         (PlugIns() / "one.so").string() + "=\n");
    EXPECT_TRUE(com.RegisterModules());
    for (const std::string& path : {std::string("../outside.so"), outside.string(), std::string("sub/../one.so")})
        EXPECT_TRUE(DebugSays("Component library \"" + path + "\" refused: it is not inside the plug-in folder"))
            << path;
    EXPECT_TRUE(DebugSays("Component library \"broken.so\" failed to load (error 126): "));
    EXPECT_TRUE(DebugSays("missing.so: cannot open shared object file"));
    // The absolute path inside the folder is accepted.
    EXPECT_EQ(com.FindClassModule(kSampleObjectClassId)->path, (PlugIns() / "one.so").string());
    EXPECT_EQ(VersionOfNewObject(), 1u);
}

TEST_F(cJXCOMW95Test, ClassOneThousandIsTheFrameworkAndOtherClassesGoToTheProgram) {
    void* out = nullptr;
    ASSERT_TRUE(com.GetClassObject(kFrameWorkClassId, kIID_cIJXFrameWork, &out));
    // The cast matters: out holds the address of the interface part, which can differ from the
    // address of the whole object.
    EXPECT_EQ(out, static_cast<cIJXFrameWork*>(&frameWork));
    EXPECT_FALSE(com.GetClassObject(kSampleObjectClassId, kIID_cIJXSampleObject, &out));
    void* self = nullptr;
    EXPECT_TRUE(com.QueryInterface(kIID_cIJXSystemService, &self));
    EXPECT_FALSE(com.QueryInterface(kIID_cIJXFrameWork, &self));
    // Balances the one QueryInterface that succeeded; the refused one adds no reference.
    com.Release();
}

// The plug-ins' services and factories come from a library; the services are stopped by the list and
// released only after it, while their library is still loaded.
TEST_F(cJXCOMW95Test, PlugInsStartServicesAndFactoriesFromALibraryAndReleaseServicesAfterTheListStops) {
    Install(1, "one.so");
    // One class id is written in hexadecimal and the other in decimal, so both spellings have to
    // be read.
    Write(Root() / "Tovis.ini", "[JXCOMDll]\none.so=\n[AppServices]\n0x5A3C0002=\n[GameCommandFactories]\n" +
                                    std::to_string(kSampleFactoryClassId) + "=\n");
    cJXSystemServiceList& list = frameWork.services;
    // The COM service goes in ahead of the manager, because the manager creates its services and
    // factories from classes that com must have registered by then.
    list.Add(&com);
    list.Add(&frameWork.manager);
    ASSERT_TRUE(list.InitAll());
    EXPECT_TRUE(com.IsServiceRunning());
    EXPECT_EQ(GetModuleCOM(), &com);
    EXPECT_TRUE(frameWork.app.componentsReady);
    // The two services added here and the sample service that the manager made from the library.
    EXPECT_EQ(list.GetCount(), 3u);
    // Added above the manager, which made it, the service is not started by the same walk.
    EXPECT_FALSE(DebugSays("sample service started"));
    EXPECT_TRUE(frameWork.app.GetGameCommandFactory()->Dispatch(kSampleCommand, 0, 0));
    EXPECT_FALSE(frameWork.app.GetGameCommandFactory()->Dispatch(kSampleCommand + 1, 0, 0));

    ASSERT_TRUE(list.ShutdownAll());
    EXPECT_TRUE(DebugSays("sample service stopped"));
    EXPECT_FALSE(DebugSays("sample service released"));
    EXPECT_TRUE(com.FindModule("one.so")->loaded);
    // Releasing is a separate step after ShutdownAll. It also takes the sample service off the
    // list, which drops from 3 entries to 2.
    frameWork.manager.ReleaseCreatedServices();
    EXPECT_TRUE(DebugSays("sample service released"));
    EXPECT_EQ(list.GetCount(), 2u);
}

TEST_F(cJXCOMW95Test, NewClassIdsCountSecondsSinceTheEpochInTheirLowBits) {
    EXPECT_FALSE(com.NewClassID(nullptr));
    // Works out the seconds independently of the code under test, from local time since 2 February
    // 1997, 07:05. Any failure to run or read Python gives -1, which the assertion below turns
    // into a clear message.
    auto pythonSeconds = [] {
        FILE* pipe = popen(
            "python3 -c \"import datetime; print(int((datetime.datetime.now() - "
            "datetime.datetime(1997, 2, 2, 7, 5, 0)).total_seconds()))\"",
            "r");
        long long seconds = -1;
        if (pipe != nullptr) {
            if (std::fscanf(pipe, "%lld", &seconds) != 1)
                seconds = -1;
            pclose(pipe);
        }
        return seconds;
    };
    const long long before = pythonSeconds();
    ASSERT_GT(before, 0) << "python3 is needed for this test";
    uint32_t id = 0;
    ASSERT_TRUE(com.NewClassID(&id));
    // The id is made between two readings, so its seconds must lie between them however slow
    // Python is to start. All three values go through the same mask, since the id keeps only the
    // low bits of the count.
    const long long after = pythonSeconds();
    const uint32_t seconds = id & cJXCOM::kClassIdSecondsMask;
    const auto low = static_cast<uint32_t>(before) & cJXCOM::kClassIdSecondsMask;
    const auto high = static_cast<uint32_t>(after) & cJXCOM::kClassIdSecondsMask;
    EXPECT_GE(seconds, low);
    EXPECT_LE(seconds, high);
}

}  // namespace
