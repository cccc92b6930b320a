// The terrain tools on an empty plot: raising and lowering a corner for free within 0..63 with the slope
// rule pulling its neighbours, levelling a dragged rectangle for a quarter per unit of height moved,
// ground under floors, walls and rooms left alone, undo and redo exchanging heights and grass with exact
// refunds, the ground tool's steps, the tuning keys, gestures that start off the plot or cannot be paid,
// the cost of every corner counted once, and properties over random gestures.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "game/tools/TerrainCorners.h"
#include "game/tools/TerrainUndoable.h"
#include "game/tools/ToolIds.h"
#include "game/tools/ToolSet.h"
#include "game/tools/cDirtTool.h"
#include "game/tools/cGroundTool.h"
#include "game/tools/cLevelDirtTool.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/cRotatableWorld.h"

namespace {

constexpr int32_t kStartFunds = 1000;
// A row of 64 tiles has 65 corner lines; index 64 is the far edge of tile 63.
constexpr int32_t kCorners = 65;

// The 65 x 65 corner heights of the plot, read tile by tile in the world's orientation.
using Corners = std::array<std::array<int32_t, kCorners>, kCorners>;

// Drives the tools the way the house view does: a gesture is Press, some Drags and Release, and
// its effect is read back from the world, the funds and the undo manager. ReadCorners and
// WriteCorners go straight to the world, so a test can set up ground that no tool has charged for
// or recorded.
class TerrainToolsTest : public ::testing::Test {
protected:
    // The tool set is a member and so exists before this body creates the house it points to. The
    // simulator must be made current before the funds are set, since Funds reads them through the
    // same global.
    TerrainToolsTest() {
        house.Create();
        gCurrentSimulator = house.GetSimulator();
        gCurrentSimulator->SetFunds(kStartFunds);
        SetRandomSeed(7);
    }
    ~TerrainToolsTest() override { gCurrentSimulator = nullptr; }

    cRotatableWorld& World() { return *house.GetWorld(); }
    // The cast result is dereferenced unchecked, so the id must belong to a dirt tool. Selecting
    // also makes that tool the current one, so fetch it again after another tool was chosen.
    cDirtTool& Dirt(int16_t id) { return *dynamic_cast<cDirtTool*>(tools.SelectById(id, 0)); }
    int32_t Funds() { return gCurrentSimulator->GetFunds(); }
    int32_t Height(int32_t x, int32_t y) { return GetCornerHeight(World(), x, y); }

    // Mouse events on the point inside tile (x, y), which edits corner (x, y).
    static void Press(cTool& tool, int32_t x, int32_t y) { tool.MouseDown(y * 16 + 8, x * 16 + 8, 0, {}); }
    // The vertical coordinate goes first: tile (20, 21) becomes 21 * 16 + 8 = 344, then 20 * 16 +
    // 8 = 328.
    static void Drag(cTool& tool, int32_t x, int32_t y) { tool.MouseDrag(y * 16 + 8, x * 16 + 8, 0, {}); }
    // The release as the house view delivers it: the pending cost is paid.
    static void Release(cTool& tool) {
        tool.MouseUp(0, 0, 0, {});
        tool.CommitCost();
    }

    Corners ReadCorners() {
        Corners c{};
        for (int32_t x = 0; x < kCorners; ++x) {
            for (int32_t y = 0; y < kCorners; ++y) {
                const uint32_t cell = World().GetCornerHeights(x < 64 ? x : 63, y < 64 ? y : 63);
                // Byte 1 is the tile's own corner (x, y), 2 is (x + 1, y), 3 is (x + 1, y + 1) and
                // 0 is (x, y + 1). Corner (64, 10), for example, is byte 2 of tile (63, 10).
                const int32_t byte = x == 64 ? (y == 64 ? 3 : 2) : (y == 64 ? 0 : 1);
                c[x][y] = static_cast<int32_t>(cell >> (8 * byte) & 0xFF);
            }
        }
        return c;
    }
    void WriteCorners(const Corners& c) {
        for (int32_t x = 0; x < kCorners; ++x) {
            for (int32_t y = 0; y < kCorners; ++y)
                World().SetCornerHeight(x, y, static_cast<uint8_t>(c[x][y]));
        }
    }
    // Grass is kept per tile, not per corner, hence 64 a side; the value of tile (x, y) lands at
    // index x * 64 + y.
    std::vector<uint8_t> ReadGrass() {
        std::vector<uint8_t> grass;
        for (int32_t x = 0; x < 64; ++x) {
            for (int32_t y = 0; y < 64; ++y)
                grass.push_back(*World().Grass().Cell(x, y));
        }
        return grass;
    }
    void FillGrass(uint8_t value) {
        for (int32_t x = 0; x < 64; ++x) {
            for (int32_t y = 0; y < 64; ++y)
                *World().Grass().Cell(x, y) = value;
        }
    }
    // Writes the wall layer directly, replacing what the cell held, so no funds are spent and no
    // undo record is made.
    void PutWall(int32_t x, int32_t y) { *World().Walls(1).Cell(x, y) = static_cast<uint8_t>(kWallSideXMinus); }

    House house;
    ToolSet tools{&house};
};

// A quarter of the summed height changes, every corner once.
int32_t IndependentCost(const Corners& a, const Corners& b) {
    // The division comes once, after the whole sum, so a remainder is lost only once: 11 units
    // cost 2. Dividing per corner would lose far more, as a change of 3 would count as 0.
    int32_t sum = 0;
    for (int32_t x = 0; x < kCorners; ++x) {
        for (int32_t y = 0; y < kCorners; ++y)
            sum += std::abs(a[x][y] - b[x][y]);
    }
    return sum / 4;
}

TEST_F(TerrainToolsTest, RaisingTenTimesLiftsTheCornerAndPullsItsNeighboursFree) {
    cDirtTool& raise = Dirt(kToolRaiseDirt);
    Press(raise, 20, 20);
    // The pointer swings between tiles 20 and 21, yet the whole lift must go to the pressed
    // corner; a tool that followed the pointer would share it between two corners.
    for (int32_t step = 0; step < 10; ++step)
        Drag(raise, 20 + step % 2, 20);
    Release(raise);
    EXPECT_EQ(Height(20, 20), 10);
    for (const auto& n : kCornerNeighbours)
        EXPECT_EQ(Height(20 + n.dx, 20 + n.dy), 5);
    // The slope falls 10, 5, 0 from the raised corner outwards, so the second corner along needs
    // no pull.
    EXPECT_EQ(Height(22, 20), 0);
    EXPECT_EQ(Funds(), kStartFunds);
    EXPECT_EQ(*World().Grass().Cell(20, 20), 0x80);  // bared
    // Undo must also lower the neighbours that were pulled up, and must refund nothing, since
    // raising cost nothing.
    tools.GetUndoManager().Undo();
    EXPECT_EQ(Height(20, 20), 0);
    EXPECT_EQ(Height(21, 20), 0);
    EXPECT_EQ(Funds(), kStartFunds);
}

TEST_F(TerrainToolsTest, RaisingAndLoweringStopAtTheirLimits) {
    const struct {
        int16_t tool;
        int32_t before;
        int32_t after;
    } cases[] = {{kToolRaiseDirt, 63, 63}, {kToolRaiseDirt, 62, 63}, {kToolLowerDirt, 0, 0}, {kToolLowerDirt, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // The whole plot is rewritten at one height for each case, which wipes out the case before
        // and leaves no slope for the tool to even out.
        Corners flat{};
        for (auto& column : flat)
            column.fill(c.before);
        WriteCorners(flat);
        cDirtTool& tool = Dirt(c.tool);
        Press(tool, 30, 30);
        // More drags than the one step left: from 62 the first step reaches 63 and the rest must
        // not go past it. Lowering from 1 is the same at the bottom.
        Drag(tool, 30, 30);
        Drag(tool, 31, 30);
        Release(tool);
        EXPECT_EQ(Height(30, 30), c.after);
    }
}

TEST_F(TerrainToolsTest, RaisingUnderAWallOrOffThePlotChangesNothing) {
    PutWall(40, 40);
    const Corners before = ReadCorners();
    // Raw points, v down and h across, so that places off the grid can be pressed too. {63 * 16 +
    // 8, 30 * 16 + 8} is tile x 30, y 63.
    const struct {
        int32_t v;
        int32_t h;
    } presses[] = {
        {40 * 16 + 8, 40 * 16 + 8},  // the wall's own corner
        {41 * 16 + 8, 41 * 16 + 8},  // its far corner
        {8, 8},                      // tile 0
        {63 * 16 + 8, 30 * 16 + 8},  // tile 63
        {-40, 30 * 16},              // off the grid
        {5000, 5000},
    };
    for (int16_t id : {kToolRaiseDirt, kToolLowerDirt}) {
        cDirtTool& tool = Dirt(id);
        for (const auto& p : presses) {
            tool.MouseDown(p.v, p.h, 0, {});
            for (int32_t step = 0; step < 3; ++step)
                tool.MouseDrag(p.v, p.h + step, 0, {});
            Release(tool);
        }
    }
    // Compares the whole plot, so a neighbour pulled by a refused press would show as well.
    EXPECT_EQ(ReadCorners(), before);
}

// Tiles 10..12 in both directions, their 16 corners 40 units above the corner the drag starts on.
void MakeUnevenPatch(Corners& c) {
    // Eight corners at 5 make 40 units, so levelling them to 0 costs 40 / 4 = 10. The start corner
    // (10, 10) is not among them and stays at the target height.
    for (const auto& p : {std::pair{11, 11}, std::pair{12, 11}, std::pair{11, 12}, std::pair{12, 12}, std::pair{11, 10},
                          std::pair{12, 10}, std::pair{11, 13}, std::pair{12, 13}})
        c[p.first][p.second] = 5;
}

TEST_F(TerrainToolsTest, LevellingChargesAQuarterPerUnitAndUndoRestoresAndRefunds) {
    Corners uneven = ReadCorners();
    MakeUnevenPatch(uneven);
    WriteCorners(uneven);
    // A grass value other than the bared 0x80 lets the test see both the baring and its undoing.
    FillGrass(50);
    const std::vector<uint8_t> grass = ReadGrass();
    cDirtTool& level = Dirt(kToolLevelDirt);
    Press(level, 10, 10);
    // The drag ends on corner 13, so tiles 10 to 12 are levelled and the whole patch is covered.
    Drag(level, 13, 13);
    // The price is already known during the drag but leaves the funds only on release.
    EXPECT_EQ(level.GetPendingCost(), 10);
    Release(level);
    EXPECT_EQ(Funds(), kStartFunds - 10);
    for (int32_t x = 10; x <= 13; ++x) {
        for (int32_t y = 10; y <= 13; ++y)
            EXPECT_EQ(Height(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(*World().Grass().Cell(11, 11), 0x80);
    tools.GetUndoManager().Undo();
    EXPECT_EQ(ReadCorners(), uneven);
    EXPECT_EQ(ReadGrass(), grass);
    EXPECT_EQ(Funds(), kStartFunds);
    // Redo has to charge the 10 again that Undo paid back.
    tools.GetUndoManager().Redo();
    EXPECT_EQ(Height(11, 11), 0);
    EXPECT_EQ(Funds(), kStartFunds - 10);
}

TEST_F(TerrainToolsTest, LevellingLeavesTheGroundUnderAndAroundAFloorAlone) {
    // Corners 12 to 20 form a plateau at 4 inside the dragged rectangle, which starts on ground at
    // 0, so a corner that was levelled differs from one that was spared.
    Corners hill = ReadCorners();
    for (int32_t x = 12; x <= 20; ++x) {
        for (int32_t y = 12; y <= 20; ++y)
            hill[x][y] = 4;
    }
    WriteCorners(hill);
    *World().Floors(1).Cell(16, 16) = 3;
    cDirtTool& level = Dirt(kToolLevelDirt);
    Press(level, 10, 10);
    Drag(level, 23, 23);
    Release(level);
    // The floor's corners stand; the ring of tiles around it was not levelled, so only corners shared with
    // levelled tiles moved.
    for (int32_t x = 16; x <= 17; ++x) {
        for (int32_t y = 16; y <= 17; ++y)
            EXPECT_EQ(Height(x, y), 4) << x << "," << y;
    }
    EXPECT_EQ(Height(13, 13), 0);
    EXPECT_EQ(Height(20, 20), 0);
    // The price comes from the ground as it ended, so the check holds however the corners near the
    // floor settle.
    EXPECT_EQ(Funds(), kStartFunds - IndependentCost(hill, ReadCorners()));
}

TEST_F(TerrainToolsTest, ALevelPressedOffThePlotLevelsNothing) {
    Corners uneven = ReadCorners();
    MakeUnevenPatch(uneven);
    WriteCorners(uneven);
    cDirtTool& level = Dirt(kToolLevelDirt);
    // A gesture that starts off the plot must stay dead even when it moves onto the plot. The
    // drags cross the uneven patch, so any levelling would show in the heights and the cost.
    level.MouseDown(-40, -40, 0, {});
    Drag(level, 13, 13);
    Drag(level, 11, 11);
    Drag(level, 12, 14);
    EXPECT_EQ(level.GetPendingCost(), 0);
    Release(level);
    EXPECT_EQ(ReadCorners(), uneven);
    EXPECT_EQ(Funds(), kStartFunds);
}

TEST_F(TerrainToolsTest, AnUnaffordableLevelDraggedBackLevelsOnlyWhatIsPaid) {
    Corners uneven = ReadCorners();
    // 20 x 20 corners at 5 are 2000 units; levelling them all costs 500 against funds of 3.
    for (int32_t x = 11; x <= 30; ++x) {
        for (int32_t y = 11; y <= 30; ++y)
            uneven[x][y] = 5;
    }
    WriteCorners(uneven);
    gCurrentSimulator->SetFunds(3);
    cDirtTool& level = Dirt(kToolLevelDirt);
    Press(level, 10, 10);
    // Far too dear without any earlier cost: the record is dropped and the ground put back.
    Drag(level, 30, 30);
    EXPECT_TRUE(level.IsOverBudget());
    EXPECT_EQ(level.GetRecord(), nullptr);
    EXPECT_EQ(ReadCorners(), uneven);
    // Still too dear; then back to a single tile the funds cover.
    Drag(level, 31, 31);
    // Tile 10 has a single raised corner, (11, 11); bringing it from 5 to 0 costs 5 / 4 = 1, which
    // 3 covers.
    Drag(level, 11, 11);
    EXPECT_FALSE(level.IsOverBudget());
    const int32_t pending = level.GetPendingCost();
    // Without this, a gesture that levelled nothing at all would pass the checks below.
    EXPECT_GT(pending, 0);
    Release(level);
    EXPECT_EQ(Funds(), 3 - pending);
    // The price paid must match the ground that really moved, so the dropped, too dear drags may
    // leave no trace in either.
    EXPECT_EQ(IndependentCost(uneven, ReadCorners()), pending);
    tools.GetUndoManager().Undo();
    EXPECT_EQ(ReadCorners(), uneven);
    EXPECT_EQ(Funds(), 3);
}

TEST_F(TerrainToolsTest, ASmoothingDragThatOutgrowsTheFundsKeepsOnlyWhatWasPaid) {
    Corners rough = ReadCorners();
    std::mt19937 random(3);
    for (int32_t x = 1; x <= 62; ++x) {
        // The parity factor zeroes every other corner in a checkerboard, so corners next to each
        // other along a row or column differ by at most 5 before the tool starts.
        for (int32_t y = 1; y <= 62; ++y)
            rough[x][y] = static_cast<int32_t>(random() % 6) * ((x + y) % 2);
    }
    WriteCorners(rough);
    gCurrentSimulator->SetFunds(12);
    cDirtTool& smooth = Dirt(kToolAvgUpDirt);
    Press(smooth, 30, 30);
    for (int32_t step = 0; step < 30; ++step)
        Drag(smooth, 30 + step % 5, 30 + step / 5);
    // Read before Release, which pays it.
    const int32_t pending = smooth.GetPendingCost();
    Release(smooth);
    EXPECT_EQ(Funds(), 12 - pending);
    // Smoothing that could not be paid for must have been put back, or the ground would have
    // changed by more than was charged.
    EXPECT_EQ(IndependentCost(rough, ReadCorners()), pending);
    EXPECT_GE(Funds(), 0);
}

TEST_F(TerrainToolsTest, TheCostCountsEveryCornerOfThePlotOnce) {
    std::mt19937 random(11);
    for (int32_t round = 0; round < 4; ++round) {
        Corners a{};
        Corners b{};
        for (int32_t x = 0; x < kCorners; ++x) {
            for (int32_t y = 0; y < kCorners; ++y) {
                a[x][y] = static_cast<int32_t>(random() % 65);
                b[x][y] = static_cast<int32_t>(random() % 65);
            }
        }
        WriteCorners(a);
        TerrainUndoable record(nullptr);
        // Capture keeps the heights as they are now; ComputeCost later compares them with the
        // world, so the new heights must be written in between.
        record.Capture();
        WriteCorners(b);
        EXPECT_EQ(record.ComputeCost(), IndependentCost(a, b));
        // ComputeCost must also store its result, as GetCost is expected to give the same price.
        EXPECT_EQ(record.GetCost(), IndependentCost(a, b));
    }
    // The far row and column count too.
    Corners flat{};
    WriteCorners(flat);
    TerrainUndoable record(nullptr);
    record.Capture();
    for (int32_t i = 0; i < kCorners; ++i) {
        // Corner (64, 64) is set by both lines but may count only once: 2 * 65 - 1 = 129 corners
        // raised by 4 are 516 units, so the cost is 129.
        World().SetCornerHeight(64, i, 4);
        World().SetCornerHeight(i, 64, 4);
    }
    EXPECT_EQ(record.ComputeCost(), (2 * kCorners - 1) * 4 / 4);
}

TEST_F(TerrainToolsTest, TheGroundToolStepsATileWithinItsRange) {
    cGroundTool& ground = *dynamic_cast<cGroundTool*>(tools.SelectById(kToolGround, 0));
    PutWall(45, 45);
    // The ground value is held within 0 to 4, and step 0 leaves it alone. The edge tiles 0 and 63
    // never change, nor do the wall's tile (45, 45) and its neighbour (46, 46); (47, 47) is far
    // enough away to change.
    const struct {
        int32_t x;
        int32_t y;
        int32_t step;
        uint8_t before;
        uint8_t after;
    } cases[] = {
        {20, 20, 1, 4, 4}, {20, 20, 1, 3, 4}, {20, 20, -1, 0, 0}, {20, 20, -1, 2, 1}, {20, 20, 0, 2, 2},
        {0, 20, 1, 1, 1},  {63, 20, 1, 1, 1}, {45, 45, 1, 1, 1},  {46, 46, 1, 1, 1},  {47, 47, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " step " << c.step);
        World().SetGroundAtXY(c.x, c.y, c.before);
        // The second argument sets the step. The reference taken at the start stays in use, so
        // selecting again must keep the same tool object.
        tools.SelectById(kToolGround, c.step);
        Press(ground, c.x, c.y);
        EXPECT_EQ(World().GetGroundAtXY(c.x, c.y), c.after);
    }
    World().SetGroundAtXY(25, 25, 1);
    tools.SelectById(kToolGround, 1);
    Press(ground, 24, 25);
    // A drag steps the tile it enters as a press does, here from 1 to 2.
    Drag(ground, 25, 25);
    EXPECT_EQ(World().GetGroundAtXY(25, 25), 2);
    ground.CommandKey('x', 0);
    EXPECT_EQ(cGroundTool::GetStep(), 1);
    EXPECT_EQ(Funds(), kStartFunds);
}

// Notes every command broadcast while it lives.
class CommandLog : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t) override {
        codes.push_back(code);
        return 0;
    }
    std::vector<int16_t> codes;
};

TEST_F(TerrainToolsTest, TypedKeysTuneTheGroundRenderer) {
    cDirtTool& tool = Dirt(kToolAvgDownDirt);
    // Taken and broadcast are separate: '/' without modifiers is taken but sends nothing, while
    // '3' without modifiers is refused. With modifier 1 a digit sends 148 plus its value, so '3'
    // gives 151. Modifiers 3 still broadcast for ',' but not for 'o'.
    const struct {
        uint32_t character;
        uint32_t modifiers;
        bool taken;
        int16_t code;  // 0: nothing broadcast
    } cases[] = {
        {'3', 1, true, 151},   {'1', 1, true, 149},   {'9', 1, true, 157},   {'3', 0, false, 0},
        {',', 1, true, 1011},  {',', 2, true, 0},     {',', 3, true, 1011},  {'.', 1, true, 1010},
        {'/', 1, true, 1013},  {'/', 0, true, 0},     {'o', 1, true, 183},   {'o', 3, true, 0},
        {'a', 0, true, 10006}, {'b', 0, true, 10011}, {'d', 0, true, 10008}, {'e', 0, true, 10005},
        {'f', 0, true, 10009}, {'i', 0, true, 10001}, {'j', 0, true, 10002}, {'k', 0, true, 10003},
        {'s', 0, true, 10007}, {'u', 0, true, 10000}, {'w', 0, true, 10004}, {'z', 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.character) << " " << c.modifiers);
        // A new log for each case, so it holds just the commands of that one key.
        CommandLog log;
        EXPECT_EQ(tool.CharTyped(c.character, c.modifiers), c.taken);
        EXPECT_EQ(log.codes, c.code != 0 ? std::vector<int16_t>{c.code} : std::vector<int16_t>{});
    }
    CommandLog log;
    // A command key must give the same answers as a typed one; the refused second call adds
    // nothing, so the log holds a single 151.
    EXPECT_TRUE(tool.CommandKey('3', 1));
    EXPECT_FALSE(tool.CommandKey('3', 0));
    EXPECT_EQ(log.codes, std::vector<int16_t>{151});
}

// Random gestures of every terrain tool, with undos and redos, over a plot with a floor, walls and a room:
// no two editable neighbouring corners ever differ by more than the slope allows, the ground under the
// buildings never changes, and the funds plus an independent price of every gesture that stands equal the
// start.
TEST_F(TerrainToolsTest, RandomGesturesKeepSlopesBuildingsAndFundsSound) {
    *World().Floors(1).Cell(20, 20) = 2;
    *World().Floors(1).Cell(21, 20) = 2;
    PutWall(30, 25);
    PutWall(31, 25);
    *World().Rooms(1).Cell(40, 40) = 3;
    FillGrass(60);
    gCurrentSimulator->SetFunds(400);
    const int32_t start = Funds();
    const std::vector<std::pair<int32_t, int32_t>> built = {{20, 20}, {21, 20}, {30, 25}, {31, 25}, {40, 40}};
    // A tile's four corner heights and its grass in one value, so a change to either shows in a
    // single comparison.
    const auto groundOf = [this](int32_t x, int32_t y) {
        return std::pair{World().GetCornerHeights(x, y), *World().Grass().Cell(x, y)};
    };
    std::vector<std::pair<uint32_t, uint8_t>> builtGround;
    for (const auto& [x, y] : built)
        builtGround.push_back(groundOf(x, y));

    const int16_t ids[] = {kToolRaiseDirt, kToolLowerDirt, kToolAvgUpDirt, kToolAvgDownDirt, kToolLevelDirt};
    std::mt19937 random(5);
    // These two lists mirror the undo manager's own history; each Undo or Redo must move one price
    // across, or the funds check below no longer adds up.
    std::vector<int32_t> done;    // the independent price of each gesture that stands
    std::vector<int32_t> undone;  // and of each undone one, newest last
    for (int32_t round = 0; round < 120; ++round) {
        // One round in ten tries an undo and one a redo; when there is nothing to undo or redo,
        // the round falls through to a new gesture.
        const uint32_t action = random() % 10;
        UndoManager& undo = tools.GetUndoManager();
        if (action == 0 && !done.empty()) {
            undo.Undo();
            undone.push_back(done.back());
            done.pop_back();
        } else if (action == 1 && !undone.empty()) {
            undo.Redo();
            done.push_back(undone.back());
            undone.pop_back();
        } else {
            const Corners before = ReadCorners();
            const int16_t id = ids[random() % 5];
            cDirtTool& tool = Dirt(id);
            // Gives -3 to 66, so some gestures start off the 64 tiles.
            const int32_t x = static_cast<int32_t>(random() % 70) - 3;
            const int32_t y = static_cast<int32_t>(random() % 70) - 3;
            Press(tool, x, y);
            const int32_t drags = 1 + static_cast<int32_t>(random() % 8);
            for (int32_t d = 0; d < drags; ++d)
                Drag(tool, x + static_cast<int32_t>(random() % 9) - 4, y + static_cast<int32_t>(random() % 9) - 4);
            // Counted after the drags and before the release, because the release is what hands
            // the finished record to the undo manager.
            const int32_t records = undo.GetUndoCount();
            Release(tool);
            const Corners after = ReadCorners();
            const bool raisesOrLowers = id == kToolRaiseDirt || id == kToolLowerDirt;
            if (undo.GetUndoCount() > records) {
                // Raising and lowering are free, so their price stands as 0 although the heights
                // moved.
                done.push_back(raisesOrLowers ? 0 : IndependentCost(before, after));
                // A new record ends the chance to redo, so the mirrored list is emptied as well.
                undone.clear();
            } else {
                // A change without a record could never be undone.
                EXPECT_EQ(after, before) << "changed without a record";
            }
        }
        int32_t standing = 0;
        for (const int32_t price : done)
            standing += price;
        // Holds after every round, undo and redo included: what was spent is exactly the price of
        // the gestures that stand. ASSERT stops at the first broken round, since later ones would
        // only repeat the error.
        ASSERT_EQ(Funds() + standing, start) << "round " << round;
        for (size_t i = 0; i < built.size(); ++i) {
            const auto [x, y] = built[i];
            ASSERT_EQ(groundOf(x, y), builtGround[i]) << "round " << round;
        }
        for (int32_t cx = 1; cx <= 62; ++cx) {
            for (int32_t cy = 1; cy <= 62; ++cy) {
                // Corners at buildings are left out, as the tools may not move them to keep the
                // slope.
                if (!CanEditCorner(World(), cx, cy))
                    continue;
                // Looking only towards larger x and y checks each straight pair once; diagonal
                // pairs are not checked.
                for (const auto& n : {std::pair{1, 0}, std::pair{0, 1}}) {
                    const int32_t nx = cx + n.first;
                    const int32_t ny = cy + n.second;
                    if (IsPlayableTile(nx, ny) && CanEditCorner(World(), nx, ny)) {
                        ASSERT_LE(std::abs(Height(cx, cy) - Height(nx, ny)), cDirtTool::kMaxSlope)
                            << "round " << round << " corner " << cx << "," << cy;
                    }
                }
            }
        }
    }
}

}  // namespace
