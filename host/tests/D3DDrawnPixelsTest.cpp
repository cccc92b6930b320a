// A device puts back the pixels a buffer drew when the same buffer is drawn the same again: what it puts
// back, over any background, is what drawing gives (colour, depth, extent and statistics), and any
// change to what the pixels follow from draws afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/src/d3d/DrawnPixelCache.h"
#include "host/tests/D3DTestScene.h"

namespace {

constexpr int kSize = 40;

// Reuse on or off for one scope.
class Reuse {
public:
    // The old setting is read in the initialiser, before the body changes it. Scopes can therefore
    // nest: an off scope inside an on scope gives back on when it ends.
    explicit Reuse(bool on) : was_(IsDrawnPixelReuseOn()) { SetDrawnPixelReuse(on); }
    ~Reuse() { SetDrawnPixelReuse(was_); }
    // A copy would restore the setting a second time, at the end of its own life.
    Reuse(const Reuse&) = delete;
    Reuse& operator=(const Reuse&) = delete;

private:
    bool was_;
};

// The view and projection are identity matrices, and so is the world until it is moved, so these
// coordinates are clip space: x and y from -1 to 1 are on the screen.
D3DLVERTEX At(float x, float y, float z, D3DCOLOR colour) {
    D3DLVERTEX out;
    out.x = x, out.y = y, out.z = z, out.color = colour;
    return out;
}

struct BufferCase {
    const char* name;
    std::vector<D3DLVERTEX> vertices;
    std::vector<D3DTRIANGLE> triangles;
    bool zWrite = true;
    // Whether the buffer's pixels may be kept and put back.
    bool kept = true;
};

// Corners given counter-clockwise in clip space, taken in the order the cull rule draws.
D3DTRIANGLE Tri(uint16_t a, uint16_t b, uint16_t c) {
    // The last two corners change places: Tri(0, 1, 2) stores 0, 2, 1.
    return {a, c, b, D3DTRIFLAG_EDGEENABLETRIANGLE};
}

// The order matters: the two later tests take Cases()[2], the triangles crossing in depth, so a
// case added before it would change what they draw. There red runs from depth 0.1 at the left to
// 0.9 at the right and green from 0.8 to 0.2, so each hides the other in part.
std::vector<BufferCase> Cases() {
    const D3DCOLOR red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    return {
        {"one triangle",
         {At(-0.8f, -0.7f, 0.2f, red), At(0.7f, -0.5f, 0.6f, green), At(-0.1f, 0.9f, 0.4f, blue)},
         {Tri(0, 1, 2)}},
        {"the same place at the same depth twice: the later wins",
         {At(-0.6f, -0.6f, 0.5f, red), At(0.6f, -0.6f, 0.5f, red), At(0.0f, 0.6f, 0.5f, red),
          At(-0.6f, -0.6f, 0.5f, blue), At(0.6f, -0.6f, 0.5f, blue), At(0.0f, 0.6f, 0.5f, blue)},
         {Tri(0, 1, 2), Tri(3, 4, 5)}},
        {"crossing in depth",
         {At(-0.9f, -0.8f, 0.1f, red), At(0.9f, -0.8f, 0.9f, red), At(0.0f, 0.8f, 0.5f, red),
          At(-0.9f, -0.7f, 0.8f, green), At(0.9f, -0.7f, 0.2f, green), At(0.1f, 0.9f, 0.5f, green)},
         {Tri(0, 1, 2), Tri(3, 4, 5)}},
        {"partly off the screen",
         {At(-1.6f, -0.5f, 0.3f, red), At(0.5f, -1.4f, 0.4f, green), At(0.2f, 0.7f, 0.5f, blue)},
         {Tri(0, 1, 2)}},
        {"without depth writes",
         {At(-0.8f, -0.7f, 0.2f, red), At(0.7f, -0.5f, 0.6f, green), At(-0.1f, 0.9f, 0.4f, blue)},
         {Tri(0, 1, 2)},
         false,
         false},
        {"on the far plane",
         {At(-0.8f, -0.7f, 1.0f, red), At(0.7f, -0.5f, 1.0f, green), At(-0.1f, 0.9f, 1.0f, blue)},
         {Tri(0, 1, 2)},
         true,
         false},
    };
}

// What one drawing left behind, copied out of the surfaces so that it outlives the Drawing that
// made it.
struct Picture {
    std::vector<uint16_t> colour, depth;
    D3DRECT extent{0, 0, 0, 0};
    uint32_t triangles = 0;
};

// A background of colour and depth: far everywhere, or a ramp of depths that hides some pixels.
void PaintBackground(D3DTarget& target, int kind) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Differs by column and by kind, so a pixel put back in the wrong column or taken from
            // another background shows: column 5 is 0x0005, 0x0846 or 0x1087 for kinds 0, 1 and 2.
            target.Colour()->Row(y)[x] = static_cast<uint16_t>(0x0841 * kind + x);
            // The ramp wraps at 16 bits: for kind 2, x = 39 and y = 39 give 62439 + 76206 =
            // 138645, stored as 7573. Near and far depths lie mixed, so some of a triangle's
            // pixels fail the depth test.
            target.Depth()->Row(y)[x] = kind == 0 ? 0xFFFF : static_cast<uint16_t>((x * 1601 + y * 977 * kind) % 65536);
        }
    }
}

class Drawing {
public:
    // View and projection share one identity matrix; the world has its own, so that moving it
    // leaves the other two alone.
    Drawing() {
        identity_ = MakeMatrix(target_.Device(), IdentityMatrix());
        world_ = MakeMatrix(target_.Device(), IdentityMatrix());
    }
    ~Drawing() {
        if (buffer_ != nullptr)
            buffer_->Release();
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Writes the vertices first, then the transforms and state, then the processing that uses
    // them, then the triangles. The test that rewrites a vertex counts on the vertices lying at
    // the start of the buffer.
    void Load(const BufferCase& c) {
        D3DBufferWriter w;
        w.Vertices(c.vertices);
        WriteTransforms(w, world_, identity_, identity_);
        w.State(D3DOP_STATERENDER, D3DRENDERSTATE_ZWRITEENABLE, c.zWrite ? 1 : 0);
        w.Process(D3DPROCESSVERTICES_TRANSFORM, 0, 0, static_cast<uint32_t>(c.vertices.size()));
        w.Triangles(c.triangles);
        w.Exit();
        // A second Load gives up the earlier buffer, so a Drawing holds one reference at most.
        if (buffer_ != nullptr)
            buffer_->Release();
        buffer_ = w.Create(target_.Device());
    }
    // Load must come first, as the buffer is null until then. The background is painted anew on
    // each call, so nothing in the surfaces carries over from the last drawing.
    Picture Draw(int background) {
        PaintBackground(target_, background);
        // The extent grows from what the buffer holds: empty, as for a first drawing.
        D3DEXECUTEDATA data;
        // The data is read, changed in its extent and written back, which leaves the other fields
        // as they were.
        buffer_->GetExecuteData(&data);
        data.dsStatus.drExtent = D3DRECT{0, 0, 0, 0};
        buffer_->SetExecuteData(&data);
        D3DSTATS before;
        target_.Device()->GetStats(&before);
        target_.Device()->BeginScene();
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(target_.Device()->Execute(buffer_, target_.Viewport(), D3DEXECUTE_CLIPPED), D3D_OK);
        target_.Device()->EndScene();
        buffer_->GetExecuteData(&data);
        D3DSTATS after;
        target_.Device()->GetStats(&after);
        Picture picture;
        for (int y = 0; y < kSize; ++y) {
            picture.colour.insert(picture.colour.end(), target_.Colour()->Row(y), target_.Colour()->Row(y) + kSize);
            picture.depth.insert(picture.depth.end(), target_.Depth()->Row(y), target_.Depth()->Row(y) + kSize);
        }
        picture.extent = data.dsStatus.drExtent;
        // The device's count goes on growing, so the difference is what this one drawing added.
        picture.triangles = after.dwTrianglesDrawn - before.dwTrianglesDrawn;
        return picture;
    }
    // Replaces the matrix behind the handle while the buffer's bytes stay the same. The move is
    // from the origin, not from the last place: 0.1 and then 0.2 ends at 0.2.
    void MoveWorld(float x) {
        const D3DMATRIX moved = TranslationMatrix(x, 0.0f, 0.0f);
        target_.Device()->SetMatrix(world_, &moved);
    }
    IDirect3DExecuteBuffer* Buffer() const { return buffer_; }

private:
    D3DTarget target_{kSize, kSize};
    D3DMATRIXHANDLE identity_ = 0;
    D3DMATRIXHANDLE world_ = 0;
    IDirect3DExecuteBuffer* buffer_ = nullptr;
};

void ExpectSame(const Picture& got, const Picture& drawn, const std::string& what) {
    EXPECT_EQ(got.colour, drawn.colour) << what;
    EXPECT_EQ(got.depth, drawn.depth) << what;
    EXPECT_EQ(got.extent.x1, drawn.extent.x1) << what;
    EXPECT_EQ(got.extent.y1, drawn.extent.y1) << what;
    EXPECT_EQ(got.extent.x2, drawn.extent.x2) << what;
    EXPECT_EQ(got.extent.y2, drawn.extent.y2) << what;
    EXPECT_EQ(got.triangles, drawn.triangles) << what;
}

TEST(D3DDrawnPixelsTest, PutBackPixelsAreThePixelsDrawingGivesOverAnyBackground) {
    for (const BufferCase& c : Cases()) {
        for (int background = 0; background < 3; ++background) {
            const std::string what = std::string(c.name) + ", background " + std::to_string(background);
            // Declared outside the scope below, so that the reference picture survives when the
            // plain device goes and reuse is switched back.
            Picture drawn;
            {
                const Reuse off(false);
                Drawing plain;
                plain.Load(c);
                drawn = plain.Draw(background);
            }
            // Without this, a case that drew nothing would pass by comparing two bare backgrounds.
            ASSERT_GT(drawn.triangles, 0u) << what;
            const Reuse on(true);
            Drawing kept;
            kept.Load(c);
            // First over another background, so that nothing of it can carry over.
            kept.Draw((background + 1) % 3);
            // Read after the first drawing, so the difference counts the second one alone.
            const uint64_t putBacks = DrawnPixelPutBacks();
            ExpectSame(kept.Draw(background), drawn, what);
            // Equal pixels alone would not show that anything was put back; the count does. For
            // the cases not to be kept it must stay unchanged.
            EXPECT_EQ(DrawnPixelPutBacks() - putBacks, c.kept ? 1u : 0u) << what;
        }
    }
}

TEST(D3DDrawnPixelsTest, AChangeToWhatThePixelsFollowFromDrawsAfresh) {
    const BufferCase c = Cases()[2];
    const Reuse on(true);
    Drawing kept;
    kept.Load(c);
    // Uses the same background as the later drawings, so the move and the new bytes are the only
    // differences a wrongly kept picture could come from.
    kept.Draw(1);

    // A new world transform in the same matrix.
    kept.MoveWorld(0.3f);
    Picture moved;
    {
        const Reuse off(false);
        Drawing plain;
        plain.Load(c);
        plain.MoveWorld(0.3f);
        moved = plain.Draw(1);
    }
    ExpectSame(kept.Draw(1), moved, "moved");

    // New bytes in the same buffer: the first vertex turned white.
    D3DEXECUTEBUFFERDESC desc;
    // Rewriting through Lock keeps the buffer object the same, so a cache that went by the
    // buffer's identity alone would put back the old colours.
    ASSERT_EQ(kept.Buffer()->Lock(&desc), D3D_OK);
    auto* vertices = static_cast<D3DLVERTEX*>(desc.lpData);
    vertices[0].color = 0xFFFFFFFF;
    kept.Buffer()->Unlock();
    BufferCase white = c;
    white.vertices[0].color = 0xFFFFFFFF;
    Picture whitened;
    {
        const Reuse off(false);
        Drawing plain;
        plain.Load(white);
        // The kept drawing still has its world moved by 0.3, so the reference has to be moved as
        // well.
        plain.MoveWorld(0.3f);
        whitened = plain.Draw(1);
    }
    ExpectSame(kept.Draw(1), whitened, "rewritten");
    // Shows that the new colour is visible at all; otherwise stale pixels would also have passed
    // the comparison above.
    EXPECT_NE(whitened.colour, moved.colour);
}

TEST(D3DDrawnPixelsTest, ABufferDrawnUnlikeItsLastFewDrawingsIsDrawnStraightAndNotKept) {
    const BufferCase c = Cases()[2];
    const Reuse on(true);
    Drawing kept;
    kept.Load(c);
    struct Step {
        const char* what;
        float x;
        bool keeps, putsBack;
    };
    // The steps share one buffer and its history, so their order matters. 0.2 is drawn straight,
    // kept on its second drawing and put back on its third. 0.0, kept at the very start, is still
    // there after that. 0.3 and 0.4 are each kept when they return two drawings later, so matching
    // the last drawing alone would not be enough.
    const Step steps[] = {
        {"the buffer's first drawing", 0.0f, true, false},
        {"moved", 0.1f, false, false},
        {"moved again", 0.2f, false, false},
        {"the same as the last drawing", 0.2f, true, false},
        {"the same again", 0.2f, false, true},
        {"back where it was first drawn", 0.0f, false, true},
        // Two drawings taking turns, as one mesh worn by two people.
        {"one of two new drawings", 0.3f, false, false},
        {"the other", 0.4f, false, false},
        {"the first again", 0.3f, true, false},
        {"the other again", 0.4f, true, false},
        {"the first put back", 0.3f, false, true},
        {"the other put back", 0.4f, false, true},
    };
    for (const Step& step : steps) {
        // The reference comes from a fresh device with reuse off, so it has no history of its own.
        Picture drawn;
        {
            const Reuse off(false);
            Drawing plain;
            plain.Load(c);
            plain.MoveWorld(step.x);
            drawn = plain.Draw(1);
        }
        kept.MoveWorld(step.x);
        // The counters belong to no single device, so they are read after the reference drawing
        // and just before the one under test.
        const uint64_t keeps = DrawnPixelKeeps();
        const uint64_t putBacks = DrawnPixelPutBacks();
        ExpectSame(kept.Draw(1), drawn, step.what);
        // Keeping and putting back are checked apart: a drawing made straight and not kept must
        // change neither count.
        EXPECT_EQ(DrawnPixelKeeps() - keeps, step.keeps ? 1u : 0u) << step.what;
        EXPECT_EQ(DrawnPixelPutBacks() - putBacks, step.putsBack ? 1u : 0u) << step.what;
    }
}

}  // namespace
