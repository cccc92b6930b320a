// The plot being played: its world (the grids, walls and rooms), its simulator and its object module,
// wired to each other.
// Stand-in: a plot is either empty (Create) or the sample lot laid out by the content build
// (LoadSampleLot); households and the house file replace it.
#pragma once

#include <cstdint>
#include <memory>

#include "resfile/MacHandle.h"
#include "resfile/ResErrors.h"

class cFixedWorld;
class cRotatableWorld;
class cSimulator;
class Neighborhood;
class ObjectModule;
class RoomManager;

// What Load and Save answer: loading and saving a house through its neighbourhood needs the household
// records.
constexpr OSErr kHouseErrNotBuilt = -1105;

// The plot every other subsystem reads; written by the game world object when it builds the house.
extern cRotatableWorld* gCurrentWorld;
extern ObjectModule* gCurrentObjectModule;
extern cSimulator* gCurrentSimulator;

class House {
public:
    static constexpr int32_t kWorldSize = 64;

    House();
    ~House();
    House(const House&) = delete;
    House& operator=(const House&) = delete;

    // Builds an empty plot: the world, the simulator and the object module, wired together, with the
    // object definitions, error texts and global objects of the scenario shell's folders (the current
    // folder without a game world object). Calling it again first destroys what exists.
    void Create();
    // Deletes the objects, the simulator and the world (in that order, since objects stand on tiles).
    void Destroy();
    bool IsCreated() const { return world_ != nullptr; }

    // Stand-in: both answer kHouseErrNotBuilt; the households and the house file replace them.
    [[nodiscard]] OSErr Load(Neighborhood* neighborhood, int16_t houseNumber);
    [[nodiscard]] OSErr Save(Neighborhood* neighborhood, int16_t houseNumber, int32_t version);

    // Reads the grids of a lot file into the world (creating the plot first when needed), rebuilds
    // its objects from the file's object records, and recomputes the rooms. 0 or the error of the
    // grids, reported as a problem naming the file; records whose definitions are missing are skipped
    // (see GetSkippedObjectCount).
    [[nodiscard]] OSErr LoadSampleLot(const char* path);
    int32_t GetSkippedObjectCount() const { return skippedObjects_; }

    cRotatableWorld* GetWorld() const { return world_.get(); }
    cSimulator* GetSimulator() const { return simulator_.get(); }
    ObjectModule* GetObjectModule() const { return objectModule_.get(); }
    RoomManager* GetRoomManager() const;

private:
    std::unique_ptr<cRotatableWorld> world_;
    std::unique_ptr<cSimulator> simulator_;
    std::unique_ptr<ObjectModule> objectModule_;
    int32_t skippedObjects_ = 0;
};
