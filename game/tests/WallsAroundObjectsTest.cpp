// The wall tool and the objects on the lot: a wall that would cut through an object (an edge wall beside
// an object's tile, which it would run into, or a diagonal across a tile that holds one) is refused
// whole, charges nothing and says why where the cost would be, naming the object; walls that only meet an object's tile
// at an end corner, or stand a tile away, are built as anywhere.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "anim/person/cXPerson.h"
#include "game/tests/ToolHouseTest.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/WallUndoable.h"
#include "game/tools/cNewWallTool.h"
#include "game/tools/cObjTool.h"
#include "sim/object/PersonMaker.h"
#include "sim/world/TileWalls.h"
#include "view/tools/UndoManager.h"

namespace {

constexpr uint32_t kCoffeeTable = 0x545600A6;  // two tiles
constexpr uint32_t kKitchenChair = 0x545600A5;
constexpr uint32_t kSteppingStone = 0xA64EA08D;

// The refusal naming the object in the way.
std::string InTheWay(const char* name) {
    return kWallBlockedByText[0] + std::string(name) + kWallBlockedByText[1];
}

class WallsAroundObjectsTest : public ToolHouseTest {
protected:
    // Buys the object at the tile and gives back its id there.
    int16_t Place(uint32_t guid, int x, int y) {
        buy.SetParameter(IndexOf(guid));
        SetCurrentTool(&buy);
        buy.MouseMove(V(y), H(x), 0, ToolEvent{});
        buy.MouseDown(V(y), H(x), 0, ToolEvent{});
        buy.MouseUp(V(y), H(x), 0, ToolEvent{});
        SetCurrentTool(nullptr);
        return At(x, y);
    }
    // A wall gesture from corner to corner, as the view hands it on: a release pays.
    void Draw(int fromX, int fromY, int toX, int toY, uint16_t modifiers = 0) {
        SetCurrentTool(&walls);
        const auto event = [modifiers](int x, int y) {
            return ToolEvent::At(300 + 16 * (x - y), 200 + 8 * (x + y), modifiers);
        };
        walls.MouseDown(fromY * 16, fromX * 16, 0, event(fromX, fromY));
        walls.MouseDrag(fromY * 16, fromX * 16, 0, event(fromX, fromY));
        walls.MouseDrag(toY * 16, toX * 16, 0, event(toX, toY));
        refusal = walls.GetRefusal() != nullptr ? walls.GetRefusal() : "";
        pendingWhileDragging = walls.GetPendingCost();
        walls.MouseUp(toY * 16, toX * 16, 0, event(toX, toY));
        if (walls.GetPendingCost() != 0)
            (void)walls.CommitCost();
        SetCurrentTool(nullptr);
    }
    // Every wall side the tiles of a box around (x0, y0) .. (x1, y1) own, tiles one beyond included.
    uint32_t SidesAround(int x0, int y0, int x1, int y1) {
        uint32_t all = 0;
        for (int x = x0 - 1; x <= x1 + 1; ++x) {
            for (int y = y0 - 1; y <= y1 + 1; ++y)
                all |= World()->GetViewTileWalls(CTilePt(x, y)).flags & 0x33u;
        }
        return all;
    }

    Listening<cObjTool> buy{&tools->GetUndoManager()};
    Listening<cNewWallTool> walls{&tools->GetUndoManager()};
    std::string refusal;
    int32_t pendingWhileDragging = 0;
};

TEST_F(WallsAroundObjectsTest, AWallThroughAnObjectIsRefusedWholeAndSaysWhy) {
    const int16_t table = Place(kCoffeeTable, 20, 20);
    ASSERT_NE(table, 0);
    // The table's second tile lies beside the first.
    int otherX = 20;
    int otherY = 20;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        if (At(20 + dx, 20 + dy) != 0) {
            otherX = 20 + dx;
            otherY = 20 + dy;
        }
    }
    ASSERT_FALSE(otherX == 20 && otherY == 20);
    const int16_t chair = Place(kKitchenChair, 30, 20);
    ASSERT_NE(chair, 0);
    // The corner shared by both table tiles on the edge between them, and the edge's far corner.
    const int joinX = std::max(20, otherX);
    const int joinY = std::max(20, otherY);
    const bool alongY = otherX != 20;  // the tiles sit side by side in x: the edge between runs along y
    const struct Case {
        const char* what;
        int fromX, fromY, toX, toY;
        uint16_t modifiers;
        const char* inTheWay;
    } cases[] = {
        {"a line across the join, from well before to well after it", alongY ? joinX : joinX - 3,
         alongY ? joinY - 3 : joinY, alongY ? joinX : joinX + 3, alongY ? joinY + 3 : joinY, 0, "Coffee Table"},
        {"a box round one tile of the table", 20, 20, 21, 21, ToolEvent::kShift, "Coffee Table"},
        {"a diagonal over the chair", 30, 20, 31, 21, 0, "Kitchen Chair"},
    };
    const int32_t funds = Funds();
    const int32_t records = Undo().GetUndoCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int denied = walls.denied;
        Draw(c.fromX, c.fromY, c.toX, c.toY, c.modifiers);
        EXPECT_EQ(refusal, InTheWay(c.inTheWay));
        EXPECT_EQ(pendingWhileDragging, 0);
        EXPECT_GT(walls.denied, denied);
        EXPECT_EQ(Funds(), funds);
        EXPECT_EQ(Undo().GetUndoCount(), records);
        EXPECT_EQ(SidesAround(std::min(c.fromX, c.toX), std::min(c.fromY, c.toY), std::max(c.fromX, c.toX),
                              std::max(c.fromY, c.toY)),
                  0u);
        EXPECT_EQ(walls.GetRefusal(), nullptr) << "the refusal is the gesture's";
    }
    // The single-tile chair blocks the walls along its own edges too, from either side.
    for (const auto& [fromX, fromY, toX, toY] : {std::array{30, 19, 30, 22}, std::array{31, 20, 31, 22},
                                                 std::array{28, 20, 32, 20}, std::array{28, 21, 32, 21}}) {
        SCOPED_TRACE(testing::Message() << "a line from " << fromX << ", " << fromY << " to " << toX << ", " << toY);
        Draw(fromX, fromY, toX, toY);
        EXPECT_EQ(refusal, InTheWay("Kitchen Chair"));
        EXPECT_EQ(Funds(), funds);
    }
    // A box a tile out round the whole table, and a wall that meets the chair's tile only at its corner,
    // go up as anywhere.
    Draw(std::min(20, otherX) - 1, std::min(20, otherY) - 1, std::max(20, otherX) + 2, std::max(20, otherY) + 2,
         ToolEvent::kShift);
    EXPECT_EQ(refusal, "");
    EXPECT_LT(Funds(), funds);
    const int32_t boxed = Funds();
    Draw(31, 21, 31, 23);
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(Funds(), boxed - 2 * kWallPrice);
}

// People step aside for walls: a box drawn round a person standing alone (Edda, of house 1) on the lawn, or a
// line along their tile, is built.
TEST_F(WallsAroundObjectsTest, APersonStandingAloneDoesNotBlockTheWallsRoundThem) {
    // The house's people are read as people while this test runs.
    struct PeopleRead {
        PeopleRead() { cXPerson::InstallMaker(); }
        ~PeopleRead() { SetPersonMaker(nullptr); }
    } peopleRead;
    ASSERT_EQ(house.LoadFromFile(TOVIS_DATA_FOLDER "House01.iff"), 0);
    ASSERT_FALSE(Module()->GetPeople().empty());
    cXObject* person = Module()->GetPeople().front();
    ASSERT_TRUE(person->IsPerson());
    ASSERT_TRUE(person->PlaceAt(WorldPoint{30 * 16 + 8, 30 * 16 + 8}, nullptr, 0));
    ASSERT_EQ(At(30, 30), person->GetId());
    const int32_t funds = Funds();
    Draw(29, 29, 32, 32, ToolEvent::kShift);
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(Funds(), funds - 12 * kWallPrice);
    // A line along the person's tile, through the box.
    Draw(30, 28, 30, 33);
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(Funds(), funds - 17 * kWallPrice);
    for (const int32_t side : {kWallSideXMinus, kWallSideYMinus, kWallDiagonal16, kWallDiagonal32})
        EXPECT_FALSE(WallUndoable::CutsThroughObject(*World(), CTilePt(30, 30), side)) << side;
}

// A garden piece on the lawn stands on its tile as furniture does, and the refusal says which it is.
TEST_F(WallsAroundObjectsTest, AGardenPieceInTheWayIsNamed) {
    ASSERT_NE(Place(kSteppingStone, 40, 20), 0);
    const int32_t funds = Funds();
    Draw(40, 18, 40, 23);
    EXPECT_EQ(refusal, InTheWay("Stepping Stone"));
    EXPECT_EQ(Funds(), funds);
}

TEST_F(WallsAroundObjectsTest, AnObjectOnEitherTileOfAnEdgeBlocksItOneMetAtACornerDoesNot) {
    ASSERT_NE(Place(kKitchenChair, 10, 10), 0);
    ASSERT_NE(Place(kKitchenChair, 11, 10), 0);
    const struct Case {
        int x, y, side;
        bool blocked;
        const char* what;
    } cases[] = {
        {11, 10, kWallSideXMinus, true, "between two chairs"},
        {10, 10, kWallSideYMinus, true, "a chair on the tile that owns the edge"},
        {10, 11, kWallSideYMinus, true, "a chair on the tile across the edge (y)"},
        {12, 10, kWallSideXMinus, true, "a chair on the tile across the edge (x)"},
        {10, 10, kWallDiagonal32, true, "a diagonal across a chair's tile"},
        {12, 11, kWallSideYMinus, false, "an edge that meets a chair's tile at its end corner"},
        {12, 9, kWallSideXMinus, false, "an edge beside the tile beside a chair"},
        {13, 10, kWallSideXMinus, false, "an edge a tile away"},
        {12, 10, kWallDiagonal16, false, "a diagonal on the tile beside a chair"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WallUndoable::CutsThroughObject(*World(), CTilePt(c.x, c.y), c.side), c.blocked) << c.what;
}

}  // namespace
