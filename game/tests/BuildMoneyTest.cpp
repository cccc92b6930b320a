// Money as a property of random wall and floor gestures with undos and redos in between: every change of
// the funds is what an independent count of the change to the walls and floors layers prices it at,
// undoing everything brings both layers back byte for byte with the funds, and a save and load of the
// layers keeps what was built. A house loaded afterwards drops the records of the one before.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/tests/WallToolFixture.h"
#include "game/tools/cNewFloorTool.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"

namespace {

// What the build panel's floors cost a tile, written out here apart from the tool's table.
constexpr int32_t kTilePrice[9] = {0, 10, 10, 30, 20, 20, 20, 20, 20};
constexpr int32_t kWallCost = 100;

std::vector<uint8_t> Bytes(const Array2D& layer) {
    std::vector<uint8_t> bytes;
    for (int32_t row = 0; row < layer.GetRows(); ++row) {
        const uint8_t* at = layer.Row(row);
        bytes.insert(bytes.end(), at, at + layer.GetColumns() * layer.GetCellSize());
    }
    return bytes;
}

// The price of what a change of the two layers built: each wall side that is new, each tile that took
// a floor other than none.
int32_t PriceOfChange(const std::vector<uint8_t>& wallsBefore, const std::vector<uint8_t>& wallsAfter,
                      const std::vector<uint8_t>& floorsBefore, const std::vector<uint8_t>& floorsAfter) {
    int32_t price = 0;
    for (size_t cell = 0; cell < wallsBefore.size(); cell += 8) {
        const uint8_t added = wallsAfter[cell] & static_cast<uint8_t>(~wallsBefore[cell]) & 0x33;
        for (int bit = 0; bit < 8; ++bit)
            price += ((added >> bit) & 1) * kWallCost;
    }
    for (size_t tile = 0; tile < floorsBefore.size(); ++tile) {
        if (floorsAfter[tile] != floorsBefore[tile] && floorsAfter[tile] != 0)
            price += kTilePrice[floorsAfter[tile]];
    }
    return price;
}

class BuildMoneyTest : public ToolHouseFixture {
protected:
    ~BuildMoneyTest() override { SetCurrentTool(nullptr); }
    SoundCountingTool<cNewWallTool> walls{&tools.GetUndoManager()};
    SoundCountingTool<cNewFloorTool> floors{&tools.GetUndoManager()};
    UndoManager& Undo() { return tools.GetUndoManager(); }
    std::vector<uint8_t> WallBytes() { return Bytes(World().Walls(1)); }
    std::vector<uint8_t> FloorBytes() { return Bytes(World().Floors(1)); }
};

TEST_F(BuildMoneyTest, FundsFollowWhatStandsThroughRandomGesturesUndosAndRedos) {
    std::mt19937 random(51);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::vector<uint8_t> startWalls = WallBytes();
    const std::vector<uint8_t> startFloors = FloorBytes();
    // The price of each gesture on the undo stack and on the redo stack, as the layers showed it.
    std::vector<int32_t> done;
    std::vector<int32_t> undone;
    int32_t expected = kStartFunds;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const std::vector<uint8_t> wallsBefore = WallBytes();
        const std::vector<uint8_t> floorsBefore = FloorBytes();
        const int kind = pick(0, 5);
        if (kind == 4 && !done.empty()) {
            Undo().Undo();
            expected += done.back();
            undone.push_back(done.back());
            done.pop_back();
        } else if (kind == 5 && !undone.empty()) {
            Undo().Redo();
            expected -= undone.back();
            done.push_back(undone.back());
            undone.pop_back();
        } else {
            const int count = Undo().GetUndoCount();
            const int x = pick(4, 30);
            const int y = pick(4, 30);
            // Walls along the axes only, so that no floor is split by a diagonal here.
            const int tx = pick(0, 1) != 0 ? x + pick(-6, 6) : x;
            const int ty = tx == x ? y + pick(-6, 6) : y;
            if (kind <= 1) {
                SetCurrentTool(&walls);
                const uint16_t keys =
                    kind == 0 ? uint16_t{0} : (pick(0, 1) != 0 ? ToolEvent::kControl : ToolEvent::kShift);
                Press(walls, x, y, keys);
                Drag(walls, pick(0, 1) != 0 ? tx : x + pick(-5, 5), pick(0, 1) != 0 ? ty : y + pick(-5, 5), keys);
                Release(walls, tx, ty, keys);
            } else {
                SetCurrentTool(&floors);
                floors.SetParameter(kind == 3 ? 0 : pick(1, 8));
                floors.MouseDown(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0));
                floors.MouseDrag(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0));
                floors.MouseDrag(ty * 16 + 8, tx * 16 + 8, 0, ToolEvent::At(0, 0));
                floors.MouseUp(ty * 16 + 8, tx * 16 + 8, 0, ToolEvent::At(0, 0));
                if (floors.GetPendingCost() != 0)
                    (void)floors.CommitCost();
            }
            const int32_t price = PriceOfChange(wallsBefore, WallBytes(), floorsBefore, FloorBytes());
            expected -= price;
            if (Undo().GetUndoCount() > count) {
                done.push_back(price);
                undone.clear();
            } else {
                EXPECT_EQ(price, 0);
            }
        }
        ASSERT_EQ(Funds(), expected);
    }
    SetCurrentTool(nullptr);
    const std::vector<uint8_t> builtWalls = WallBytes();
    const std::vector<uint8_t> builtFloors = FloorBytes();
    EXPECT_NE(builtWalls, startWalls);
    EXPECT_NE(builtFloors, startFloors);

    // A save and load of the layers keeps them.
    TempFolder folder;
    const std::string path = folder.File("built.iff");
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    {
        IFFResFile maker;
        ASSERT_EQ(maker.Create(name), 0);
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        ASSERT_EQ(World().SaveLayers(&file, kWorldSaveVersion), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    {
        cRotatableWorld loaded(64);
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        ASSERT_EQ(loaded.LoadLayers(&file, kWorldSaveVersion), 0);
        EXPECT_EQ(Bytes(loaded.Walls(1)), builtWalls);
        EXPECT_EQ(Bytes(loaded.Floors(1)), builtFloors);
    }

    while (Undo().GetUndoCount() > 0) {
        Undo().Undo();
        expected += done.back();
        done.pop_back();
    }
    EXPECT_EQ(Funds(), kStartFunds);
    EXPECT_EQ(expected, kStartFunds);
    EXPECT_EQ(WallBytes(), startWalls);
    EXPECT_EQ(FloorBytes(), startFloors);
}

TEST_F(BuildMoneyTest, ALoadedHouseDropsTheRecordsOfTheHouseBefore) {
    // One gesture of each tool on the undo stack, one wall gesture undone onto the redo stack.
    Press(walls, 10, 10);
    Drag(walls, 14, 10);
    Release(walls, 14, 10);
    floors.SetParameter(2);
    floors.MouseDown(20 * 16 + 8, 20 * 16 + 8, 0, ToolEvent::At(0, 0));
    floors.MouseDrag(20 * 16 + 8, 20 * 16 + 8, 0, ToolEvent::At(0, 0));
    floors.MouseUp(20 * 16 + 8, 20 * 16 + 8, 0, ToolEvent::At(0, 0));
    (void)floors.CommitCost();
    Press(walls, 20, 10);
    Drag(walls, 20, 14);
    Release(walls, 20, 14);
    Undo().Undo();
    ASSERT_EQ(Undo().GetUndoCount(), 2);
    ASSERT_EQ(Undo().GetRedoCount(), 1);

    ASSERT_EQ(house.LoadFromFile(TOVIS_DATA_FOLDER "House02.iff"), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    EXPECT_EQ(Undo().GetRedoCount(), 0);
    const std::vector<uint8_t> loadedWalls = WallBytes();
    const std::vector<uint8_t> loadedFloors = FloorBytes();
    const int32_t loadedFunds = Funds();
    // Nothing of the house before comes back into the loaded one.
    for (int i = 0; i < 3; ++i)
        Undo().Undo();
    EXPECT_EQ(WallBytes(), loadedWalls);
    for (int i = 0; i < 3; ++i)
        Undo().Redo();
    EXPECT_EQ(WallBytes(), loadedWalls);
    EXPECT_EQ(FloorBytes(), loadedFloors);
    EXPECT_EQ(Funds(), loadedFunds);
}

}  // namespace
