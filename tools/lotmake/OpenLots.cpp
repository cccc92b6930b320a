#include "tools/lotmake/OpenLots.h"

#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "tools/lotmake/LotPieces.h"

namespace lots {

namespace {

constexpr int32_t kOutsidePaper = 2;
constexpr int32_t kInsidePaper = 5;
constexpr uint8_t kWoodFloor = 1;

// The cottage's walls enclose the tiles from (kLeft, kTop) up to (kRight, kBottom).
constexpr int kLeft = 24;
constexpr int kTop = 24;
constexpr int kRight = 30;
constexpr int kBottom = 30;

// A single-tile object on a tile, turned to a facing.
struct Piece {
    const char* name;
    int x;
    int y;
    int16_t facing;
};

int PlacePieces(ObjectModule& module, std::span<const Piece> pieces) {
    for (const Piece& p : pieces) {
        cXObject* object = Create(module, p.name);
        if (object == nullptr)
            return 1;
        object->SetData(kDataFacing, p.facing);
        if (!Put(object, p.name, p.x, p.y, nullptr))
            module.DeleteObject(object->GetId());
    }
    return 0;
}

// The ground to build on lies between the flower beds.
constexpr int kPlotLeft = 20;
constexpr int kPlotTop = 20;
constexpr int kPlotRight = 44;
constexpr int kPlotBottom = 44;
constexpr int kPathX = 32;

}  // namespace

void LayEmptyLot(cFixedWorld& world) {
    SowGrass(world, 0, 0, 0, 0);
}

int FurnishEmptyLot(ObjectModule& module) {
    const Piece beds[] = {{"Flower Bed", kPlotLeft, kPlotTop, 0},
                          {"Flower Bed", kPlotRight, kPlotTop, 0},
                          {"Flower Bed", kPlotLeft, kPlotBottom, 0},
                          {"Flower Bed", kPlotRight, kPlotBottom, 0}};
    if (PlacePieces(module, beds) != 0)
        return 1;
    for (int x = kPlotLeft; x <= kPlotRight; ++x) {
        if (x == kPathX)
            continue;
        const Piece fence[] = {{"Picket Fence", x, kPlotBottom + 2, 0}};
        if (PlacePieces(module, fence) != 0)
            return 1;
    }
    for (int y = kPlotBottom - 2; y <= kPlotBottom + 4; y += 2) {
        const Piece stone[] = {{"Stepping Stone", kPathX, y, 0}};
        if (PlacePieces(module, stone) != 0)
            return 1;
    }
    return 0;
}

void LayCottage(cFixedWorld& world) {
    for (int x = kLeft; x < kRight; ++x) {
        Wall(world, x, kTop, kWallSideYMinus, kInsidePaper, kOutsidePaper);
        Wall(world, x, kBottom, kWallSideYMinus, kOutsidePaper, kInsidePaper);
    }
    for (int y = kTop; y < kBottom; ++y) {
        Wall(world, kLeft, y, kWallSideXMinus, kInsidePaper, kOutsidePaper);
        Wall(world, kRight, y, kWallSideXMinus, kOutsidePaper, kInsidePaper);
    }
    for (int x = kLeft; x < kRight; ++x) {
        for (int y = kTop; y < kBottom; ++y)
            world.Floors(1).Cell(x, y)[0] = kWoodFloor;
    }
    SowGrass(world, kLeft - 2, kTop - 2, kRight + 2, kBottom + 2);
    world.ComputeRooms();
}

int FurnishCottage(ObjectModule& module) {
    // Along the north wall facing into the room; the fridge by the east wall facing west; the armchair
    // facing east, its sitter coming from behind it.
    const Piece pieces[] = {{"Toilet", kLeft + 1, kTop, 4},
                            {"Shower", kLeft + 2, kTop, 4},
                            {"Fridge", kRight - 1, kTop + 1, 6},
                            {"Lamp", kLeft, kBottom - 1, 0},
                            {"Armchair", kLeft + 1, kBottom - 2, 2}};
    if (PlacePieces(module, pieces) != 0)
        return 1;
    // The door in the west wall (its front part outside), the window in the north wall; the bed along
    // the east wall, head to the north, its sleeper's side toward the room.
    const Group groups[] = {{"Door", 8, kLeft - 1, kTop + 3, 6},
                            {"Sash Window", 8, kLeft + 4, kTop, 4},
                            {"Bed", 4, kRight - 1, kTop + 3, 0}};
    return PlaceGroups(module, groups);
}

}  // namespace lots
