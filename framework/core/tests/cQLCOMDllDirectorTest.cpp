/*
 * Tests a director that makes objects by class id through registered factory functions and shares
 * a host connection with its child directors. FakeHost supplies the connection, Plain counts its
 * own deletions so that ownership can be followed, and List collects what an enumeration reports.
 * A director and its children act as one tree: classes are listed and unloading is decided for all
 * of them together.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cQLCOMDllDirector.h"
#include "framework/core/cQLUnknown.h"

namespace {

// A host that answers class 1000 only, with a framework pointer of its own.
class FakeHost : public cIJXCOM {
public:
    // Both ids must match; otherwise the output is left as it was.
    bool GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) override {
        if (classId != kFrameWorkClassId || interfaceId != kIID_cIJXFrameWork)
            return false;
        *out = &frameWork;
        return true;
    }
    void FreeUnusedModules() override {}
    bool NewClassID(uint32_t*) override { return false; }
    bool RegisterModules() override { return true; }
    void RegisterModuleClasses(ComponentModule&) override {}
    bool GetClassObjectFromModule(ComponentModule&, uint32_t, uint32_t, void**) override { return false; }
    void UnloadAllModules() override {}
    bool LoadModule(ComponentModule&) override { return false; }
    void UnloadModule(ComponentModule&) override {}
    bool CanUnloadModule(ComponentModule&) override { return true; }

    // Serves for its address alone: tests compare the pointer and must not call through it.
    int frameWork = 0;
};

// Is not reset between tests, so the totals 1 and 2 expected below hold as long as no other Plain
// was destroyed earlier in the process.
int gDeleted = 0;

// Answers only cIJXUnknown.
class Plain : public cQLUnknown {
public:
    ~Plain() override { ++gDeleted; }
};

cIJXUnknown* MakePlain() {
    return static_cast<cQLUnknown*>(new Plain());
}

std::vector<std::pair<uint32_t, uint32_t>> gListed;
// The context pointer is unused; results go to gListed, which must be cleared before an
// enumeration.
void List(uint32_t classId, uint32_t version, void*) {
    gListed.emplace_back(classId, version);
}

TEST(cQLCOMDllDirectorTest, ClassesAreMadeByIdAndAnObjectWithoutTheInterfaceIsDeleted) {
    cQLCOMDllDirector director;
    director.AddClass(5, MakePlain, 1);
    void* out = nullptr;
    ASSERT_TRUE(director.GetClassObject(5, kIID_cIJXUnknown, &out));
    // The object arrives with one reference that belongs to the caller, so this single Release
    // deletes it.
    static_cast<cIJXUnknown*>(out)->Release();
    EXPECT_EQ(gDeleted, 1);
    // The factory runs before the interface is asked for. Plain doesn't have this one, so the
    // director must delete the new object itself, which brings the count to 2.
    EXPECT_FALSE(director.GetClassObject(5, kIID_cIJXFrameWork, &out));
    EXPECT_EQ(gDeleted, 2);
    EXPECT_FALSE(director.GetClassObject(6, kIID_cIJXUnknown, &out));
}

TEST(cQLCOMDllDirectorTest, ChildrenAreFlattenedAskedFirstAndConnectedToTheHost) {
    FakeHost host;
    cQLCOMDllDirector parent, child, grandChild;
    grandChild.AddClass(30, MakePlain, 3);
    child.AddClass(20, MakePlain, 2);
    parent.AddClass(10, MakePlain, 1);
    // This link is made before the host is known, and the one from parent to child after it. The
    // late link must therefore pass the host down the whole branch, to grandChild too.
    child.AddChild(&grandChild);
    EXPECT_TRUE(parent.InitializeCOM(&host, "Tovis.exe"));
    EXPECT_EQ(parent.GetFrameWork(), reinterpret_cast<cIJXFrameWork*>(&host.frameWork));
    parent.AddChild(&child);
    EXPECT_EQ(child.GetCOM(), &host);
    EXPECT_EQ(grandChild.GetCOM(), &host);
    cQLString path;
    grandChild.GetModulePath(path);
    EXPECT_EQ(path, "Tovis.exe");

    gListed.clear();
    parent.EnumClassObjects(List, nullptr);
    // Children come before their parent at each level, so the deepest class, 30, is first.
    EXPECT_EQ(gListed, (std::vector<std::pair<uint32_t, uint32_t>>{{30, 3}, {20, 2}, {10, 1}}));

    EXPECT_TRUE(parent.CanUnloadNow());
    grandChild.IncrementLiveCount();
    EXPECT_FALSE(parent.CanUnloadNow());
    grandChild.DecrementLiveCount();
    // One decrement more than there were increments: the count must stay at 0, as an unsigned
    // value would wrap around to a huge number and block unloading.
    grandChild.DecrementLiveCount();
    EXPECT_EQ(grandChild.GetLiveCount(), 0u);
    EXPECT_TRUE(parent.CanUnloadNow());
}

TEST(cQLCOMDllDirectorTest, WithoutAHostThereIsNoFrameWork) {
    cQLCOMDllDirector director;
    EXPECT_FALSE(director.ConnectFrameWork());
    EXPECT_FALSE(director.InitializeCOM(nullptr, "x"));
    EXPECT_EQ(director.GetFrameWork(), nullptr);
}

// The program's own director counts every reference held on the program's objects.
TEST(cQLCOMDllDirectorTest, TheProgramCanUnloadOnlyWhenNoReferenceIsHeld) {
    cQLCOMDllDirector& program = GetCOMDllDirector();
    // Other objects in the program may hold references at this point, so the test compares with
    // the state it found instead of expecting true.
    const bool before = program.CanUnloadNow();
    Plain object;
    object.AddRef();
    EXPECT_FALSE(program.CanUnloadNow());
    object.RemoveRef();
    EXPECT_EQ(program.CanUnloadNow(), before);
}

}  // namespace
