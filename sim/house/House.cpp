#include "sim/house/House.h"

#include "host/RunReport.h"
#include "resfile/IFFResFile.h"
#include "resfile/PString.h"
#include "sim/house/ResFileProblem.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// The plot then stands empty: the player or the lot's author must hear which file and why.
void ReportLotProblem(const ResFileProblem& problem) {
    host::ReportProblem("lot \"" + problem.file + "\" could not be loaded: " + problem.reason);
}

}  // namespace

cRotatableWorld* gCurrentWorld = nullptr;
ObjectModule* gCurrentObjectModule = nullptr;
cSimulator* gCurrentSimulator = nullptr;

House::House() = default;

House::~House() {
    Destroy();
}

void House::Create() {
    Destroy();
    world_ = std::make_unique<cRotatableWorld>(kWorldSize);
    simulator_ = std::make_unique<cSimulator>();
    objectModule_ = std::make_unique<ObjectModule>();
    objectModule_->SetWorld(world_.get());
    objectModule_->SetSimulator(simulator_.get());
    simulator_->Reset(objectModule_.get());
    // The plot's objects: the definitions of the shell's object folders, the error texts of their
    // trees, and the global simulation objects.
    const ShellPaths& shell = GetShellPaths();
    const std::string globalFolder = shell.ShellPath(-1, kShellGlobalFolder);
    const std::string errorFile = shell.ShellPath(-1, kShellObjectErrors);
    const std::string objectFolder = shell.ShellPath(-1, kShellObjectFolder);
    // A folder that cannot be read leaves the plot without its objects; the module logs which and why.
    (void)objectModule_->LoadAll(errorFile.c_str(), objectFolder.c_str(), globalFolder.c_str());
    if (RoomManager* rooms = world_->GetRoomManager()) {
        rooms->SetObjectModule(objectModule_.get());
    }
    skippedObjects_ = 0;
}

void House::Destroy() {
    if (objectModule_) {
        // Deleted one by one first, so that everything that follows an object hears that it went.
        objectModule_->Clear();
        objectModule_->Unload();
    }
    if (world_ && world_->GetRoomManager()) {
        world_->GetRoomManager()->SetObjectModule(nullptr);
    }
    // The other subsystems must not go on reading a plot that is gone.
    if (gCurrentWorld == world_.get()) {
        gCurrentWorld = nullptr;
    }
    if (gCurrentObjectModule == objectModule_.get()) {
        gCurrentObjectModule = nullptr;
    }
    if (gCurrentSimulator == simulator_.get()) {
        gCurrentSimulator = nullptr;
    }
    objectModule_.reset();
    simulator_.reset();
    world_.reset();
}

OSErr House::Load(Neighborhood*, int16_t) {
    return kHouseErrNotBuilt;
}

OSErr House::Save(Neighborhood*, int16_t, int32_t) {
    return kHouseErrNotBuilt;
}

OSErr House::LoadSampleLot(const char* path) {
    if (!IsCreated()) {
        Create();
    }
    IFFResFile file;
    OSErr error = file.Open(path, 0);
    if (error != 0) {
        ReportLotProblem(FileProblem(path, error));
        return error;
    }
    error = world_->LoadLayers(&file, kWorldSaveVersion);
    if (error != 0) {
        ReportLotProblem(ResFileProblem{path, ResErrorText(error)});
    }
    if (error == 0) {
        objectModule_->Clear();
        skippedObjects_ = objectModule_->Restore(&file);
    }
    (void)file.Close();  // the lot is read; closing changes nothing that was loaded
    if (error == 0) {
        world_->ComputeRooms();
        if (RoomManager* rooms = world_->GetRoomManager()) {
            rooms->SetObjectModule(objectModule_.get());
            rooms->MarkAllDirty();
            rooms->ComputeRooms();
        }
    }
    return error;
}

RoomManager* House::GetRoomManager() const {
    return world_ ? world_->GetRoomManager() : nullptr;
}
