/*
 * Holds the tile layers of a square world and the operations that load, save, generate and edit
 * them. Init allocates the grids, after which the constructor builds the lookup tables and the
 * room and wall managers. The walls layer is the source of derived data: the corner walls, and the
 * rooms, which ComputeRooms floods between walls and hands to the room manager before the wall
 * manager rebuilds its runs. DoCommand maps command codes to these operations and broadcasts the
 * changes. Grids exist for several levels, but saving, loading, wall edits and the room flood work
 * on the first.
 */
#include "sim/world/cFixedWorld.h"

#include <algorithm>

#include "resfile/files/ResErrors.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ByteSwap.h"
#include "sim/house/Random.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/CornerMasks.h"
#include "sim/world/RoomManager.h"
#include "sim/world/WallManager.h"

namespace {

constexpr uint32_t kGrassSeed = 1959050;

const char* const kFloorNames[3] = {"floors", "floors2", "floors3"};
const char* const kRoomNames[3] = {"rooms", "rooms2", "rooms3"};
const char* const kWallNames[3] = {"walls", "walls2", "walls3"};
const char* const kObjectNames[3] = {"objects", "objects2", "objects3"};

// The added size brings a negative remainder back into range: Wrap(-8, 64) is (-8 + 64) % 64 = 56.
int32_t Wrap(int32_t value, int32_t size) {
    return ((value % size) + size) % size;
}

// Grass levels are signed, from -128 to 127, in unsigned cells: a stored 200 reads as -56.
int8_t GetSigned(const Array2D& grid, int32_t x, int32_t y) {
    return static_cast<int8_t>(*grid.Cell(x, y));
}

// Gives LoadLayer a separate grid to read into, with the cell size of the layer it may replace.
std::unique_ptr<Array2D> EmptyLike(const Array2D& grid) {
    return std::make_unique<Array2D>(grid.GetCellSize(), 0, 0, "loading");
}

std::unique_ptr<AltitudeGrid> EmptyLike(const AltitudeGrid&) {
    return std::make_unique<AltitudeGrid>(0, "loading");
}

// Reads one stored layer into a new grid and keeps it only when it fits the world.
template <typename Grid>
OSErr LoadLayer(iResFile* file, int16_t id, std::unique_ptr<Grid>& layer, int32_t size, ArrayCellSwapProc swap) {
    std::unique_ptr<Grid> loaded = EmptyLike(*layer);
    const OSErr error = loaded->Load(file, kArrayResType, id, swap);
    if (error != 0) {
        return error;
    }
    // The loops of this class index the layers by mSize, so a layer from a plot of another size is
    // refused and the old one stays in place.
    if (loaded->GetRows() != size || loaded->GetColumns() != size || loaded->GetCellSize() != layer->GetCellSize()) {
        return kResErrBadFormat;
    }
    layer = std::move(loaded);
    return 0;
}

}  // namespace

void SwapObjectIdCell(void* cell, int32_t cellSize) {
    if (cellSize == 2) {
        ByteSwap16(cell);
    }
}

// The managers are made last, since both are given this world and its grids and tables should
// exist by then.
cFixedWorld::cFixedWorld(int32_t size) {
    Init(size);
    BuildCornerTables();
    BuildTileSideTables();
    BuildTileRotationTable();
    mRoomManager = std::make_unique<RoomManager>(this);
    mWallManager = std::make_unique<WallManager>(this);
    mFloodTiles.reserve(4096);
}

cFixedWorld::~cFixedWorld() = default;

void cFixedWorld::FreeGrids() {
    mAltitude.reset();
    mGround.reset();
    mGrass.reset();
    mTargetGrass.reset();
    for (int i = 0; i < kLevels; ++i) {
        mFloors[i].reset();
        mRooms[i].reset();
        mObjects[i].reset();
        mWalls[i].reset();
        mCornerWalls[i].reset();
    }
    mLightMap.reset();
}

// Drops the grids and makes new ones, so it can also change the size. The room and wall managers
// are not reset here.
bool cFixedWorld::Init(int32_t size) {
    FreeGrids();
    mSize = size;
    mAltitude = std::make_unique<AltitudeGrid>(size, "");
    mGround = std::make_unique<Array2D>(1, size, size, "");
    mGrass = std::make_unique<Array2D>(1, size, size, "");
    mTargetGrass = std::make_unique<Array2D>(1, size, size, "");
    for (int i = 0; i < kLevels; ++i) {
        mFloors[i] = std::make_unique<Array2D>(1, size, size, "");
        mRooms[i] = std::make_unique<Array2D>(1, size, size, "");
        mObjects[i] = std::make_unique<Array2D>(2, size, size, "");
        mWalls[i] = std::make_unique<Array2D>(kWallCellSize, size, size, "");
        mCornerWalls[i] = std::make_unique<Array2D>(1, size, size, "");
    }
    // Needs mGrass and mTargetGrass allocated and mSize set, as it fills the first and copies it
    // to the second.
    GenerateGrass();
    NameLayers();
    mLightMap = std::make_unique<TileLightMap>();
    return true;
}

void cFixedWorld::NameLayers() {
    mAltitude->SetUniqueName("altitude");
    mGround->SetUniqueName("ground");
    mGrass->SetUniqueName("grass");
    mTargetGrass->SetUniqueName("target grass");
    for (int i = 0; i < kLevels; ++i) {
        mFloors[i]->SetUniqueName(kFloorNames[i]);
        mRooms[i]->SetUniqueName(kRoomNames[i]);
        mWalls[i]->SetUniqueName(kWallNames[i]);
        mObjects[i]->SetUniqueName(kObjectNames[i]);
    }
}

// Returns 1 for a handled code and 0 for an unknown one; the room commands return what the room
// manager answers. Cases that break have changed the land and share the two broadcasts at the end,
// while ComputeRooms sends its own.
int16_t cFixedWorld::DoCommand(int16_t code, int32_t argument) {
    switch (code) {
        case kCmdComputeRooms:
            ComputeRooms();
            return 1;
        case kCmdPartOfDayChanged:
        case kCmdRoomsChanged:
        case kCmdRoomDirty:
        case kCmdDumpRoomStatistics:
            return mRoomManager->HandleCommand(code, argument);
        case kCmdFlattenTerrain:
            FlattenTerrain();
            break;
        case kCmdRaiseHills:
            RaiseHills();
            break;
        case kCmdFillGround4:
            FillGround(4);
            break;
        case kCmdFillGround0:
            FillGround(0);
            break;
        case kCmdRandomizeGround:
            RandomizeGround(80);
            break;
        case kCmdGrowGrass:
            GrowGrass();
            break;
        default:
            return 0;
    }
    Broadcast(kCmdWorldChanged, 0);
    Broadcast(kCmdViewLookChanged, 0);
    return 1;
}

// ---- saving and loading

OSErr cFixedWorld::SaveLayers(iResFile* file, int32_t version) {
    // The position in this array is the resource id, and LoadLayers reads the same ids, so the
    // order is part of the save format: 0 is altitude, 2 the walls, 5 the rooms.
    Array2D* layers[8] = {mAltitude.get(), mFloors[0].get(), mWalls[0].get(), mObjects[0].get(),
                          mGround.get(),   mRooms[0].get(),  mGrass.get(),    mTargetGrass.get()};
    // Up to version 16 a save has no grass layers, and LoadLayers generates the grass instead.
    const int count = version > 16 ? 8 : 6;
    OSErr first = 0;
    for (int id = 0; id < count; ++id) {
        const OSErr error = layers[id]->Save(file, kArrayResType, static_cast<int16_t>(id));
        // A failed layer does not stop the rest from being written; the caller gets the first
        // error.
        if (first == 0) {
            first = error;
        }
    }
    return first;
}

OSErr cFixedWorld::LoadLayers(iResFile* file, int32_t version) {
    // Each layer is tried whatever happened to the ones before. One that fails keeps its previous
    // content, so after an error the world can hold a mix of old and new layers.
    OSErr first = 0;
    auto note = [&first](OSErr error) {
        if (first == 0) {
            first = error;
        }
    };
    note(LoadLayer(file, 0, mAltitude, mSize, nullptr));
    note(LoadLayer(file, 1, mFloors[0], mSize, nullptr));
    note(LoadLayer(file, 2, mWalls[0], mSize, nullptr));
    // Object ids are the only cells wider than a byte; the swap touches only layers stored in the
    // other byte order, never the game's own saves.
    note(LoadLayer(file, 3, mObjects[0], mSize, &SwapObjectIdCell));
    note(LoadLayer(file, 4, mGround, mSize, nullptr));
    note(LoadLayer(file, 5, mRooms[0], mSize, nullptr));
    if (version <= 16) {
        GenerateGrass();
    } else {
        note(LoadLayer(file, 6, mGrass, mSize, nullptr));
        note(LoadLayer(file, 7, mTargetGrass, mSize, nullptr));
    }
    // Loaded grids were created under the name "loading", so the layers that were replaced need
    // their own names again.
    NameLayers();
    // The corner walls are not stored: they follow from the walls.
    UpdateCornerWalls(1);
    Broadcast(kCmdViewLookChanged, 0);
    Broadcast(kCmdWorldChanged, 0);
    // Saves up to version 11 ask for the rooms to be worked out from the walls, once all layers
    // are in place.
    if (version <= 11) {
        Broadcast(kCmdComputeRooms, 0);
    }
    return first;
}

// ---- terrain

void cFixedWorld::SetCornerHeight(int32_t x, int32_t y, uint8_t height) {
    // A grid point is stored up to four times, once in each tile touching it, and the copies must
    // agree. Point (5, 5) is corner 1 of tile (5, 5), corner 2 of (4, 5), corner 0 of (5, 4) and
    // corner 3 of (4, 4). On the plot's edge the tiles off the grid are skipped.
    if (IsInGrid(x, y)) {
        mAltitude->SetCorner(x, y, 1, height);
    }
    if (IsInGrid(x - 1, y)) {
        mAltitude->SetCorner(x - 1, y, 2, height);
    }
    if (IsInGrid(x, y - 1)) {
        mAltitude->SetCorner(x, y - 1, 0, height);
    }
    if (IsInGrid(x - 1, y - 1)) {
        mAltitude->SetCorner(x - 1, y - 1, 3, height);
    }
}

// The shift picks the tile and the mask gives the offset inside it: a coordinate of 40 is tile 2,
// offset 8. A point off the grid has elevation 0.
float cFixedWorld::GetElevation(const WorldPoint& point) const {
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    if (!IsInGrid(x, y)) {
        return 0.0f;
    }
    const auto fx = static_cast<float>(point.h & (kWorldUnitsPerTile - 1));
    const auto fy = static_cast<float>(point.v & (kWorldUnitsPerTile - 1));
    constexpr auto kTile = static_cast<float>(kWorldUnitsPerTile);
    const auto d = static_cast<float>(mAltitude->GetCorner(x, y, 1));
    const auto c0 = static_cast<float>(mAltitude->GetCorner(x, y, 0));
    const auto c2 = static_cast<float>(mAltitude->GetCorner(x, y, 2));
    const auto c3 = static_cast<float>(mAltitude->GetCorner(x, y, 3));
    // The tile is two triangles cut along the diagonal from corner (x, y) to corner (x+1, y+1).
    if (fx == fy) {
        return d + fx * (c3 - d) / kTile;
    }
    // The triangle of corners 1, 2 and 3: climb along x towards corner 2, then along y towards
    // corner 3. With d = 10, c2 = 14, c3 = 18, fx = 8, fy = 4 and 16 units to a tile, that is 10 +
    // 2 + 1 = 13. The other triangle goes along y to corner 0 first; on the diagonal both give the
    // same height.
    if (fx > fy) {
        const float g = c2 - d;
        const float k = c3 - d;
        return d + fx * g / kTile + fy * (k - g) / kTile;
    }
    const float g = c0 - d;
    const float k = c3 - d;
    return d + fy * g / kTile + fx * (k - g) / kTile;
}

void cFixedWorld::UnifyCorners() {
    // Each corner takes the height its owning tile (the one it is the low corner of) holds. The far
    // corners of the last row and column have no tile of their own: they repeat the nearest owned
    // corner, so that a flat plot is flat up to its edges.
    const auto owned = [this](int32_t cx, int32_t cy) {
        return Height(std::min(cx, mSize - 1), std::min(cy, mSize - 1));
    };
    // This can work in place, because corner 1 of each tile is written back with the value it
    // already had and later tiles still read the original heights.
    for (int32_t x = 0; x < mSize; ++x) {
        for (int32_t y = 0; y < mSize; ++y) {
            mAltitude->SetCell(x, y, AltitudeCell(owned(x, y + 1), owned(x, y), owned(x + 1, y), owned(x + 1, y + 1)));
        }
    }
}

// Replaces the text with the findings. Heights above 64 and differences above 5 along a tile side
// are reported, so 10 beside 15 passes and 10 beside 16 does not; diagonally opposite corners are
// not compared. The search stops once both kinds have been found.
void cFixedWorld::CheckTerrain(std::string& text) const {
    bool height = false;
    bool grade = false;
    for (int32_t x = 0; x < mSize && !(height && grade); ++x) {
        for (int32_t y = 0; y < mSize && !(height && grade); ++y) {
            const uint8_t* c = mAltitude->Cell(x, y);
            if (c[0] > 64 || c[1] > 64 || c[2] > 64 || c[3] > 64) {
                height = true;
            }
            auto steep = [](int a, int b) { return std::abs(a - b) > 5; };
            if (steep(c[1], c[0]) || steep(c[1], c[2]) || steep(c[3], c[0]) || steep(c[3], c[2])) {
                grade = true;
            }
        }
    }
    text.clear();
    if (height) {
        text += "Illegal height found. ";
    }
    if (grade) {
        text += "Illegal grade found. ";
    }
    if (!height && !grade) {
        text += "No errors found";
    }
    if (text.size() > 256) {
        text.resize(256);
    }
}

std::string cFixedWorld::DescribeCornerDisagreement() const {
    // Corner 1 of tile (x, y) is the point (x, y); corner 2 the point (x+1, y), corner 0 (x, y+1) and
    // corner 3 (x+1, y+1): each must equal corner 1 of the tile that owns that point.
    int32_t count = 0;
    int32_t firstX = 0;
    int32_t firstY = 0;
    for (int32_t x = 0; x < mSize; ++x) {
        for (int32_t y = 0; y < mSize; ++y) {
            const uint8_t* c = mAltitude->Cell(x, y);
            // Far corners on the last row and column belong to no tile and are not compared.
            const bool differs = (x + 1 < mSize && c[2] != Height(x + 1, y)) ||
                                 (y + 1 < mSize && c[0] != Height(x, y + 1)) ||
                                 (x + 1 < mSize && y + 1 < mSize && c[3] != Height(x + 1, y + 1));
            // The counter moves only for a tile that differs, and the first such tile in scan
            // order is the one remembered for the message. When all corners agree the result is an
            // empty string.
            if (differs && count++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + (count == 1 ? " tile has" : " tiles have") +
           " a corner height that differs from the tiles sharing that corner (the first at tile " +
           std::to_string(firstX) + ", " + std::to_string(firstY) + ")";
}

void cFixedWorld::FlattenTerrain() {
    for (int32_t x = 0; x < mSize; ++x) {
        for (int32_t y = 0; y < mSize; ++y) {
            // Only the second value counts here: it is corner 1, the one the tile owns.
            // UnifyCorners then spreads the 10 over the other three corners.
            mAltitude->SetCell(x, y, AltitudeCell(0, 10, 0, 0));
        }
    }
    UnifyCorners();
}

void cFixedWorld::RaiseHills() {
    for (int32_t x = 0; x < mSize; ++x) {
        for (int32_t y = 0; y < mSize; ++y) {
            mAltitude->SetCell(x, y, AltitudeCell(0, 10, 0, 0));
        }
    }
    // Both steps work on the owned corners alone and leave filler in the others, so UnifyCorners
    // has to come last.
    RaiseRandomPeaks(60, 20, 5);
    ScatterAndSmoothHeights(30, AltitudeCell(0, 0, 0, 0), 1, 1);
    UnifyCorners();
}

void cFixedWorld::RaiseRandomPeaks(int32_t base, int32_t percent, int32_t step) {
    const int32_t rows = mAltitude->GetRows();
    const int32_t columns = mAltitude->GetColumns();
    // With a single row or column the modulus below would be zero.
    if (rows < 2 || columns < 2) {
        return;
    }
    // On a 64 by 64 grid 20 percent makes 20 * 4096 / 100 = 819 draws. The same tile can be drawn
    // twice, so the number of peaks may be lower.
    const int32_t count = percent * rows * columns / 100;
    for (int32_t i = 0; i < count; ++i) {
        const auto x = static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(rows - 1) + 1);
        const auto y = static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(columns - 1) + 1);
        // Peaks lie between base and 2 * base - 1, so 60 to 119 for a base of 60. Row 0 and column
        // 0 get none, as the draw starts at 1.
        mAltitude->SetCell(x, y, AltitudeCell(20, base + NextRandom() % static_cast<uint32_t>(base), 0, 0));
    }
    // One relaxation pass: no step between neighbours above `step`.
    auto relax = [this, step](int32_t height, int32_t nx, int32_t ny) {
        if (!IsInGrid(nx, ny)) {
            return;
        }
        int32_t next = Height(nx, ny);
        if (next > height + step) {
            next = height + step;
        } else if (next < height - step) {
            next = height - step;
        }
        mAltitude->SetCell(nx, ny, AltitudeCell(20, static_cast<uint32_t>(next), 0, 0));
    };
    // Sweeping towards +x and +y lets a limited height limit the next one: with a step of 5, an 80
    // beside a 10 drops to 15, and against that 15 the following tile is held between 10 and 20.
    for (int32_t x = 0; x < rows; ++x) {
        for (int32_t y = 0; y < columns; ++y) {
            relax(Height(x, y), x + 1, y);
            relax(Height(x, y), x, y + 1);
        }
    }
}

// Sets random tiles to the given cell, smooths the owned heights over the given number of passes,
// then limits them to cap.
void cFixedWorld::ScatterAndSmoothHeights(int32_t cap, uint32_t cell, int32_t percent, int32_t passes) {
    const int32_t rows = mAltitude->GetRows();
    const int32_t columns = mAltitude->GetColumns();
    if (rows < 1 || columns < 1) {
        return;
    }
    const int32_t count = percent * rows * columns / 100;
    for (int32_t i = 0; i < count; ++i) {
        const auto x = static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(rows));
        const auto y = static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(columns));
        mAltitude->SetCell(x, y, cell);
    }
    // Each pass works in place, so a tile averages over neighbours that are partly smoothed
    // already, and the scan order affects the result.
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (int32_t x = 0; x < rows; ++x) {
            for (int32_t y = 0; y < columns; ++y) {
                int32_t sum = Height(x, y);
                int32_t neighbours = 0;
                for (int d = 0; d < 4; ++d) {
                    const int32_t nx = x + kTileDirections[d].x;
                    const int32_t ny = y + kTileDirections[d].y;
                    if (IsInGrid(nx, ny)) {
                        sum += Height(nx, ny);
                        ++neighbours;
                    }
                }
                // The sum includes the tile itself but is divided by the neighbours alone, so a
                // pass lifts the land: a 10 among four 10s becomes 50 / 4 = 12. The value is held
                // to 255 so that it fits a corner byte.
                const int32_t height = neighbours > 0 ? sum / neighbours : sum;
                mAltitude->SetCell(x, y, AltitudeCell(0, static_cast<uint32_t>(std::min(height, 255)), 0, 0));
            }
        }
    }
    // The limit is applied once, after the passes, so that a high tile still raises its
    // surroundings before it is cut down.
    for (int32_t x = 0; x < rows; ++x) {
        for (int32_t y = 0; y < columns; ++y) {
            if (Height(x, y) > cap) {
                mAltitude->SetCell(x, y, AltitudeCell(0, static_cast<uint32_t>(cap), 0, 0));
            }
        }
    }
}

// ---- ground and grass

void cFixedWorld::FillGround(uint8_t value) {
    mGround->Fill(value);
}

void cFixedWorld::RandomizeGround(int32_t percent) {
    mGround->Fill(10);
    ScatterAndSmoothBytes(4, 40, percent, 3);
}

// The same method as ScatterAndSmoothHeights, on the single bytes of the ground layer.
void cFixedWorld::ScatterAndSmoothBytes(int32_t cap, uint8_t value, int32_t percent, int32_t passes) {
    const int32_t rows = mGround->GetRows();
    const int32_t columns = mGround->GetColumns();
    if (rows < 1 || columns < 1) {
        return;
    }
    // Draws may hit a tile twice, so percent is an upper bound: 80 percent of a 64 by 64 ground is
    // 3276 draws.
    const int32_t count = percent * rows * columns / 100;
    for (int32_t i = 0; i < count; ++i) {
        const auto x = static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(rows));
        const auto y = static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(columns));
        *mGround->Cell(x, y) = value;
    }
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (int32_t x = 0; x < rows; ++x) {
            for (int32_t y = 0; y < columns; ++y) {
                int32_t sum = *mGround->Cell(x, y);
                int32_t neighbours = 0;
                for (int d = 0; d < 4; ++d) {
                    const int32_t nx = x + kTileDirections[d].x;
                    const int32_t ny = y + kTileDirections[d].y;
                    if (IsInGrid(nx, ny)) {
                        sum += *mGround->Cell(nx, ny);
                        ++neighbours;
                    }
                }
                *mGround->Cell(x, y) = static_cast<uint8_t>(std::min(neighbours > 0 ? sum / neighbours : sum, 255));
            }
        }
    }
    for (int32_t x = 0; x < rows; ++x) {
        for (int32_t y = 0; y < columns; ++y) {
            if (*mGround->Cell(x, y) > cap) {
                *mGround->Cell(x, y) = static_cast<uint8_t>(cap);
            }
        }
    }
}

// Fills the grass by midpoint subdivision, from coarse points to fine ones. The fixed seed makes
// it come out the same for a given size, and the seed in use before is put back at the end so that
// other random draws are not disturbed.
void cFixedWorld::GenerateGrass() {
    const uint32_t kept = GetRandomSeed();
    SetRandomSeed(kGrassSeed);
    Array2D& grass = *mGrass;
    const int32_t size = mSize;
    if (size > 0) {
        // Every sixteenth tile gets a random level from -128 to 127, the anchors the passes below
        // interpolate between.
        for (int32_t x = 0; x < size; x += 16) {
            for (int32_t y = 0; y < size; y += 16) {
                *grass.Cell(x, y) = static_cast<uint8_t>(static_cast<int32_t>(NextRandom() % 256) - 128);
            }
        }
        // Each pass halves both the step and the noise: step 8 adds -64 to 63, step 1 only -8 to
        // 7.
        static constexpr int32_t kPasses[4][2] = {{8, 128}, {4, 64}, {2, 32}, {1, 16}};
        for (const auto& pass : kPasses) {
            const int32_t step = pass[0];
            const int32_t range = pass[1];
            const int32_t e = -(range / 2);
            for (int32_t x = 0; x < size; x += step) {
                for (int32_t y = 0; y < size; y += step) {
                    // The number is drawn before it is known whether the point needs one. Points
                    // already filled use up a draw too, so moving this line would change the whole
                    // field.
                    const auto n = static_cast<int32_t>(NextRandom() % static_cast<uint32_t>(range));
                    // Odd means not yet reached by a coarser pass: at step 4, x = 12 is odd (12 %
                    // 8 = 4), while x = 8 is not.
                    const bool oddX = x % (2 * step) != 0;
                    const bool oddY = y % (2 * step) != 0;
                    auto at = [&](int32_t gx, int32_t gy) {
                        return static_cast<int32_t>(GetSigned(grass, Wrap(gx, size), Wrap(gy, size)));
                    };
                    int32_t value;
                    // A point odd both ways takes its four diagonal neighbours, one odd in a
                    // single direction the two along that axis. Neighbours past the edge wrap
                    // round to the opposite side.
                    if (oddX && oddY) {
                        value = (at(x - step, y - step) + at(x - step, y + step) + at(x + step, y - step) +
                                 at(x + step, y + step)) /
                                4;
                    } else if (oddX) {
                        value = (at(x - step, y) + at(x + step, y)) / 2;
                    } else if (oddY) {
                        value = (at(x, y - step) + at(x, y + step)) / 2;
                    } else {
                        continue;
                    }
                    *grass.Cell(x, y) = static_cast<uint8_t>(value + e + n);
                }
            }
        }
    }
    SetRandomSeed(kept);
    // Grass starts at its target, so GrowGrass has nothing to do until a level drops below it.
    mTargetGrass->CopyFrom(grass);
}

void cFixedWorld::GrowGrass() {
    // The outermost rows and columns are left out, since the neighbour reads below have no grid
    // test.
    for (int32_t y = 1; y <= mSize - 2; ++y) {
        for (int32_t x = 1; x <= mSize - 2; ++x) {
            const int32_t grass = GetSigned(*mGrass, x, y);
            const int32_t target = GetSigned(*mTargetGrass, x, y);
            if (grass >= target) {
                continue;
            }
            // A tile grows only beside one that stands at its own target, by at most 4 a call and
            // not past the target: 10 with a target of 12 becomes 12. The pass works in place, so
            // a tile that gets there can let the next one grow in the same call.
            bool neighbourGrown = false;
            for (int d = 4; d < 8 && !neighbourGrown; ++d) {
                const int32_t nx = x + kTileDirections[d].x;
                const int32_t ny = y + kTileDirections[d].y;
                neighbourGrown = GetSigned(*mGrass, nx, ny) == GetSigned(*mTargetGrass, nx, ny);
            }
            if (neighbourGrown) {
                *mGrass->Cell(x, y) = static_cast<uint8_t>(std::min(grass + 4, target));
            }
        }
    }
    Broadcast(kCmdViewLookChanged, 0);
}

// ---- walls

TileWalls cFixedWorld::GetTileWalls(int32_t x, int32_t y) const {
    // A tile off the grid gives an empty record.
    TileWalls record;
    if (!IsInGrid(x, y)) {
        return record;
    }
    const Array2D& walls = *mWalls[0];
    auto hasDiagonal = [&walls, this](int32_t nx, int32_t ny) {
        return IsInGrid(nx, ny) && (walls.Cell(nx, ny)[0] & (kWallDiagonal16 | kWallDiagonal32)) != 0;
    };
    record.Init(walls.Cell(x, y), hasDiagonal(x - 1, y), hasDiagonal(x, y - 1), hasDiagonal(x, y + 1),
                hasDiagonal(x + 1, y));
    // A cell keeps pattern and style for its -x and -y edges only. Those of the +y edge are in the
    // cell at y + 1, as its -y edge: pattern in byte 3, style in bits 2 and 3 of byte 1.
    if (y < mSize - 1) {
        const uint8_t* below = walls.Cell(x, y + 1);
        if ((below[0] & kWallSideYMinus) != 0) {
            record.patterns[SideIndex(kWallSideYPlus)] = below[3];
            record.SetStyle((below[1] >> 2) & 3, kWallSideYPlus);
        }
    }
    // The +x edge likewise comes from the cell at x + 1, with the pattern in byte 2 and the style
    // in the low two bits of byte 1.
    if (x < mSize - 1) {
        const uint8_t* right = walls.Cell(x + 1, y);
        if ((right[0] & kWallSideXMinus) != 0) {
            record.patterns[SideIndex(kWallSideXPlus)] = right[2];
            record.SetStyle(right[1] & 3, kWallSideXPlus);
        }
    }
    return record;
}

// Writes one tile's walls and mirrors each straight edge into the neighbour sharing it, since
// readers look at one cell only. The nearby corner walls follow at once, but rooms and wall runs
// stay as they were until ComputeRooms runs.
void cFixedWorld::SetTileWalls(int32_t x, int32_t y, const TileWalls& given) {
    if (!IsInGrid(x, y)) {
        return;
    }
    TileWalls record = given;
    // Cells are stored unturned, so a record taken in a turned view is turned back first, on a
    // copy.
    record.RotateTo(0);
    Array2D& walls = *mWalls[0];
    uint8_t* c = walls.Cell(x, y);
    // An edge removed here must leave the neighbour's cell too, even when a diagonal replaced it.
    const uint8_t had = c[0];
    auto byte = [](int32_t value) { return static_cast<uint8_t>(value); };
    const uint32_t flags = record.flags;

    // A diagonal fills the cell alone: its pattern, the wallpapers of its two faces, and the x-1 edge.
    auto diagonal = [&](uint8_t bit, int32_t firstFace, int32_t secondFace) {
        if ((flags & bit) == 0) {
            c[0] &= static_cast<uint8_t>(~bit);
            return;
        }
        // This assignment drops the straight edges from the cell. Those the record still has are
        // set again below, and had tells which neighbours must lose theirs.
        c[0] = bit;
        c[3] = byte(record.GetPattern(bit));
        c[6] = byte(record.GetWallpaper(bit, firstFace));
        c[7] = byte(record.GetWallpaper(bit, secondFace));
        c[2] = byte(record.GetPattern(kWallSideXMinus));
        c[4] = byte(record.wallpapers[0]);
    };
    diagonal(kWallDiagonal16, 2, 4);
    diagonal(kWallDiagonal32, 1, 3);

    // Cell layout used here: byte 0 holds the sides, byte 1 the styles, 2 and 3 the -x and -y
    // patterns, and 4 to 7 the wallpapers facing -x, -y, +y and +x.
    if ((flags & kWallSideXMinus) != 0) {
        c[0] |= kWallSideXMinus;
        c[2] = byte(record.GetPattern(kWallSideXMinus));
        c[4] = byte(record.wallpapers[0]);
        c[1] |= byte(record.GetStyle(kWallSideXMinus));
        if (x > 0) {
            walls.Cell(x - 1, y)[0] |= kWallSideXPlus;
        }
    } else if ((had & kWallSideXMinus) != 0) {
        c[0] &= static_cast<uint8_t>(~kWallSideXMinus);
        if (x > 0) {
            // The neighbour loses its flag and the wallpaper on its +x face, so nothing is left of
            // the wall on either side.
            uint8_t* n = walls.Cell(x - 1, y);
            n[0] &= static_cast<uint8_t>(~kWallSideXPlus);
            n[7] = 0;
        }
    }
    if ((flags & kWallSideYMinus) != 0) {
        c[0] |= kWallSideYMinus;
        c[3] = byte(record.GetPattern(kWallSideYMinus));
        c[5] = byte(record.wallpapers[1]);
        c[1] |= byte(record.GetStyle(kWallSideYMinus) << 2);
        if (y > 0) {
            walls.Cell(x, y - 1)[0] |= kWallSideYPlus;
        }
    } else if ((had & kWallSideYMinus) != 0) {
        c[0] &= static_cast<uint8_t>(~kWallSideYMinus);
        if (y > 0) {
            uint8_t* n = walls.Cell(x, y - 1);
            n[0] &= static_cast<uint8_t>(~kWallSideYPlus);
            n[6] = 0;
        }
    }
    if ((flags & kWallSideXPlus) != 0) {
        c[0] |= kWallSideXPlus;
        c[7] = byte(record.wallpapers[2]);
        // Pattern and style of this edge belong in the neighbour's cell, where GetTileWalls looks
        // for them; this cell keeps just the flag and its own wallpaper. On the last column there
        // is no cell to hold them.
        if (x < mSize - 1) {
            uint8_t* n = walls.Cell(x + 1, y);
            n[0] |= kWallSideXMinus;
            n[2] = byte(record.GetPattern(kWallSideXPlus));
            n[1] |= byte(record.GetStyle(kWallSideXPlus));
        }
    } else if ((had & kWallSideXPlus) != 0) {
        c[0] &= static_cast<uint8_t>(~kWallSideXPlus);
        if (x < mSize - 1) {
            uint8_t* n = walls.Cell(x + 1, y);
            n[0] &= static_cast<uint8_t>(~kWallSideXMinus);
            n[4] = 0;
        }
    }
    if ((flags & kWallSideYPlus) != 0) {
        c[0] |= kWallSideYPlus;
        c[6] = byte(record.wallpapers[3]);
        if (y < mSize - 1) {
            uint8_t* n = walls.Cell(x, y + 1);
            n[0] |= kWallSideYMinus;
            n[3] = byte(record.GetPattern(kWallSideYPlus));
            n[1] |= byte(record.GetStyle(kWallSideYPlus) << 2);
        }
    } else if ((had & kWallSideYPlus) != 0) {
        c[0] &= static_cast<uint8_t>(~kWallSideYPlus);
        if (y < mSize - 1) {
            uint8_t* n = walls.Cell(x, y + 1);
            n[0] &= static_cast<uint8_t>(~kWallSideYMinus);
            n[5] = 0;
        }
    }

    // A tile's walls can touch its four corner points, (x, y) to (x + 1, y + 1), so those are
    // worked out again. Points beyond the last row or column have no cell.
    Array2D& corners = *mCornerWalls[0];
    for (int32_t dx = 0; dx <= 1; ++dx) {
        for (int32_t dy = 0; dy <= 1; ++dy) {
            if (IsInGrid(x + dx, y + dy)) {
                *corners.Cell(x + dx, y + dy) = ComputeCornerWalls(x + dx, y + dy, 1);
            }
        }
    }
}

// Collects the walls that meet at the point (x, y) from the four tiles around it, reading each
// straight edge from one tile only.
uint8_t cFixedWorld::ComputeCornerWalls(int32_t x, int32_t y, int level) const {
    const Array2D& walls = *mWalls[level - 1];
    auto sides = [&walls](int32_t tx, int32_t ty) -> uint8_t {
        return IsTileOutside(CTilePt(tx, ty)) ? 0 : walls.Cell(tx, ty)[0];
    };
    const uint8_t t0 = sides(x - 1, y - 1);
    const uint8_t t1 = sides(x, y - 1);
    const uint8_t t2 = sides(x - 1, y);
    const uint8_t t3 = sides(x, y);
    // Bits 1, 2, 4 and 8 are straight walls leaving the point towards -y, -x, +y and +x; 16, 32,
    // 64 and 128 are diagonals towards (-x, -y), (-x, +y), (+x, +y) and (+x, -y). A wall on the -y
    // side of tile (3, 3) gives bit 8 at point (3, 3) and, through side 8 of tile (3, 2), bit 2 at
    // point (4, 3).
    uint8_t mask = 0;
    mask |= (t0 & 8) != 0 ? 2 : 0;
    mask |= (t0 & 32) != 0 ? 16 : 0;
    mask |= (t1 & 1) != 0 ? 1 : 0;
    mask |= (t1 & 16) != 0 ? 128 : 0;
    mask |= (t2 & 4) != 0 ? 4 : 0;
    mask |= (t2 & 16) != 0 ? 32 : 0;
    mask |= (t3 & 2) != 0 ? 8 : 0;
    mask |= (t3 & 32) != 0 ? 64 : 0;
    return mask;
}

uint8_t cFixedWorld::GetCornerWalls(const CTilePt& tile) const {
    // Levels count from 1; one out of range is taken as the first.
    const int level = tile.level >= 1 && tile.level <= kLevels ? tile.level : 1;
    return ComputeCornerWalls(tile.x, tile.y, level);
}

// Works out a whole level again, as needed after the walls layer is replaced in one go;
// SetTileWalls refreshes only the points it touches.
void cFixedWorld::UpdateCornerWalls(int level) {
    Array2D& corners = *mCornerWalls[level - 1];
    for (int32_t x = 0; x < mSize; ++x) {
        for (int32_t y = 0; y < mSize; ++y) {
            *corners.Cell(x, y) = ComputeCornerWalls(x, y, level);
        }
    }
}

bool cFixedWorld::CheckWallPlacement(int32_t x, int32_t y, int32_t facing, int32_t flags) const {
    if (flags == 0) {
        return true;
    }
    TileWalls walls = GetTileWalls(x, y);
    // Facing counts eighths of a turn and walls turn by quarters: facing 2 gives (-2) & 7 = 6, so
    // three quarter turns. The sides are then relative to the facing.
    const int32_t turn = (-facing) & 7;
    if (turn >= 2) {
        walls.Rotate(turn / 2);
    }
    const uint32_t w = walls.flags;
    auto has = [w](uint32_t side) { return (w & side) != 0; };
    // Two adjoining sides make a corner; walls on opposite sides, 1 and 4 or 2 and 8, do not.
    const bool corner = (has(1) && has(2)) || (has(1) && has(8)) || (has(2) && has(4)) || (has(4) && has(8));
    // The low four flags each demand a wall, one side further round than their own bit: flag 1
    // asks for side 2, flag 8 for side 1. Below, 32 demands a corner and 16 forbids one.
    if (((flags & 1) != 0 && !has(2)) || ((flags & 2) != 0 && !has(4)) || ((flags & 4) != 0 && !has(8)) ||
        ((flags & 8) != 0 && !has(1))) {
        return false;
    }
    if ((flags & 32) != 0 && !corner) {
        return false;
    }
    if ((flags & 16) != 0 && corner) {
        return false;
    }
    return true;
}

bool cFixedWorld::FootprintHasWallConflict(const MacRect&) const {
    return false;
}

// Reads the kept layer, where GetCornerWalls computes from the walls; a point off the grid has no
// walls.
uint8_t cFixedWorld::GetCornerWallsAt(const CTilePt& point) const {
    return IsInGrid(point.x, point.y) ? *mCornerWalls[0]->Cell(point.x, point.y) : 0;
}

// Gives each region between walls a room id and its tiles. A scan over x, then y, starts a flood
// at each tile still unreached, so ids follow scan order from 0. A second pass then assigns the
// diagonal-wall tiles, which border more than one region. The flood keeps its own stack instead of
// recursing, so a large region does not deepen the call stack.
void cFixedWorld::ComputeRooms() {
    Array2D& rooms = *mRooms[0];
    const Array2D& walls = *mWalls[0];
    const int32_t n = mSize;
    for (int32_t x = 0; x < n; ++x) {
        for (int32_t y = 0; y < n; ++y) {
            *rooms.Cell(x, y) = kRoomsUnreached;
        }
    }
    mRoomManager->ClearTileRooms();
    constexpr uint8_t kDiagonals = kWallDiagonal16 | kWallDiagonal32;
    auto value = [&rooms, this](int32_t x, int32_t y) -> int32_t {
        // Off the grid reads as none of the markers nor a room.
        return IsInGrid(x, y) ? *rooms.Cell(x, y) : -1;
    };
    auto queue = [&rooms, this](int32_t x, int32_t y) {
        *rooms.Cell(x, y) = kRoomsQueued;
        // The tile is marked before it is pushed, so one reachable from several sides enters the
        // stack once.
        mFloodStack.Push(CTilePt(x, y, 1));
    };
    int32_t nextId = 0;
    for (int32_t x = 0; x < n; ++x) {
        for (int32_t y = 0; y < n; ++y) {
            *mCornerWalls[0]->Cell(x, y) = GetCornerWalls(CTilePt(x, y, 1));
            // Ids above 252 would run into the markers: further regions stay unreached.
            if (*rooms.Cell(x, y) != kRoomsUnreached || nextId > kMaxRoomId) {
                continue;
            }
            const int32_t id = nextId++;
            Room* room = mRoomManager->GetRoom(static_cast<int16_t>(id));
            if (room == nullptr) {
                // The id is used up and the tile stays unreached; the next unreached tile tries
                // the next id.
                continue;
            }
            mFloodTiles.clear();
            mFloodStack.Push(CTilePt(x, y, 1));
            CTilePt t;
            while (mFloodStack.Pop(t)) {
                const int32_t tx = t.x;
                const int32_t ty = t.y;
                const uint8_t w = walls.Cell(tx, ty)[0];
                if ((w & kDiagonals) == 0) {
                    *rooms.Cell(tx, ty) = static_cast<uint8_t>(id);
                    mFloodTiles.push_back(t);
                    // Plain tiles do not spread into diagonal ones. Those get onto the stack as
                    // the start of a flood or by way of another diagonal tile.
                    auto open = [&](int32_t nx, int32_t ny) {
                        return *rooms.Cell(nx, ny) == kRoomsUnreached && (walls.Cell(nx, ny)[0] & kDiagonals) == 0;
                    };
                    // The edge test comes first because open reads the cell without a grid test.
                    // Looking at this tile's own flags is enough, as SetTileWalls writes a shared
                    // edge into both cells.
                    if (tx > 0 && (w & kWallSideXMinus) == 0 && open(tx - 1, ty)) {
                        queue(tx - 1, ty);
                    }
                    if (tx < n - 1 && (w & kWallSideXPlus) == 0 && open(tx + 1, ty)) {
                        queue(tx + 1, ty);
                    }
                    if (ty > 0 && (w & kWallSideYMinus) == 0 && open(tx, ty - 1)) {
                        queue(tx, ty - 1);
                    }
                    if (ty < n - 1 && (w & kWallSideYPlus) == 0 && open(tx, ty + 1)) {
                        queue(tx, ty + 1);
                    }
                    continue;
                }
                *rooms.Cell(tx, ty) = kRoomsQueued;
                // The diagonal cuts the tile in two halves; the flood crosses a half from one of its
                // neighbours to the other. N1 and N4 are the y neighbours.
                CTilePt halves[4];
                // Entries 0 and 1 border one half, 2 and 3 the other. Diagonal 16 runs from (x +
                // 1, y) to (x, y + 1), so +y goes with +x and -x with -y; diagonal 32 runs from
                // (x, y) to (x + 1, y + 1) and pairs -y with +x and -x with +y.
                if ((w & kWallDiagonal16) != 0) {
                    halves[0] = CTilePt(tx, ty + 1);
                    halves[1] = CTilePt(tx + 1, ty);
                    halves[2] = CTilePt(tx - 1, ty);
                    halves[3] = CTilePt(tx, ty - 1);
                } else {
                    halves[0] = CTilePt(tx, ty - 1);
                    halves[1] = CTilePt(tx + 1, ty);
                    halves[2] = CTilePt(tx - 1, ty);
                    halves[3] = CTilePt(tx, ty + 1);
                }
                auto reached = [&](const CTilePt& p) {
                    const int32_t v = value(p.x, p.y);
                    return v == kRoomsQueued || v == id;
                };
                auto pass = [&](const CTilePt& from, const CTilePt& to) {
                    if (reached(from) && value(to.x, to.y) == kRoomsUnreached) {
                        queue(to.x, to.y);
                    }
                };
                // Both directions are tried, since the flood may have come from either neighbour
                // of a half. The pairs are kept apart so that it does not cross the diagonal
                // itself.
                pass(halves[0], halves[1]);
                pass(halves[1], halves[0]);
                pass(halves[2], halves[3]);
                pass(halves[3], halves[2]);
            }
            // Only plain tiles are in the list, so it can be empty when a flood began on a
            // diagonal tile.
            room->SetTiles(mFloodTiles);
        }
    }
    // Diagonal-wall tiles belong to every room around them.
    for (int32_t x = 0; x < n; ++x) {
        for (int32_t y = 0; y < n; ++y) {
            // Plain tiles had the marker replaced by their id when they left the stack, so at this
            // point only diagonal tiles still carry it.
            if (*rooms.Cell(x, y) != kRoomsQueued) {
                continue;
            }
            // The third number is the side code passed to the room: 1 for -x, 2 for +y, 3 for +x
            // and 4 for -y.
            static constexpr int32_t kNeighbours[4][3] = {{-1, 0, 1}, {1, 0, 3}, {0, -1, 4}, {0, 1, 2}};
            int32_t found[4];
            int32_t codes[4];
            int32_t count = 0;
            for (const auto& nb : kNeighbours) {
                const int32_t v = value(x + nb[0], y + nb[1]);
                // Skips neighbours off the grid and those holding a marker, among them diagonal
                // tiles already shared.
                if (v < 0 || v >= kRoomsSharedTile) {
                    continue;
                }
                bool repeated = false;
                for (int32_t i = 0; i < count; ++i) {
                    repeated = repeated || found[i] == v;
                }
                // A room found on two sides is added once, with the code of the first: room 5 at
                // both -x and +x gets code 1.
                if (!repeated) {
                    found[count] = v;
                    codes[count] = nb[2];
                    ++count;
                }
            }
            // A tile with no room beside it keeps the queued marker.
            for (int32_t i = 0; i < count; ++i) {
                if (Room* room = mRoomManager->GetRoom(static_cast<int16_t>(found[i]))) {
                    *rooms.Cell(x, y) = kRoomsSharedTile;
                    room->AddTile(CTilePt(x, y, 1), codes[i]);
                }
            }
        }
    }
    // The runs are rebuilt before the broadcast, so that listeners find rooms and walls both up to
    // date.
    mWallManager->Rebuild();
    Broadcast(kCmdRoomsChanged, 0);
}
