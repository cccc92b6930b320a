/*
 * Tests the reference counting base class with two kinds of owner. Counted lives on the heap and
 * is deleted when Release reaches zero, while Embedded overrides Release so that it can live on
 * the stack. Queries, copies and the module-wide live count are checked against those counts.
 */
#include "framework/core/cQLUnknown.h"

#include <gtest/gtest.h>

#include "framework/core/cQLCOMDllDirector.h"

namespace {

class Counted : public cQLUnknown {
public:
    explicit Counted(bool* destroyed) : mDestroyed(destroyed) {}
    ~Counted() override { *mDestroyed = true; }

private:
    bool* mDestroyed;
};

// An object owned by another: Release only lowers its count.
class Embedded : public cQLUnknown {
public:
    // RemoveRef never deletes, so the owner alone decides when the object dies.
    uint32_t Release() override { return RemoveRef(); }
};

TEST(ComponentModel, ReleaseThroughTheUnknownPartDeletesAtZero) {
    bool destroyed = false;
    auto* object = new Counted(&destroyed);
    void* unknown = nullptr;
    ASSERT_TRUE(object->QueryInterface(kIID_cIJXUnknown, &unknown));
    EXPECT_EQ(object->GetRefCount(), 1u);
    object->AddRef();
    EXPECT_EQ(static_cast<cIJXUnknown*>(unknown)->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(static_cast<cIJXUnknown*>(unknown)->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(ComponentModel, UnknownIdLeavesTheOutPointerAlone) {
    Embedded object;
    int marker = 0;
    void* out = &marker;
    EXPECT_FALSE(object.QueryInterface(kIID_cIJXFrameWork, &out));
    EXPECT_EQ(out, &marker);
    EXPECT_EQ(object.GetRefCount(), 0u);
}

TEST(ComponentModel, RemoveRefAtZeroLeavesTheModuleCountAlone) {
    Embedded object;
    // The count is shared by the whole module, so the test compares with this starting value and
    // not with zero.
    uint32_t live = GetCOMDllDirector().GetLiveCount();
    // At zero the count stays at zero and does not wrap around.
    EXPECT_EQ(object.RemoveRef(), 0u);
    EXPECT_EQ(GetCOMDllDirector().GetLiveCount(), live);
    object.AddRef();
    EXPECT_EQ(GetCOMDllDirector().GetLiveCount(), live + 1);
    object.Release();
    EXPECT_EQ(GetCOMDllDirector().GetLiveCount(), live);
}

TEST(ComponentModel, EmbeddedObjectSurvivesAnyNumberOfReleases) {
    Embedded object;
    object.AddRef();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(object.Release(), 0u);
    EXPECT_EQ(object.GetRefCount(), 0u);
}

TEST(ComponentModel, CopyStartsWithTheSourceCount) {
    Embedded object;
    object.AddRef();
    object.AddRef();
    Embedded copy(object);
    EXPECT_EQ(copy.GetRefCount(), 2u);
    // The copy has its own counter, so both objects are brought back to zero separately.
    object.RemoveRef();
    object.RemoveRef();
    copy.RemoveRef();
    copy.RemoveRef();
}

}  // namespace
