// The plot being played: its world (the grids, walls and rooms), its simulator, its object module and
// its family, wired to each other, loaded from and saved to one house file in the neighbourhood's folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "resfile/base/MacHandle.h"
#include "resfile/files/ResErrors.h"
#include "sim/house/ResFileProblem.h"
#include "sim/save/ReconObject.h"

class Family;
class cFixedWorld;
class cRotatableWorld;
class cSimulator;
class Neighborhood;
class ObjectModule;
class RoomManager;
class iResFile;

// What loading and saving a house answer besides 0.
constexpr OSErr kHouseErrNoPath = -1;             // the house has no file to be saved to
constexpr OSErr kHouseErrReadOnly = -1099;        // the house file may not be written
constexpr OSErr kHouseErrNotOpened = -1100;       // the house file could not be opened, read or written
constexpr OSErr kHouseErrFamilyNotSaved = -1101;  // the house file was saved, its family in "Families.iff" not

// The plot every other subsystem reads; written by the game world object when it builds the house.
extern cRotatableWorld* gCurrentWorld;
extern ObjectModule* gCurrentObjectModule;
extern cSimulator* gCurrentSimulator;

class House : public ReconObject {
public:
    static constexpr int32_t kWorldSize = 64;
    static constexpr uint32_t kTypeTag = 0x484F5553;  // 'HOUS'
    static constexpr int16_t kRecordId = 1;
    // Records from this version on hold the house's name.
    static constexpr uint32_t kFirstVersionWithName = 19;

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

    // Loads "HouseNN.iff" of the neighbourhood's folder; global 10 becomes the number either way.
    [[nodiscard]] OSErr Load(const Neighborhood* neighborhood, int16_t houseNumber);
    // Saves the house as "HouseNN.iff" of the neighbourhood's folder, which it remembers.
    [[nodiscard]] OSErr Save(const Neighborhood* neighborhood, int16_t houseNumber, int32_t version);
    // Loads the house file at `path` (creating the plot first when needed): the simulator, the house's
    // name, the family from the shell's "Families.iff", the objects and the grids. 0, or
    // kHouseErrNotOpened with the problem reported and kept (GetLastProblem); a file that cannot be
    // read leaves the plot as it was. With `needsHouseRecords`, a file that holds neither the house's record
    // nor its simulator's (an object's file, say) is refused as "no house file", looked at before the plot
    // opens the object files, among which it would otherwise be met as open already.
    [[nodiscard]] OSErr LoadFromFile(const std::string& path, bool needsHouseRecords = false);
    // Writes the whole house to a file beside the remembered path, and its family to a copy of the
    // shell's "Families.iff" beside it; the two replace the old files only once both are written whole, so
    // a save that fails leaves both as they were. 0; kHouseErrNoPath; kHouseErrReadOnly when either file
    // or its folder may not be written; kHouseErrFamilyNotSaved when the house took its old file's place
    // and the family could not; else kHouseErrNotOpened. Every failure is reported and kept
    // (GetLastProblem, and GetSaveFailure for the player).
    [[nodiscard]] OSErr SaveToFile(int32_t version);
    // What the last save that failed tells the player, naming the file or folder at fault and what was
    // and was not saved; empty after a save that succeeded.
    const std::string& GetSaveFailure() const { return saveFailure_; }
    // Forgets the file and empties the plot.
    void Clear();
    const ResFileProblem& GetLastProblem() const { return lastProblem_; }

    // The house file being written or read while kCmdHouseSaved or kCmdHouseLoaded is broadcast (null
    // otherwise): the house view keeps its own record in it. The broadcast's argument cannot carry it.
    static iResFile* GetFileInTransit();
    // A listener that could not write its record into the file in transit says so, and the save fails.
    static void ReportTransitError(OSErr error);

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
    Family* GetFamily() const { return family_.get(); }
    const std::string& GetPath() const { return path_; }
    int16_t GetHouseNumber() const { return houseNumber_; }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return kTypeTag; }

private:
    // Every record of the house into `file`, in the house file's order; the first error, or 0.
    OSErr WriteRecords(iResFile* file, int32_t version);
    // Remembers and reports why the house file could not be loaded or saved.
    OSErr Fail(const std::string& file, const std::string& reason, OSErr result);
    // The same for a save that wrote nothing in the end, told to the player as such.
    OSErr FailSave(const std::string& file, const std::string& reason, OSErr result);
    // Says what a house that loads lacks, naming the file and why.
    static void Note(const std::string& file, const std::string& reason);

    std::unique_ptr<cRotatableWorld> world_;
    std::unique_ptr<cSimulator> simulator_;
    std::unique_ptr<ObjectModule> objectModule_;
    std::unique_ptr<Family> family_;
    std::string path_;
    std::string name_;
    int16_t houseNumber_ = 0;
    int32_t skippedObjects_ = 0;
    ResFileProblem lastProblem_;
    std::string saveFailure_;
};
