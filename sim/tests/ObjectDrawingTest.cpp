// Object drawing: which draw group and group an object draws, held objects, headlines, label boxes for
// missing art, and the dynamic layer. The draws are recorded by a surface standing in for the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDrawContext.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/DrawGroupBytes.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/RecordingHouseView.h"
#include "sim/world/HouseView.h"

namespace {

// Builds objects from draw group bytes held in memory, draws them, and compares what reached the
// drawing surface. Each test fills a resource file, points definitions at it, creates objects in a
// module and calls Draw with one shared context. The surface appends sprites and label boxes to a
// single list, and the overlay callback appends to the same list, so the order across all three
// kinds can be checked. The world points given for projection go into a second list. Both lists
// and the context live as long as a test, so looping tests clear the list they read and set the
// context fields they vary.
struct Drawn {
    std::string what;  // "sprite", "label" or "overlay"
    int32_t id = 0;    // sprite id; the object id for an overlay
    int32_t frame = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t raise = 0;
    std::string text;
    uint8_t options[3] = {};
};

// Sprites have the frame counts given; every draw covers 10 x 10 pixels below its point.
class RecordingSurface : public ObjectDrawSurface {
public:
    // Ids from 4000 up take their own count, so a test can vary the frames of headlines such as
    // 4002 without changing what an object's own sprites have.
    int32_t GetFrameCount(const SpriteSet*, int16_t id) override { return id >= 4000 ? headlineFrames : frames; }
    // A fixed, non-zero offset makes its effect visible in the results: a sprite asked for at y
    // 194 has to arrive at 192.
    int32_t GetFrameVerticalOffset(const SpriteSet*, int16_t, int32_t) override { return 2; }
    DrawRect DrawSprite(const SpriteSet*, int16_t id, int32_t frame, int32_t x, int32_t y, int32_t,
                        ObjectDrawContext& context, bool) override {
        Drawn d;
        d.what = "sprite";
        d.id = id;
        d.frame = frame;
        d.x = x;
        d.y = y;
        // The options are copied at the moment of the draw because the object gives the context
        // its old values back before Draw returns; reading them afterwards would show 0.
        d.options[0] = context.option1;
        d.options[1] = context.option2;
        d.options[2] = context.option3;
        drawn.push_back(d);
        return DrawRect{x, y, x + 10, y + 10};
    }
    // The point is stored before the screen fields are overwritten. World h and v then serve
    // directly as screen x and y, so no view geometry enters the expected numbers.
    void Project(ObjectDrawContext& context) override {
        projected.push_back(context.position);
        context.position.screenX = context.position.h;
        context.position.screenY = context.position.v;
    }
    DrawRect DrawLabelBox(int32_t x, int32_t y, int32_t, ConstPStr text, int32_t raise) override {
        Drawn d;
        d.what = "label";
        d.x = x;
        d.y = y;
        d.raise = raise;
        // The text carries its length in its first byte and is not read up to a terminating zero,
        // so exactly text[0] bytes after that byte are taken.
        d.text = std::string(reinterpret_cast<const char*>(text + 1), text[0]);
        drawn.push_back(d);
        // Unlike a sprite's rectangle, which starts at its point, this one is centred on it.
        return DrawRect{x - 5, y - 5, x + 5, y + 5};
    }

    // Any entry naming frame 12 or above is past the end; the edge case table uses frame 40 for
    // this.
    int32_t frames = 12;
    int32_t headlineFrames = 6;
    std::vector<Drawn> drawn;
    std::vector<ObjectDrawPosition> projected;
};

// An object whose slots a test lays out.
class DrawnObject : public cXObject {
public:
    using cXObject::cXObject;
    // Goes straight into the slot list, leaving the animation counter at its initial value, so the
    // frame sequences in the headline test start from the first step.
    void AddHeadline(int16_t id, const SpriteSet* source) {
        HeadlineSlot slot;
        slot.headline = id;
        slot.source = source;
        headlineSlots_.push_back(slot);
    }
    int16_t HeadlineCounter(size_t i) const { return headlineSlots_[i].animation; }
    // GetFirstContainerSlot is called for its effect on the slot list, its result being dropped,
    // and has to come before the indexing. The index itself is not checked, so i must name a slot
    // the object has.
    void SetSlot(size_t i, float x, float y) {
        GetFirstContainerSlot();
        containerSlots_[i].x = x;
        containerSlots_[i].y = y;
    }
};

// The surface comes back through the untyped data pointer, so overlayData must be set to a
// RecordingSurface whenever this callback is installed. The object's id is recorded because held
// objects can reach the callback too, and a test must tell them from their container.
DrawRect Overlay(ObjectDrawContext&, cXObject* object, int32_t x, int32_t y, void* data) {
    Drawn d;
    d.what = "overlay";
    d.id = object->GetId();
    d.x = x;
    d.y = y;
    static_cast<RecordingSurface*>(data)->drawn.push_back(d);
    return DrawRect{};
}

// A non-null pointer made from the variable's own address. There is no sprite set behind it; it
// works as a mere token because the recording surface ignores its sprite set argument.
const SpriteSet* const kHeadlines = reinterpret_cast<const SpriteSet*>(&kHeadlines);

class DrawingTest : public ::testing::Test {
protected:
    // World positions count 16 units to a tile, and the added 8 is the middle: v is the centre of
    // tile 40 (648) and h the centre of tile 30 (488). Screen and world points differ on purpose,
    // so a result shows which of them it came from.
    DrawingTest() {
        file.fileName = "Objects/Thing.iff";
        context.surface = &surface;
        context.position.screenX = 100;
        context.position.screenY = 200;
        context.position.v = 40 * 16 + 8;
        context.position.h = 30 * 16 + 8;
    }
    // Objects refer to their definitions, and the definitions member is declared after the module
    // and so destroyed before it; the module therefore has to be emptied here. The file pointer is
    // then detached because it refers to a member of this fixture, not to something a definition
    // owns.
    ~DrawingTest() override {
        module.Clear();
        for (auto& d : definitions) {
            d->definition.objectFile = nullptr;
        }
    }
    // A definition of the type drawing from draw group 100 (+ data word 0) of the test file.
    ObjectDefinition* Definition(int16_t type, const char* name = "Thing") {
        // Each definition is allocated separately, so the pointer returned below stays valid when
        // the vector grows.
        definitions.push_back(std::make_unique<MemoryDefinition>(
            type, std::initializer_list<MemoryDefinition::Field>{{ObjectDefinitionData::kBaseGraphic, 100}}));
        ObjectDefinition* d = &definitions.back()->definition;
        d->objectFile = &file;
        CopyCStrToPStr255(name, d->name);
        return d;
    }
    // The default version is the one the drawing accepts; passing another gives a group that is
    // well formed but refused.
    void AddGroups(int16_t id, const std::vector<DrawGroupLayout>& groups, int16_t version = 20000) {
        const std::vector<uint8_t> bytes = DrawGroupBytes(groups, version);
        file.Add(DrawGroup::kDrawGroupResType, id, "groups", bytes.data(), bytes.size(), true);
    }
    // The object is created with new and handed to the module, which removes it on DeleteObject or
    // Clear; tests must not delete it themselves. The check is an EXPECT because a fatal gtest
    // assertion cannot be used in a function that returns a value.
    DrawnObject* Make(ObjectDefinition* definition) {
        auto* object = new DrawnObject(definition, &module);
        EXPECT_NE(module.AddObject(object, 0), 0);
        object->GetFirstContainerSlot();
        return object;
    }
    // Puts `held` into slot 0 of `container`.
    void Hold(cXObject* container, cXObject* held, int16_t slot = 0) {
        // The slot count only grows: holding something in slot 1 of a one-slot object makes two
        // slots, and a later call for slot 0 leaves both.
        container->SetContainerSlotCount(
            static_cast<int16_t>(std::max<int>(slot + 1, container->GetContainerSlotCount())));
        // The link has two sides, both kept as ids: the slot names what it holds, and the held
        // object names its container and slot. Setting one side alone would leave drawing and the
        // climb to the container disagreeing.
        container->GetContainerSlot(slot)->contained = held->GetId();
        held->SetData(kDataContainerId, container->GetId());
        held->SetData(kDataSlotIndex, slot);
    }
    // Labels and overlays become -1 instead of being skipped, so an unexpected one makes the
    // comparison fail.
    std::vector<int32_t> SpriteIds() const {
        std::vector<int32_t> ids;
        for (const Drawn& d : surface.drawn) {
            ids.push_back(d.what == "sprite" ? d.id : -1);
        }
        return ids;
    }

    // Declared first and so destroyed last, after the module and the definitions that point to it.
    MemoryResFile file;
    ObjectModule module;
    RecordingSurface surface;
    ObjectDrawContext context;
    std::vector<std::unique_ptr<MemoryDefinition>> definitions;
};

TEST_F(DrawingTest, GroupByFacingRotationAndZoom) {
    // Sprite id = 10 * direction bit + zoom, one group per direction pair and zoom.
    std::vector<DrawGroupLayout> groups;
    for (int dir = 0; dir < 8; dir += 2) {
        for (uint8_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
            // The mask 3 << dir covers two neighbouring directions: dir 2 gives 0x0C, bits 2 and
            // 3. With zoom 1 its sprite is 21, so a sprite id tells both which pair and which zoom
            // were chosen.
            groups.push_back(
                {static_cast<uint8_t>(3 << dir), zoom, {SpriteDrawEntry(static_cast<int16_t>(10 * dir + zoom), 0)}});
        }
    }
    AddGroups(100, groups);
    // Serves the single case whose data word 0 is 1, which moves the lookup from group 100 to 101.
    AddGroups(101, {{0xFF, 1, {SpriteDrawEntry(999, 0)}}});
    DrawnObject* object = Make(Definition(4));
    struct Case {
        int16_t facing;
        int32_t rotation;
        int32_t zoom;
        int16_t graphic;  // data word 0
        int32_t sprite;
    };
    // The expected direction is facing plus rotation, wrapped at 8. Facing 6 with rotation 4 makes
    // 10, so bit 2, which at zoom 1 is sprite 21; facing 1 with rotation 6 makes 7, which falls in
    // the pair starting at 6, so sprite 61.
    const Case cases[] = {
        {0, 0, 1, 0, 1},  {2, 0, 1, 0, 21}, {0, 2, 2, 0, 22},  {2, 2, 3, 0, 43}, {6, 4, 1, 0, 21},
        {7, 0, 1, 0, 61}, {1, 6, 1, 0, 61}, {4, 0, 1, 1, 999}, {3, 0, 1, 0, 21},
    };
    for (const Case& c : cases) {
        surface.drawn.clear();
        object->SetData(kDataFacing, c.facing);
        object->SetData(kDataGraphic, c.graphic);
        context.rotation = c.rotation;
        context.zoom = c.zoom;
        object->Draw(context);
        EXPECT_EQ(SpriteIds(), std::vector<int32_t>{c.sprite}) << c.facing << " " << c.rotation << " " << c.zoom;
    }
}

TEST_F(DrawingTest, SpritesArePlacedByTheirEntryAndCollectTheirRectangle) {
    // The first entry is sprite 7, frame 3, moved by 5 and -6; the second sits on the object's own
    // point.
    AddGroups(100, {{0xFF, 1, {SpriteDrawEntry(7, 3, 5, -6), SpriteDrawEntry(8, 0)}}});
    DrawnObject* object = Make(Definition(4));
    object->SetFlags(0x09);  // options 2 and 3 for its sprites
    // An origin other than zero shows that the returned rectangle is relative to it while the
    // sprites' own positions are not.
    context.originX = 50;
    context.originY = 20;
    const DrawRect rect = object->Draw(context);
    ASSERT_EQ(surface.drawn.size(), 2u);
    EXPECT_EQ(surface.drawn[0].x, 105);
    EXPECT_EQ(surface.drawn[0].y, 200 - 6 - 2);
    EXPECT_EQ(surface.drawn[0].options[1], 1);
    EXPECT_EQ(surface.drawn[0].options[2], 1);
    EXPECT_EQ(context.option2, 0);  // given back after the call
    // The union of both sprites: the first covers 105 to 115 by 192 to 202, the second 100 to 110
    // by 198 to 208. The origin is then taken off, giving 50, 172, 65, 188.
    EXPECT_EQ(rect, (DrawRect{100 - 50, 192 - 20, 115 - 50, 208 - 20}));
    // Left goes down from 50 to 48 and right up from 65 to 68; 172 and 188 are multiples of 4
    // already and stay.
    EXPECT_EQ(object->GetScreenRect(), (DrawRect{48, 172, 68, 188}));  // widened to multiples of 4
}

// The edge cases of drawing, one table: what each object draws, in order.
TEST_F(DrawingTest, EdgeCases) {
    // Only directions 0 and 1 have a picture here, so an object facing 4 finds the draw group but
    // no group in it.
    AddGroups(100, {{0x03, 1, {SpriteDrawEntry(1, 0)}}});
    AddGroups(200, {{0xFF, 1, {SpriteDrawEntry(1, 0)}}}, 19999);
    AddGroups(300, {{0xFF, 1, {SpriteDrawEntry(1, 0), SpriteDrawEntry(2, 40)}}});
    // Two groups promised, one there: refused when it is fetched, and drawn as missing.
    std::vector<uint8_t> broken = DrawGroupBytes({{0xFF, 1, {SpriteDrawEntry(1, 0)}}}, 20000, 2);
    file.Add(DrawGroup::kDrawGroupResType, 400, "broken", broken.data(), broken.size(), true);
    // Held objects named by slots the object lacks (it has one, slot 0).
    for (const int16_t slot : {7, -1}) {
        const DrawGroupEntry held{DrawGroupEntry::kHeldObject, slot, 0, 0, 0, 0};
        // Sprite 1 comes before the bad entry, so the cases can show that the rest of the group is
        // still drawn.
        AddGroups(static_cast<int16_t>(slot > 0 ? 700 : 800), {{0xFF, 1, {SpriteDrawEntry(1, 0), held}}});
    }
    struct Case {
        const char* what;
        int16_t type;
        int16_t graphic;  // data word 0, added to 100
        int16_t facing;
        bool hidden;
        std::vector<std::string> drawn;  // "sprite N", "label TEXT RAISE", "overlay"
        const char* said;                // the report, once; empty for none
    };
    // The draw group is 100 plus the graphic column, so 600 reads group 700. What is missing
    // decides the outcome together with the type: furniture without a picture gets a label and a
    // report, while a door without a draw group or a person without a matching direction stays
    // silent. An unreadable version is labelled and reported for a person as well. A bad frame
    // costs only its own sprite, whose id becomes the label's text.
    const std::vector<Case> cases = {
        {"a version other than 20000",
         4,
         100,
         0,
         false,
         {"label Thing 0", "overlay"},
         "draw group 200 is of a version this game cannot draw; the object is drawn as missing art"},
        {"a person with a version other than 20000",
         2,
         100,
         0,
         false,
         {"label Thing 0", "overlay"},
         "draw group 200 is of a version this game cannot draw"},
        {"no draw group for a door", 8, 50, 0, false, {"overlay"}, ""},
        {"no draw group for furniture", 4, 50, 0, false, {"label Thing 0", "overlay"}, "draw group 150 is missing"},
        {"no group for a person's direction", 2, 0, 4, false, {"overlay"}, ""},
        {"no group for furniture's direction",
         4,
         0,
         4,
         false,
         {"label Thing 0", "overlay"},
         "draw group 100 has no picture for direction 4 at zoom "},
        {"a hidden object", 4, 0, 0, true, {"sprite 500", "overlay"}, ""},
        {"a frame past the count",
         4,
         200,
         0,
         false,
         {"sprite 1", "label 2 1", "overlay"},
         "draw group 300 names frame 40 of sprite 2, which it does not have"},
        {"a draw group that does not hold together",
         4,
         300,
         0,
         false,
         {"label Thing 0", "overlay"},
         "draw group 400 does not hold together"},
        {"a held object in a slot past the object's",
         4,
         600,
         0,
         false,
         {"sprite 1", "overlay"},
         "Objects/Thing.iff: draw group 700 names container slot 7, which the object does not have (the first found; "
         "it has 1); nothing is drawn in its place"},
        {"a held object in a negative slot",
         4,
         700,
         0,
         false,
         {"sprite 1", "overlay"},
         "draw group 800 names container slot -1, which the object does not have"},
    };
    for (const Case& c : cases) {
        surface.drawn.clear();
        // Reports pile up over the whole run, so each case is judged by how many were added. Two
        // cases share group 200 and each expects a report of its own, so the once-only rule cannot
        // hang on the group number alone.
        const size_t reportsBefore = host::Summary().reports.size();
        DrawnObject* object = Make(Definition(c.type));
        object->SetData(kDataGraphic, c.graphic);
        object->SetData(kDataFacing, c.facing);
        object->SetData(kDataHidden, c.hidden ? 1 : 0);
        // A hidden object still draws what it holds.
        DrawnObject* plate = nullptr;
        if (c.hidden) {
            AddGroups(600, {{0xFF, 1, {SpriteDrawEntry(500, 0)}}});
            plate = Make(Definition(4));
            // 100 + 500 selects group 600, added just above. Sprite 500 can come only from the
            // plate, so seeing it without sprite 1 proves that the container hid itself alone.
            plate->SetData(kDataGraphic, 500);
            Hold(object, plate);
        }
        context.overlay = &Overlay;
        context.overlayData = &surface;
        object->Draw(context);
        std::vector<std::string> drawn;
        for (const Drawn& d : surface.drawn) {
            if (d.what == "sprite") {
                drawn.push_back("sprite " + std::to_string(d.id));
            } else if (d.what == "label") {
                // Text and raise are joined into one string, so the table can state both: "label 2
                // 1" is the text 2 with raise 1.
                drawn.push_back("label " + d.text + " " + std::to_string(d.raise));
            } else if (d.id == object->GetId()) {
                drawn.push_back("overlay");
            }
        }
        EXPECT_EQ(drawn, c.drawn) << c.what;
        // Drawn a second time, the fault is not said again.
        object->Draw(context);
        const std::vector<std::string> reports = host::Summary().reports;
        if (c.said[0] == '\0') {
            EXPECT_EQ(reports.size(), reportsBefore) << c.what;
        } else {
            // Fatal, because the next line reads the last report and must not do so on an empty
            // list.
            ASSERT_EQ(reports.size(), reportsBefore + 1) << c.what;
            EXPECT_NE(reports.back().find(c.said), std::string::npos) << c.what << ": " << reports.back();
        }
        if (plate != nullptr) {
            // The held object goes before its container, and both go before the next case, which
            // makes fresh ones.
            module.DeleteObject(plate->GetId());
        }
        module.DeleteObject(object->GetId());
    }
}

TEST_F(DrawingTest, HeldObjectsNamedByTheGroupAreDrawnInItsOrder) {
    // Sprite 1, what slot 0 holds (raised and moved by its entry), sprite 2; no headlines after it.
    const DrawGroupEntry held{DrawGroupEntry::kHeldObject, 0, 512, 0, 3 * 256, -2 * 256};
    AddGroups(100, {{0xFF, 1, {SpriteDrawEntry(1, 0), held, SpriteDrawEntry(2, 0)}}});
    AddGroups(101, {{0xFF, 1, {SpriteDrawEntry(50, 0)}}});
    DrawnObject* table = Make(Definition(4));
    // Would show up as sprite 4001 if headlines were drawn; the expected list has no place for it.
    table->AddHeadline(4001, kHeadlines);
    DrawnObject* plate = Make(Definition(4));
    plate->SetData(kDataGraphic, 1);
    Hold(table, plate);
    table->Draw(context);
    EXPECT_EQ(SpriteIds(), (std::vector<int32_t>{1, 50, 2}));
    // One projection, for the plate: the table is drawn at the screen point the context already
    // holds.
    ASSERT_EQ(surface.projected.size(), 1u);
    EXPECT_EQ(surface.projected[0].h, 30 * 16 + 8 + 3);
    EXPECT_EQ(surface.projected[0].v, 40 * 16 + 8 - 2);
    EXPECT_FLOAT_EQ(surface.projected[0].height, 2.0f);
    EXPECT_EQ(context.position.h, 30 * 16 + 8);  // the position block is given back
    EXPECT_FLOAT_EQ(context.position.height, 0.0f);
}

TEST_F(DrawingTest, ASlotTurnsWithTheContainerAndStaysPutAsTheViewTurns) {
    AddGroups(101, {{0xFF, 1, {SpriteDrawEntry(50, 0)}}});
    DrawnObject* table = Make(Definition(4));  // no draw group: held objects by their slots
    table->SetData(kDataGraphic, 1000);
    DrawnObject* plate = Make(Definition(4));
    plate->SetData(kDataGraphic, 1);
    Hold(table, plate);
    // With the table facing 0, x runs along h, so the plate is expected 4 units further in h and
    // unchanged in v.
    table->SetSlot(0, 4.0f, 0.0f);
    struct Case {
        int16_t facing;
        int32_t rotation;
        int32_t dv;
        int32_t dh;
    };
    // The plate's world point follows the table's facing; the view's turns move only where it is shown.
    const Case cases[] = {{0, 0, 0, 4},  {0, 2, 0, 4},  {0, 4, 0, 4}, {0, 6, 0, 4}, {2, 0, -4, 0},
                          {2, 4, -4, 0}, {4, 2, 0, -4}, {6, 6, 4, 0}, {1, 0, 0, 0}};
    for (const Case& c : cases) {
        surface.projected.clear();
        table->SetData(kDataFacing, c.facing);
        context.rotation = c.rotation;
        table->Draw(context);
        ASSERT_EQ(surface.projected.size(), 1u);
        EXPECT_EQ(surface.projected[0].v - (40 * 16 + 8), c.dv) << c.facing << " " << c.rotation;
        EXPECT_EQ(surface.projected[0].h - (30 * 16 + 8), c.dh) << c.facing << " " << c.rotation;
    }
}

TEST_F(DrawingTest, HeadlineFramesStepEveryFourDraws) {
    struct Case {
        int32_t frames;
        int32_t zoom;
        std::vector<int32_t> shown;  // frame per draw
        int16_t counterAfter;
    };
    // The frames fit (3 * step + 3 - zoom) modulo the frame count, where step is the counter
    // divided by 4. Six frames at zoom 0 give 3, then 6 wrapped to 0; at zoom 1 they give 2, then
    // 5. Two frames give 3 modulo 2, which is 1. Nine draws with a counter of eight values leave
    // it at 1, and five draws with four values do the same.
    const Case cases[] = {
        // Six frames: two steps of three, the counter running 0-7.
        {6, 0, {3, 3, 3, 3, 0, 0, 0, 0, 3}, 1},
        {6, 1, {2, 2, 2, 2, 5, 5, 5, 5, 2}, 1},
        // Fewer than three frames: one step of four draws, never a division by zero.
        {2, 0, {1, 1, 1, 1, 1}, 1},
        {1, 0, {0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        surface.headlineFrames = c.frames;
        surface.drawn.clear();
        // A new object per case, so the counter does not carry over from the previous one.
        DrawnObject* object = Make(Definition(4));
        object->SetData(kDataGraphic, 1000);
        object->AddHeadline(4002, kHeadlines);
        context.zoom = c.zoom;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // Called directly and not through Draw, so that one call is exactly one step of the
            // counter.
            object->DrawHeadline(context, 0);
        }
        std::vector<int32_t> shown;
        for (const Drawn& d : surface.drawn) {
            if (d.what == "sprite") {
                shown.push_back(d.frame);
                EXPECT_EQ(d.options[0], 1);  // full brightness for the call
                // The headline is centred on x 100 with a width that doubles with each zoom: 8
                // pixels at zoom 0 put it at 96, 16 at zoom 1 put it at 92.
                EXPECT_EQ(d.x, 100 - (8 << c.zoom) / 2);
            }
        }
        EXPECT_EQ(shown, c.shown) << c.frames << " frames at zoom " << c.zoom;
        EXPECT_EQ(object->HeadlineCounter(0), c.counterAfter) << c.frames;
        EXPECT_EQ(context.option1, 0);
        module.DeleteObject(object->GetId());
    }
}

TEST_F(DrawingTest, MarkDynamicOnAPlateTakesTheWholeTable) {
    RecordingHouseView view;
    view.now = 5000;
    DrawnObject* table = Make(Definition(4));
    DrawnObject* plate = Make(Definition(4));
    DrawnObject* cup = Make(Definition(4));
    DrawnObject* elsewhere = Make(Definition(4));
    Hold(table, plate, 0);
    Hold(table, cup, 1);
    for (cXObject* o : {static_cast<cXObject*>(table), static_cast<cXObject*>(plate), static_cast<cXObject*>(cup),
                        static_cast<cXObject*>(elsewhere)}) {
        o->SetDrawLayer(0, true);
    }
    // Forgets what the set-up above may have invalidated, so the count below belongs to
    // MarkDynamic alone.
    view.invalidatedRects.clear();
    plate->MarkDynamic();
    EXPECT_EQ(table->GetDrawLayer(), 1);
    EXPECT_EQ(plate->GetDrawLayer(), 1);
    EXPECT_EQ(cup->GetDrawLayer(), 1);
    EXPECT_EQ(elsewhere->GetDrawLayer(), 0);
    EXPECT_EQ(table->GetDynamicSince(), 5000);
    // INT_MAX stands for not yet drawn since turning dynamic; a draw replaces it with the
    // context's time, as the end of this test shows.
    EXPECT_EQ(table->GetLastDrawn(), INT_MAX);
    EXPECT_EQ(table->GetDynamicDuration(), 1000);
    // Each object that left the static layer had its old rectangle redrawn.
    EXPECT_EQ(view.invalidatedRects.size(), 3u);
    // Without the climb only the plate moves.
    table->SetDrawLayer(0, false);
    plate->MarkDynamic(true);
    EXPECT_EQ(table->GetDrawLayer(), 0);
    EXPECT_EQ(plate->GetDrawLayer(), 1);
    EXPECT_EQ(cup->GetDrawLayer(), 0);
    // A dynamic object records when it was drawn.
    context.now = 6000;
    plate->Draw(context);
    EXPECT_EQ(plate->GetLastDrawn(), 6000);
}

}  // namespace
