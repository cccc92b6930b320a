/*
 * Checks how render objects are culled, drawn, grouped, referenced and registered, using leaves
 * that log their draw calls instead of drawing. A group takes the viewport's world transform and a
 * mode, decides from its bounds whether to go on, and passes a mode to its children; the leaves
 * write what they were given to the fixture's log, which the tests compare. Ownership is by
 * reference count throughout: a new object starts with the creator's reference, and groups,
 * references and factories add their own. The tests therefore count references and deletions as
 * well as results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XRD/objects/RenderGroup.h"
#include "XRD/objects/RenderObjectFactory.h"
#include "XRD/objects/RenderRef.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/viewport/Viewport3D.h"

namespace {

// A projection that looks down +z from the origin: near plane 1, far plane 10.
Transform3D Perspective() {
    // Points are row vectors, so w becomes z and depth becomes (z - 1) * 10 / 9 / z: 0 at z = 1
    // and 1 at z = 10. A point is inside the sides while |x| and |y| are at most z, which is how
    // the boxes below can be judged by eye.
    const float n = 1.0f;
    const float f = 10.0f;
    Matrix4 m;
    m.SetRows(Vector4{1, 0, 0, 0}, Vector4{0, 1, 0, 0}, Vector4{0, 0, f / (f - n), 1},
              Vector4{0, 0, -n * f / (f - n), 0});
    Transform3D t;
    t.SetMatrix(m);
    return t;
}

BoundingBox Box(Vector3 minimum, Vector3 maximum) {
    // This needs a new BoundingBox to be empty. If it already held the origin, a box from x = -30
    // to -20 would reach x = 0 and no longer lie wholly to the left.
    BoundingBox box;
    box.Extend(minimum);
    box.Extend(maximum);
    return box;
}

Transform3D Translation(float x, float y, float z) {
    Transform3D t;
    t.SetTranslation(Vector3{x, y, z});
    return t;
}

// A leaf that records how it was asked to draw and reports a fixed rectangle.
struct Leaf : RenderObject {
    // The log is borrowed, not owned, and has to outlive any drawing of the leaf.
    Leaf(BoundingBox box, JXRect rect, std::vector<std::string>* log, std::string name)
        : box(box), rect(rect), log(log), name(std::move(name)) {}
    XRDResult Render(Viewport3D* viewport, int32_t mode) override {
        // Reads the world transform in force during the call, which shows what the parent had set.
        // The cast drops the fraction, so an origin at 3.5 is logged as 3.
        const Vector3 origin = viewport->GetWorldTransform().GetTranslation();
        log->push_back(name + " mode " + std::to_string(mode) + " at " + std::to_string(int(origin.x)));
        // The rectangle is set even when result is an error, so a caller that wants it empty after
        // a failure has to empty its own.
        mScreenRect = rect;
        return result;
    }
    BoundingBox GetBounds() override { return box; }
    bool IsChanged() override { return changed; }
    // The counter is static and runs on from test to test, so tests compare it with a value taken
    // beforehand.
    ~Leaf() override { ++deleted; }

    BoundingBox box;
    JXRect rect;
    std::vector<std::string>* log;
    std::string name;
    XRDResult result = XRD_OK;
    bool changed = false;
    static inline int deleted = 0;
};

// A type of its own, so that RenderRef<Mesh> has something to accept while a plain Leaf or a
// RenderGroup is refused.
struct Mesh : Leaf {
    using Leaf::Leaf;
};

class RenderObjectTest : public ::testing::Test {
protected:
    RenderObjectTest() {
        EXPECT_EQ(fixture.device->CreateViewport(&viewport, nullptr), XRD_OK);
        // Looking down +z from the origin, and nothing damaged yet.
        EXPECT_EQ(viewport->SetTransforms(Transform3D{}, Perspective(), Transform3D{}), XRD_OK);
        // Cleared last, so that damage marked while setting up is not counted by the tests.
        viewport->GetCurrentDamageList().Clear();
    }
    ~RenderObjectTest() override { fixture.device->DestroyViewport(viewport); }

    // The default box lies at z = 3 to 4 and is half a unit wide to each side, well inside the
    // view, where the half width equals z.
    Leaf* MakeLeaf(const std::string& name, JXRect rect, BoundingBox box = Box({-0.5f, -0.5f, 3}, {0.5f, 0.5f, 4})) {
        return new Leaf(box, rect, &log, name);
    }

    AttachedDevices fixture{64, 48, false};
    Viewport3D* viewport = nullptr;
    std::vector<std::string> log;
};

TEST(ClipTestBoxTest, CodesByPlacement) {
    struct Case {
        const char* what;
        BoundingBox box;
        uint32_t code;
    };
    // A side's plain flag means that at least one corner is outside it, the All flag that every
    // corner is. For "crossing the left side", x = -10 is beyond -z for z = 2 to 5 while x = 0 is
    // not. Corners at or behind the eye count against the near plane alone, since comparing x and
    // y with a negative w would flag the sides falsely. A corner exactly on a side, such as x =
    // 0.5 at z = 0.5, counts as inside.
    const Case cases[] = {
        {"inside", Box({-0.5f, -0.5f, 2}, {0.5f, 0.5f, 5}), 0},
        {"crossing the left side", Box({-10, -0.5f, 2}, {0, 0.5f, 5}), kClipLeft},
        {"wholly left", Box({-30, -0.5f, 2}, {-20, 0.5f, 5}), kClipLeft | kClipAllLeft},
        {"wholly above", Box({-0.5f, 20, 2}, {0.5f, 30, 5}), kClipTop | kClipAllTop},
        {"wholly beyond far", Box({-0.5f, -0.5f, 20}, {0.5f, 0.5f, 30}), kClipFar | kClipAllFar},
        {"crossing near and far", Box({-0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 30}), kClipNear | kClipFar},
        {"behind the eye", Box({-0.5f, -0.5f, -5}, {0.5f, 0.5f, -2}), kClipNear | kClipAllNear},
        {"through the eye plane", Box({-0.5f, -0.5f, -1}, {0.5f, 0.5f, 3}), kClipNear},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipTestBox(c.box, Transform3D{}, Transform3D{}, Perspective()), c.code) << c.what;
    }
    // World and view move the box before the projection.
    const BoundingBox left = Box({-25.5f, -0.5f, 2}, {-24.5f, 0.5f, 5});
    EXPECT_EQ(ClipTestBox(left, Transform3D{}, Transform3D{}, Perspective()), kClipLeft | kClipAllLeft);
    // Moving by 25 brings x from -25.5 to -24.5 back to -0.5 to 0.5; the next line splits the same
    // move into 20 by the world and 5 by the view.
    EXPECT_EQ(ClipTestBox(left, Translation(25, 0, 0), Transform3D{}, Perspective()), 0u);
    EXPECT_EQ(ClipTestBox(left, Translation(20, 0, 0), Translation(5, 0, 0), Perspective()), 0u);
}

TEST_F(RenderObjectTest, GroupDrawsChildrenUnderItsTransformAndMarksTheirUnionOnce) {
    RenderGroup* group = new RenderGroup(2);
    Leaf* a = MakeLeaf("a", JXRect{10, 10, 20, 20});
    Leaf* b = MakeLeaf("b", JXRect{30, 5, 40, 15});
    b->SetTransform(Translation(0.25f, 0, 0));
    group->Add(a);
    group->Add(b);
    // The creator's reference and the group's.
    EXPECT_EQ(a->GetRefCount(), 2);
    group->SetTransform(Translation(1, 0, 0));

    EXPECT_EQ(group->RenderWithTransform(viewport, kRenderTestBounds), XRD_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"a mode 1 at 1", "b mode 1 at 1"}));
    const JXRect& r = group->GetScreenRect();
    // The smallest left and top and the largest right and bottom of the two leaves: left 10 from
    // a, top 5 and right 40 from b, bottom 20 from a.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 5, 40, 20}));
    // One rectangle, not two: extent tracking is off while the children draw and the group marks
    // the union itself. Tracking and the world transform must be back as they were afterwards.
    EXPECT_EQ(viewport->GetCurrentDamageList().Rects().size(), 1u);
    EXPECT_TRUE(viewport->IsTrackingExtents());
    EXPECT_EQ(viewport->GetWorldTransform().kind, kTransformIdentity);

    // Moved so that it crosses the right side, the children are told they cross the view.
    log.clear();
    // The leaf boxes now span x = 3 to 4.25 at z = 3 to 4. The corner at x = 4.25 is outside, the
    // one at x = 3, z = 4 is inside, so the group crosses the right side.
    group->SetTransform(Translation(3.5f, 0, 0));
    EXPECT_EQ(group->RenderWithTransform(viewport, kRenderTestBounds), XRD_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"a mode 2 at 3", "b mode 2 at 3"}));

    a->Release();
    b->Release();
    // With the test's references given up the group is the sole owner, and its end must delete
    // both leaves.
    const int before = Leaf::deleted;
    group->Release();
    EXPECT_EQ(Leaf::deleted, before + 2);
}

TEST_F(RenderObjectTest, GroupOutsideTheViewDrawsNothing) {
    // Behind the eye (z = -7 to -6), far to the left, and beyond the far plane at 10 (z = 43 to
    // 44).
    for (const Transform3D& away : {Translation(0, 0, -10), Translation(-50, 0, 0), Translation(0, 0, 40)}) {
        RenderGroup* group = new RenderGroup;
        Leaf* a = MakeLeaf("a", JXRect{10, 10, 20, 20});
        group->Add(a);
        a->Release();
        group->SetTransform(away);
        EXPECT_EQ(group->RenderWithTransform(viewport, kRenderTestBounds), XRD_OK);
        EXPECT_TRUE(IsScreenRectEmpty(group->GetScreenRect()));
        // Told it is wholly inside, the group draws without testing.
        EXPECT_EQ(group->RenderWithTransform(viewport, kRenderWhollyInside), XRD_OK);
        group->Release();
    }
    // Three entries for six draws: the tested draws never reached the leaf. The damage list still
    // holds one rectangle, as the same area was marked each time.
    EXPECT_EQ(log, (std::vector<std::string>{"a mode 1 at 0", "a mode 1 at -50", "a mode 1 at 0"}));
    EXPECT_EQ(viewport->GetCurrentDamageList().Rects().size(), 1u);
}

TEST_F(RenderObjectTest, AFailingChildStopsTheGroupAndTrackingComesBack) {
    RenderGroup* group = new RenderGroup;
    Leaf* a = MakeLeaf("a", JXRect{10, 10, 20, 20});
    Leaf* b = MakeLeaf("b", JXRect{30, 5, 40, 15});
    Leaf* c = MakeLeaf("c", JXRect{0, 0, 5, 5});
    b->result = XRD_ERR_MESH_READ;
    for (Leaf* leaf : {a, b, c}) {
        group->Add(leaf);
        leaf->Release();
    }
    // The child's own error comes back unchanged and c is not asked to draw, so the log has two
    // entries. The early way out must still restore tracking and the world transform.
    EXPECT_EQ(group->Render(viewport, kRenderTestBounds), XRD_ERR_MESH_READ);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(viewport->IsTrackingExtents());
    EXPECT_EQ(viewport->GetWorldTransform().kind, kTransformIdentity);
    group->Release();
}

TEST_F(RenderObjectTest, GroupBoundsAndChanges) {
    RenderGroup* group = new RenderGroup;
    Leaf* a = MakeLeaf("a", JXRect{}, Box({0, 0, 0}, {1, 1, 1}));
    Leaf* b = MakeLeaf("b", JXRect{}, Box({0, 0, 0}, {1, 1, 1}));
    a->SetTransform(Translation(-2, 0, 0));
    group->Add(a);
    group->Add(b);
    EXPECT_FALSE(group->IsChanged());
    // Child boxes are taken through the child's transform: a spans -2 to -1 and b 0 to 1, together
    // -2 to 1.
    EXPECT_EQ(group->GetBounds().minimum.x, -2.0f);
    EXPECT_EQ(group->GetBounds().maximum.x, 1.0f);

    b->SetTransform(Translation(5, 0, 0));
    // A child's new transform counts as a change until UpdateBounds takes it in; b then spans 5 to
    // 6. A child that reports itself changed makes the group changed as well.
    EXPECT_TRUE(group->IsChanged());
    group->UpdateBounds();
    EXPECT_FALSE(group->IsChanged());
    EXPECT_EQ(group->GetBounds().maximum.x, 6.0f);
    b->changed = true;
    EXPECT_TRUE(group->IsChanged());

    EXPECT_EQ(group->Remove(a), XRD_OK);
    // This is the code a group gives for a child it does not hold. The first removal gave back the
    // group's reference, so the second must not release anything.
    EXPECT_EQ(group->Remove(a), XRD_ERR_LIGHT_NOT_FOUND);
    EXPECT_EQ(a->GetRefCount(), 1);
    a->Release();
    b->Release();
    group->Release();
}

TEST_F(RenderObjectTest, ReferencesBindOnlyToTheirKind) {
    Mesh* mesh = new Mesh(Box({0, 0, 3}, {1, 1, 4}), JXRect{1, 2, 3, 4}, &log, "mesh");
    RenderGroup* group = new RenderGroup;
    auto* ref = new RenderRef<Mesh>();
    EXPECT_EQ(ref->Render(viewport, kRenderWhollyInside), XRD_ERR_UNBOUND_REF);

    // The refused target is not retained: its count stays at 1 and the reference remains unbound.
    EXPECT_EQ(ref->SetTarget(group), XRD_ERR_RENDER_REF_TYPE);
    EXPECT_EQ(ref->Render(viewport, kRenderWhollyInside), XRD_ERR_UNBOUND_REF);
    EXPECT_EQ(group->GetRefCount(), 1);

    EXPECT_EQ(ref->SetTarget(mesh), XRD_OK);
    EXPECT_EQ(mesh->GetRefCount(), 2);
    EXPECT_EQ(ref->Render(viewport, kRenderWhollyInside), XRD_OK);
    EXPECT_EQ(ref->GetScreenRect().right, 3);
    mesh->result = XRD_ERR_MESH_READ;
    EXPECT_EQ(ref->Render(viewport, kRenderWhollyInside), XRD_ERR_MESH_READ);
    // The leaf has set its rectangle in spite of the error, so the empty one is the reference's
    // own doing.
    EXPECT_TRUE(IsScreenRectEmpty(ref->GetScreenRect()));

    ref->Release();
    EXPECT_EQ(mesh->GetRefCount(), 1);
    mesh->Release();
    group->Release();
}

// Makes a leaf for any id it lacks, as a subclass that loads meshes would.
struct MakingFactory : RenderObjectFactory {
    explicit MakingFactory(std::vector<std::string>* log) : RenderObjectFactory(nullptr), log(log) {}
    // Hands over the new object's first reference; the factory keeps it with the registration, so
    // the object is not made again for the same id.
    XRDResult CreateById(int32_t id, RenderObject** out) override {
        ++made;
        *out = new Mesh(BoundingBox{}, JXRect{}, log, "made " + std::to_string(id));
        return XRD_OK;
    }
    std::vector<std::string>* log;
    int made = 0;
};

TEST_F(RenderObjectTest, FactoryHandsOutTheFirstRegistration) {
    RenderObjectFactory factory(nullptr);
    Leaf* first = MakeLeaf("first", JXRect{});
    Leaf* second = MakeLeaf("second", JXRect{});
    EXPECT_EQ(factory.Register(first, "body", 7), XRD_OK);
    EXPECT_EQ(factory.Register(second, "body", 8), XRD_OK);

    RenderObject* got = nullptr;
    EXPECT_EQ(factory.GetByName("body", &got), XRD_OK);
    EXPECT_EQ(got, first);
    // Held by the test, the factory and got. Both leaves are named "body", and the earlier one
    // wins; the later can still be reached by its id.
    EXPECT_EQ(first->GetRefCount(), 3);
    got->Release();
    EXPECT_EQ(factory.GetById(8, &got), XRD_OK);
    EXPECT_EQ(got, second);
    got->Release();
    EXPECT_EQ(factory.GetByName("legs", &got), XRD_ERR_NOT_IMPLEMENTED);
    EXPECT_EQ(factory.GetById(9, &got), XRD_ERR_NOT_IMPLEMENTED);

    // A reference bound to the wrong kind stays unbound and holds nothing.
    auto* ref = new RenderRef<Mesh>();
    // The name is found, but it belongs to a Leaf and not a Mesh.
    EXPECT_EQ(factory.BindByName(ref, "body"), XRD_ERR_RENDER_REF_TYPE);
    EXPECT_EQ(ref->GetTarget(), nullptr);
    EXPECT_EQ(first->GetRefCount(), 2);
    ref->Release();
    first->Release();
    second->Release();
}

TEST_F(RenderObjectTest, FactoryRegistersWhatItMakesAndRefusesThe513th) {
    const int before = Leaf::deleted;
    {
        // The inner scope ends the factory before the deletions are counted.
        MakingFactory factory(&log);
        auto* ref = new RenderRef<Mesh>();
        EXPECT_EQ(factory.BindById(ref, 42), XRD_OK);
        EXPECT_EQ(factory.BindById(ref, 42), XRD_OK);
        // The second binding finds the object registered by the first. Its two references are the
        // factory's and ref's; binding again to the same target adds none.
        EXPECT_EQ(factory.made, 1);
        EXPECT_EQ(ref->GetTarget()->GetRefCount(), 2);
        ref->Release();

        Leaf* extra = MakeLeaf("extra", JXRect{});
        while (factory.GetCount() < RenderObjectFactory::kMaxRegistrations) {
            // The ASSERT also ends the loop: if a registration failed, the count would stop rising
            // and the loop would not finish.
            ASSERT_EQ(factory.Register(extra, nullptr, RenderObjectFactory::kNoId), XRD_OK);
        }
        EXPECT_EQ(factory.Register(extra, "full", 1), XRD_ERR_CANNOT_REGISTER_REF);
        // One of the 512 places went to the made mesh, so extra fills 511, and the test's own
        // reference makes 512. The refused registration added none.
        EXPECT_EQ(extra->GetRefCount(), 512);
        extra->Release();
    }
    // The made mesh and extra, which is deleted once however many registrations it had.
    EXPECT_EQ(Leaf::deleted, before + 2);
}

}  // namespace
