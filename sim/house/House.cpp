#include "sim/house/House.h"

#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "host/NewFiles.h"
#include "host/RunReport.h"
#include "host/ShownName.h"
#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/BuildTools.h"
#include "sim/house/Family.h"
#include "sim/house/Neighborhood.h"
#include "sim/house/ResFileProblem.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// The plot then stands empty: the player or the lot's author must hear which file and why.
void ReportLotProblem(const ResFileProblem& problem) {
    host::ReportProblem("lot \"" + problem.file + "\" could not be loaded: " + problem.reason);
}

// The households' records, shared by every house of the shell.
constexpr const char* kFamiliesFileName = "Families.iff";
// Written whole beside the house file before it replaces it.
constexpr const char* kNewFileSuffix = ".new";

iResFile* gFileInTransit = nullptr;
OSErr gTransitError = 0;

// Publishes the house file for the length of one broadcast.
class FileInTransit {
public:
    explicit FileInTransit(iResFile* file) {
        gFileInTransit = file;
        gTransitError = 0;
    }
    ~FileInTransit() { gFileInTransit = nullptr; }
    FileInTransit(const FileInTransit&) = delete;
    FileInTransit& operator=(const FileInTransit&) = delete;
};

std::string FamiliesPath() {
    return GetShellPaths().ShellFile(kFamiliesFileName);
}

// A path as the player can find it: one relative to the folder the game runs in is told from there.
std::string FullPath(const std::string& path) {
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
    char folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    if (absolute || length == 0 || length >= MAX_PATH)
        return path;
    std::string relative = path;
    while (relative.size() > 1 && relative[0] == '.' && (relative[1] == '/' || relative[1] == '\\'))
        relative.erase(0, 2);
    if (relative == ".")
        return folder;
    return std::string(folder) + "/" + relative;
}

// The folder a file of the game's path is in, "." for a bare name.
std::string FolderOf(const std::string& file) {
    const size_t separator = file.find_last_of("/\\");
    if (separator == std::string::npos)
        return ".";
    return separator == 0 ? file.substr(0, 1) : file.substr(0, separator);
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
    family_ = std::make_unique<Family>(objectModule_.get());
    skippedObjects_ = 0;
}

void House::Destroy() {
    // The editor's windows on the current plot (inspectors holding its objects and module) close before
    // the plot goes, rather than be left showing objects that no longer exist.
    if (objectModule_ && gCurrentObjectModule == objectModule_.get())
        Commander::Broadcast(kCmdCloseEditorWindows, 0);
    family_.reset();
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

OSErr House::Load(const Neighborhood* neighborhood, int16_t houseNumber) {
    houseNumber_ = houseNumber;
    const std::string path = neighborhood != nullptr ? neighborhood->GetHouseFileName(houseNumber) : std::string();
    const OSErr result = LoadFromFile(path);
    simulator_->SetGlobal(kGlobalHouseNumber, houseNumber);
    return result;
}

OSErr House::Save(const Neighborhood* neighborhood, int16_t houseNumber, int32_t version) {
    houseNumber_ = houseNumber;
    path_ = neighborhood != nullptr ? neighborhood->GetHouseFileName(houseNumber) : std::string();
    return SaveToFile(version);
}

OSErr House::Fail(const std::string& file, const std::string& reason, OSErr result) {
    lastProblem_ = ResFileProblem{file, reason};
    host::ReportProblem("house \"" + file + "\": " + reason);
    return result;
}

OSErr House::FailSave(const std::string& file, const std::string& reason, OSErr result) {
    lastProblem_ = ResFileProblem{file, reason};
    saveFailure_ =
        "The house is not saved, nor its family: \"" + host::ShownName(FullPath(file)) + "\": " + reason + ".";
    host::ReportProblem(saveFailure_);
    return result;
}

void House::Note(const std::string& file, const std::string& reason) {
    ReportLoadProblem("house \"" + file + "\": " + reason);
}

OSErr House::LoadFromFile(const std::string& path, bool needsHouseRecords) {
    lastProblem_ = ResFileProblem{};
    IFFResFile file;
    // Opened for reading only: loading never changes the file.
    uint8_t pascalPath[256];
    const bool nameFits = path.size() <= 255;
    if (nameFits) {
        CopyCStrToPStr255(path.c_str(), pascalPath);
    }
    OSErr openError = 0;
    if (needsHouseRecords && nameFits) {
        openError = file.OpenReadOnly(pascalPath);
        if (openError == 0 && file.CountResources(kTypeTag) == 0 && file.CountResources(cSimulator::kTypeTag) == 0) {
            (void)file.Close();  // only read
            return Fail(path, "no house file", kHouseErrNotOpened);
        }
    }
    if (!IsCreated()) {
        Create();
    }
    if (!nameFits) {
        return Fail(path, "the path is too long", kHouseErrNotOpened);
    }
    if (!needsHouseRecords) {
        openError = file.OpenReadOnly(pascalPath);
    }
    if (openError != 0) {
        return Fail(path, FileProblem(path, openError).reason, kHouseErrNotOpened);
    }
    // The records that would change the house are checked before anything is taken from the file.
    House named;
    uint32_t version = 0;
    try {
        const OSErr nameError = LoadReconFromResFile(named, &file, kRecordId, nullptr);
        if (nameError != 0 && nameError != kResErrNotFound) {
            (void)file.Close();  // the read error is the one that counts
            return Fail(path, "the house record cannot be read: " + ResErrorText(nameError), kHouseErrNotOpened);
        }
        OSErr simError = LoadReconFromResFile(*simulator_, &file, 1, &version);
        if (simError == kResErrNotFound) {
            // Old houses keep the simulator under id 0.
            version = 0;
            simError = LoadReconFromResFile(*simulator_, &file, 0, nullptr);
        }
        if (simError != 0 && simError != kResErrNotFound) {
            (void)file.Close();
            return Fail(path, "the simulator record cannot be read: " + ResErrorText(simError), kHouseErrNotOpened);
        }
        // A house without its records still loads (its lot and objects are what the player built), but
        // what they would have given is lost: the player hears it.
        if (nameError == kResErrNotFound)
            Note(path, "it holds no house record; the house has no name");
        if (simError == kResErrNotFound)
            Note(path, "it holds no simulator record; its time, funds and family start afresh");
    } catch (const ReconError& error) {
        (void)file.Close();
        return Fail(path, std::string("a record is damaged: ") + error.what(), kHouseErrNotOpened);
    }
    path_ = path;
    name_ = named.name_;

    const std::string familiesPath = FamiliesPath();
    IFFResFile families;
    const int16_t familyId = simulator_->GetGlobal(kGlobalFamilyId);
    if (!familiesPath.empty() && GetFileAttributesA(familiesPath.c_str()) != INVALID_FILE_ATTRIBUTES &&
        families.Open(familiesPath.c_str(), 0) == 0) {
        if (!family_->Load(&families, familyId) && familyId > 0)
            Note(familiesPath, "the record of family " + std::to_string(familyId) + " of house \"" + path +
                                   "\" is missing or damaged; the family has no name");
        (void)families.Close();  // only read
    } else if (familyId > 0 && !familiesPath.empty()) {
        Note(familiesPath, "the families file cannot be opened; family " + std::to_string(familyId) + " of house \"" +
                               path + "\" has no name");
    }

    // The person selected when the house was saved, kept by the simulator's record, is selected again:
    // taken before the objects being replaced announce a selection of their own as they go.
    const int16_t selectedId = simulator_->GetGlobal(kGlobalSelectedPerson);
    // What a tool holds belongs to the plot being left.
    ClearCurrentBuildTool();
    skippedObjects_ = objectModule_->Restore(&file);
    if (cXObject* selected = selectedId > 0 ? objectModule_->GetObject(selectedId) : nullptr;
        selected != nullptr && family_->IsMember(selected))
        family_->SelectMember(selected);
    const OSErr layers = world_->LoadLayers(&file, static_cast<int32_t>(version));
    {
        FileInTransit transit(&file);
        Commander::Broadcast(kCmdHouseLoaded, 0);
    }
    (void)file.Close();  // opened for reading: closing writes nothing

    Commander::Broadcast(kCmdFamilyChanged, 0);
    Commander::Broadcast(kCmdFundsChanged, simulator_->GetFunds());
    world_->ComputeRooms();
    if (RoomManager* rooms = world_->GetRoomManager()) {
        rooms->SetObjectModule(objectModule_.get());
        rooms->MarkAllDirty();
        rooms->ComputeRooms();
    }
    Commander::Broadcast(kCmdPartOfDayChanged, 0);
    Commander::Broadcast(kCmdRestoreView, 0);
    if (layers != 0) {
        // The objects stand on what grids there were; the player hears that the lot is not whole.
        return Fail(path, "the grids cannot be read: " + ResErrorText(layers), kHouseErrNotOpened);
    }
    // The grids hold no check of their own: a flipped byte of the ground's heights would only show as a
    // spike or a hole in the lot. The heights are shown as stored, and the player hears of the damage.
    if (const std::string corners = world_->DescribeCornerDisagreement(); !corners.empty())
        Note(path, "its altitude grid ('Arry' 0) is damaged: " + corners + "; the ground is shown as stored");
    return 0;
}

OSErr House::WriteRecords(iResFile* file, int32_t version) {
    const auto v = static_cast<uint32_t>(version);
    OSErr error = SaveReconToResFile(*simulator_, v, file, 1);
    if (error == 0) {
        error = SaveReconToResFile(*this, v, file, kRecordId);
    }
    if (error == 0) {
        error = world_->SaveLayers(file, version);
    }
    if (error == 0) {
        error = objectModule_->Save(file);
    }
    if (error == 0) {
        FileInTransit transit(file);
        Commander::Broadcast(kCmdHouseSaved, 0);
        error = gTransitError;
    }
    return error;
}

OSErr House::SaveToFile(int32_t version) {
    lastProblem_ = ResFileProblem{};
    saveFailure_.clear();
    if (path_.empty()) {
        saveFailure_ = "The house is not saved: it has no file to be saved to.";
        return kHouseErrNoPath;
    }
    if (!IsCreated()) {
        return FailSave(path_, "there is no plot to save", kHouseErrNotOpened);
    }
    const std::string familiesPath = FamiliesPath();
    if (familiesPath.empty()) {
        return FailSave(kFamiliesFileName, "the shell's folder has no room for its name", kHouseErrNotOpened);
    }
    // The house and its family are saved as one: whatever would refuse either is found before anything
    // is written.
    for (const std::string& file : {path_, familiesPath}) {
        if (const std::string inTheWay = host::InTheWayReason(file.c_str()); !inTheWay.empty()) {
            return FailSave(file, "the path " + inTheWay + ", not a file", kHouseErrNotOpened);
        }
        const DWORD attributes = GetFileAttributesA(file.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return FailSave(file, "the file is read-only", kHouseErrReadOnly);
        }
        if (const std::string folder = FolderOf(file); !host::FolderTakesNewFiles(folder.c_str())) {
            return FailSave(folder, "the folder is read-only", kHouseErrReadOnly);
        }
    }
    // A save that stops part way must not cost the house: everything goes into new files first. A file
    // left under those names by a save that stopped is removed; anything else there is the player's.
    const std::string newPath = path_ + kNewFileSuffix;
    const std::string newFamilies = familiesPath + kNewFileSuffix;
    for (const std::string& file : {newPath, newFamilies}) {
        if (const std::string inTheWay = host::InTheWayReason(file.c_str()); !inTheWay.empty()) {
            return FailSave(file,
                            "the path " + inTheWay +
                                " where the save writes its new file first; move it away or delete it, and save again",
                            kHouseErrNotOpened);
        }
        if (GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
            (void)DeleteFileA(file.c_str());
        }
    }
    objectModule_->ResetPeopleActions(nullptr);
    // Nothing a tool holds is saved: its cursor, an object in the hand (sold), a purchase not placed. Put
    // away before any record is written rather than between the records, so that the funds saved are
    // those after a sale.
    ClearCurrentBuildTool();

    const auto dropNewFiles = [&] {
        (void)DeleteFileA(newPath.c_str());
        (void)DeleteFileA(newFamilies.c_str());
    };
    IFFResFile file;
    OSErr error = file.Open(newPath.c_str(), 1);
    if (error != 0) {
        return FailSave(newPath, "cannot be written: " + ResErrorText(error), kHouseErrNotOpened);
    }
    try {
        error = WriteRecords(&file, version);
    } catch (const ReconError& damaged) {
        (void)file.Close();
        dropNewFiles();
        return FailSave(path_, std::string("a record cannot be made: ") + damaged.what(), kHouseErrNotOpened);
    }
    const OSErr closed = file.Close();
    if (error == 0) {
        error = closed;
    }
    if (error != 0) {
        dropNewFiles();
        return FailSave(path_, "cannot be saved: " + ResErrorText(error), kHouseErrNotOpened);
    }

    // The family goes into a copy of the families file, which keeps every other household's record.
    if (GetFileAttributesA(familiesPath.c_str()) != INVALID_FILE_ATTRIBUTES &&
        CopyFileA(familiesPath.c_str(), newFamilies.c_str(), FALSE) == 0) {
        dropNewFiles();
        return FailSave(familiesPath, "cannot be copied to \"" + host::ShownName(FullPath(newFamilies)) + "\"",
                        kHouseErrNotOpened);
    }
    IFFResFile families;
    error = families.Open(newFamilies.c_str(), 1);
    if (error == 0) {
        error = family_->Save(&families, static_cast<uint32_t>(version));
        const OSErr familiesClosed = families.Close();
        if (error == 0) {
            error = familiesClosed;
        }
    }
    if (error != 0) {
        dropNewFiles();
        return FailSave(familiesPath, "the family cannot be saved: " + ResErrorText(error), kHouseErrNotOpened);
    }

    if (MoveFileExA(newPath.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
        dropNewFiles();
        return FailSave(path_, "the saved house cannot take the old file's place", kHouseErrNotOpened);
    }
    if (MoveFileExA(newFamilies.c_str(), familiesPath.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
        // Both were checked before; a families file changed since is the one thing left that refuses.
        (void)DeleteFileA(newFamilies.c_str());
        lastProblem_ = ResFileProblem{familiesPath, "the saved family cannot take the old file's place"};
        saveFailure_ = "The house is saved, but its family is not: \"" + host::ShownName(FullPath(familiesPath)) +
                       "\": " + lastProblem_.reason + "; the family stays as it was last saved.";
        host::ReportProblem(saveFailure_);
        return kHouseErrFamilyNotSaved;
    }
    return 0;
}

void House::Clear() {
    path_.clear();
    ClearCurrentBuildTool();
    if (objectModule_) {
        objectModule_->Clear();
    }
    if (world_) {
        world_->FlattenTerrain();
    }
}

iResFile* House::GetFileInTransit() {
    return gFileInTransit;
}

void House::ReportTransitError(OSErr error) {
    if (gTransitError == 0) {
        gTransitError = error;
    }
}

void House::Reconstitute(ReconStream& stream, uint32_t version) {
    if (version >= kFirstVersionWithName) {
        stream.TransferString(name_);
    } else if (stream.IsReading()) {
        name_.clear();
    }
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
