// lotmake OUTPUT.iff GAMEDATA/: the sample lot. A house of two rooms on the ground floor, one corner of
// it cut by a diagonal wall, wallpapered inside and out and floored on level 1 (the diagonal's tile on
// the room's half only), a partition with an arch in the left room; a small hill beside it and patches
// of grass. The left room holds a clock, a lamp, a potted plant, a shower, a toilet, a television and
// an armchair; the right room is a kitchen with a fridge, a dining table with a plate and a snack stacked on it, a dice
// machine, a robot butler and two beds, where the household (Ada and Bruno, each with their own habits and needs, who
// know each other) starts; a door in the wall between the rooms leads from one into the other, and the front door in
// the kitchen's east wall out to the garden, where a bench stands. The grids are saved as the game saves a house's
// layers, the objects as the game saves a house's objects; the objects are made from the definitions assembled into
// the game-data folder.
//
// lotmake house LOT.iff SHELL/: the sample neighbourhood in the scenario shell. The lot becomes house 2
// ("House02.iff", saved as the game saves a house) of the neighbourhood file "Neighborhood.iff", and its
// people the family of the shell's "Families.iff", each person carrying the family's id. House 1
// ("House01.iff") is the same lot where Edda lives alone, with a family of her own. Houses 3 and 4, where
// nobody lives, have no family: an empty lot to build on and a small furnished cottage.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "anim/person/cXPerson.h"
#include "game/panels/PersonGraphCells.h"
#include "host/ShownName.h"
#include "host/SystemText.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/Neighborhood.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/RelationshipTable.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"
#include "sim/person/MotiveModel.h"
#include "sim/save/ReconStream.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"
#include "tools/common/OutputFile.h"
#include "tools/common/SampleNeighborhood.h"
#include "tools/common/ShownPath.h"
#include "tools/lotmake/LotPieces.h"
#include "tools/lotmake/OpenLots.h"

namespace {

using lots::Create;
using lots::Put;
using lots::Wall;

constexpr int32_t kOutsidePaper = 2;
constexpr int32_t kLeftPaper = 3;
constexpr int32_t kRightPaper = 5;

void LayLot(cRotatableWorld& world) {
    // The box from corner (10, 10) to (20, 20); its corner at (20, 10) cut by a diagonal on tile
    // (19, 10); a wall along x = 15 divides it into a left and a right room.
    for (int x = 10; x < 19; ++x) {
        Wall(world, x, 10, kWallSideYMinus, x < 15 ? kLeftPaper : kRightPaper, kOutsidePaper);
    }
    Wall(world, 19, 10, kWallDiagonal32, kRightPaper, kOutsidePaper);
    for (int y = 11; y < 20; ++y) {
        Wall(world, 20, y, kWallSideXMinus, kOutsidePaper, kRightPaper);
    }
    for (int x = 10; x < 20; ++x) {
        Wall(world, x, 20, kWallSideYMinus, kOutsidePaper, x < 15 ? kLeftPaper : kRightPaper);
    }
    for (int y = 10; y < 20; ++y) {
        Wall(world, 10, y, kWallSideXMinus, kLeftPaper, kOutsidePaper);
        Wall(world, 15, y, kWallSideXMinus, kRightPaper, kLeftPaper);
    }
    // A partition from the left room's west wall between rows 16 and 17: an arch people walk through
    // (pattern 3) between two railed pieces (pattern 4). Erasing walls leaves both patterns standing.
    for (int x = 10; x < 13; ++x) {
        Wall(world, x, 17, kWallSideYMinus, kLeftPaper, kLeftPaper,
             x == 11 ? kPassableWallPattern : kRailedWallPattern);
    }
    // Floors: wood on the left, tiles on the right.
    for (int x = 10; x < 20; ++x) {
        for (int y = 10; y < 20; ++y) {
            world.Floors(1).Cell(x, y)[0] = x < 15 ? 1 : 2;
        }
    }
    // The diagonal's tile: tiles on the room's half, the outside half left to the grass.
    TileWalls corner = world.GetTileWalls(19, 10);
    corner.patterns[0] = 2;
    corner.wallpapers[0] = 0;
    world.SetTileWalls(19, 10, corner);
    world.Floors(1).Cell(19, 10)[0] = kSplitTileFloor;
    // A hill of three steps around corner (40, 40).
    for (int x = 36; x <= 44; ++x) {
        for (int y = 36; y <= 44; ++y) {
            const int d = std::max(std::abs(x - 40), std::abs(y - 40));
            world.SetCornerHeight(x, y, static_cast<uint8_t>(d >= 4 ? 0 : 3 - d + 1));
        }
    }
    // A hollow beside it: a rim four steps high around corner (50, 40), sloping down to the middle.
    for (int x = 46; x <= 54; ++x) {
        for (int y = 36; y <= 44; ++y) {
            world.SetCornerHeight(x, y, static_cast<uint8_t>(std::max(std::abs(x - 50), std::abs(y - 40))));
        }
    }
    lots::SowGrass(world, 8, 8, 22, 22);
    world.ComputeRooms();
}

// The furniture: each entry is a definition name and a tile; `on` names an earlier entry whose slot 0
// holds it (a surface's slot is found by placing on its tile).
struct Furniture {
    const char* name;
    int x;
    int y;
    int on;              // index of the container entry, or -1
    int16_t facing = 0;  // the way its front looks: 0 north (-y), 4 south
};

const Furniture kFurniture[] = {
    // On the left room's north wall, its face to the room.
    {"Clock", 14, 10, -1, 4},
    {"Lamp", 13, 17, -1},
    {"Fridge", 17, 12, -1},
    {"Dining Table", 17, 15, -1},
    {"Plate", 17, 15, -1},
    {"Snack", 17, 15, 4},
    {"Dice Machine", 18, 17, -1},
    {"Robot Butler", 17, 17, -1},
    {"Plant", 12, 18, -1},
    // Along the left room's north wall, each facing south into the room and used from the tile in front
    // of it.
    {"Shower", 11, 10, -1, 4},
    {"Toilet", 12, 10, -1, 4},
    {"Television", 13, 10, -1, 4},
};

// The dining chairs, each on its tile and turned to face the dining table (17, 15): one on its north
// side, one on its west, so the fridge's front, the way from the door and the table's other sides stay
// free.
struct Seat {
    int x;
    int y;
    int16_t facing;
};
const Seat kChairs[] = {{17, 14, 4}, {16, 15, 2}};
// The armchair in the left room, facing east, so that its sitter walks in behind it from the west wall.
const Seat kArmchair = {11, 15, 2};

// The household: two people, each of their own definition and on their own tile, with their own
// person data (how fast hunger and loneliness grow: the words the motive update reads) and their own
// motives to start the day with (energy, hygiene, hunger, fun, bladder, social, comfort).
struct Member {
    const char* name;
    int x;
    int y;
    int16_t hungerRate;
    int16_t lonelinessRate;
    float energy, hygiene, hunger, fun, bladder, social, comfort;
};
const Member kHousehold[] = {
    {"Ada", 16, 11, 0, 2, 80, 60, 20, 50, 40, 60, 30},
    {"Bruno", 18, 19, 8, 6, 40, 20, -30, 70, 10, 0, 60},
};

// What each member of the household thinks of the other, by the person's relationship variables (string
// set 258 of the people's file): 0 friendship, 1 met today. Ada is fonder of Bruno than he of her, and
// they have not met yet today.
constexpr int32_t kRelationFriendship = 0;
constexpr int32_t kRelationMetToday = 1;
constexpr RelInt kHouseholdFriendship[] = {55, 40};

// Each person's character on the personality panel's scales, 0 to 10 (the hunger and loneliness rates
// above are its appetite and comfy scales).
struct Trait {
    const char* name;
    int16_t level;
};
struct Character {
    const char* person;
    Trait traits[11];
    // What the person has learnt, on the skills panel's scales (the others stay 0).
    Trait skills[4];
};
const Character kCharacters[] = {
    {"Ada",
     {{"Calm", 7},
      {"Cheerful", 8},
      {"Curious", 6},
      {"Tidy", 4},
      {"Patient", 5},
      {"Witty", 7},
      {"Artistic", 9},
      {"Sporty", 3},
      {"Brave", 5},
      {"Thrifty", 2},
      {"Kind", 8}},
     {{"Cooking", 3}, {"Painting", 6}, {"Charm", 4}, {"Music", 2}}},
    {"Bruno",
     {{"Calm", 3},
      {"Cheerful", 5},
      {"Curious", 8},
      {"Tidy", 2},
      {"Patient", 3},
      {"Witty", 6},
      {"Artistic", 2},
      {"Sporty", 8},
      {"Brave", 7},
      {"Thrifty", 6},
      {"Kind", 4}},
     {{"Repairs", 5}, {"Fitness", 7}, {"Logic", 3}, {"Cooking", 1}}},
    {"Edda",
     {{"Calm", 9},
      {"Cheerful", 4},
      {"Curious", 5},
      {"Tidy", 9},
      {"Patient", 8},
      {"Witty", 3},
      {"Artistic", 6},
      {"Sporty", 2},
      {"Brave", 4},
      {"Thrifty", 9},
      {"Kind", 7}},
     {{"Gardening", 8}, {"Reading", 6}, {"Cooking", 5}, {"Dancing", 2}}},
};

// Gives the person the character and skills of its name: true, or false (with the reason on standard
// error) when it has none or a trait or skill is not one of the panels' scales.
bool SetCharacter(cXPerson* person, const char* name) {
    const auto character = std::find_if(std::begin(kCharacters), std::end(kCharacters),
                                        [name](const Character& c) { return std::string(c.person) == name; });
    if (character == std::end(kCharacters)) {
        std::cerr << "lotmake: no character for " << name << "\n";
        return false;
    }
    for (const Trait& trait : character->traits) {
        const auto cell =
            std::find_if(std::begin(persongraph::kPersonalityCells), std::end(persongraph::kPersonalityCells),
                         [&trait](const persongraph::LevelCell& c) { return std::string(c.name) == trait.name; });
        if (cell == std::end(persongraph::kPersonalityCells)) {
            std::cerr << "lotmake: " << name << "'s trait \"" << trait.name << "\" is none of the personality's\n";
            return false;
        }
        person->SetPersonData(cell->word, trait.level);
    }
    for (const Trait& skill : character->skills) {
        const auto cell =
            std::find_if(std::begin(persongraph::kSkillCells), std::end(persongraph::kSkillCells),
                         [&skill](const persongraph::LevelCell& c) { return std::string(c.name) == skill.name; });
        if (cell == std::end(persongraph::kSkillCells)) {
            std::cerr << "lotmake: " << name << "'s skill \"" << skill.name << "\" is none of the skills panel's\n";
            return false;
        }
        person->SetPersonData(cell->word, skill.level);
    }
    return true;
}

bool SetUpMember(cXPerson* person, const Member& m) {
    if (!SetCharacter(person, m.name))
        return false;
    person->SetPersonData(MotiveModel::kPersonWordHungerRate, m.hungerRate);
    person->SetPersonData(MotiveModel::kPersonWordComfortRate, m.lonelinessRate);
    const std::pair<int16_t, float> motives[] = {
        {MotiveModel::kEnergy, m.energy},          {MotiveModel::kFalling, m.hygiene},
        {MotiveModel::kHunger, m.hunger},          {MotiveModel::kRhythmFalling8, m.fun},
        {MotiveModel::kRhythmFalling9, m.bladder}, {MotiveModel::kComfortFalling, m.social},
        {MotiveModel::kRhythmHalved, m.comfort},
    };
    MotiveModel& model = person->Motives();
    for (const auto& [index, value] : motives) {
        model.values[index] = value;
        // As if the last update had left it there: no change to answer at the first one.
        model.snapshot[index] = value;
    }
    return true;
}

// The door stands in the wall between the two rooms (its front part in the left room, facing west so
// that its back part lies in the right room); the front door, another like it, in the kitchen's east wall,
// opens onto the lawn on the garden's side, where the bench stands. The beds, one for each of the
// household: one along the right room's east wall facing north, its head at the top, the other along its
// west wall in the south corner facing south, its head at the bottom, near the door from the living room;
// each sleeper's side toward the room.
const lots::Group kGroups[] = {{"Door", 8, 14, 14, 6},
                               {"Door", 8, 19, 16, 6},
                               {"Bench", 4, 24, 14, 0},
                               {"Bed", 4, 19, 12, 0},
                               {"Bed", 4, 15, 19, 4},
                               // Sash windows in the outer walls let the daylight into both rooms.
                               {"Sash Window", 8, 17, 10, 4},
                               {"Sash Window", 8, 12, 20, 4},
                               {"Sash Window", 8, 17, 20, 4}};

// 0, or 1 when a definition is missing. An object that does not fit is left off the lot and reported.
int Furnish(ObjectModule& module) {
    constexpr size_t kCount = sizeof(kFurniture) / sizeof(kFurniture[0]);
    cXObject* made[kCount] = {};
    for (size_t i = 0; i < kCount; ++i) {
        const Furniture& f = kFurniture[i];
        made[i] = Create(module, f.name);
        if (made[i] == nullptr) {
            return 1;
        }
        cXObject* container = f.on >= 0 ? made[f.on] : nullptr;
        made[i]->SetData(kDataFacing, f.facing);
        if (!Put(made[i], f.name, f.x, f.y, container)) {
            module.DeleteObject(made[i]->GetId());
            made[i] = nullptr;
        }
    }
    for (const Seat& c : kChairs) {
        cXObject* chair = Create(module, "Dining Chair");
        if (chair == nullptr) {
            return 1;
        }
        chair->SetData(kDataFacing, c.facing);
        if (!Put(chair, "Dining Chair", c.x, c.y, nullptr)) {
            module.DeleteObject(chair->GetId());
        }
    }
    cXObject* armchair = Create(module, "Armchair");
    if (armchair == nullptr) {
        return 1;
    }
    armchair->SetData(kDataFacing, kArmchair.facing);
    if (!Put(armchair, "Armchair", kArmchair.x, kArmchair.y, nullptr)) {
        module.DeleteObject(armchair->GetId());
    }
    std::vector<cXObject*> members;
    for (const Member& m : kHousehold) {
        auto* person = dynamic_cast<cXPerson*>(Create(module, m.name, ObjectDefinitionData::kTypePerson));
        if (person == nullptr) {
            return 1;
        }
        if (!SetUpMember(person, m)) {
            return 1;
        }
        if (!Put(person, m.name, m.x, m.y, nullptr)) {
            module.DeleteObject(person->GetId());
            continue;
        }
        members.push_back(person);
    }
    // The household know each other: each holds a relationship toward the other.
    for (size_t i = 0; i < members.size(); ++i) {
        for (size_t j = 0; j < members.size(); ++j) {
            if (i == j) {
                continue;
            }
            RelationshipTable& table = members[i]->Relationships();
            const int32_t other = members[j]->GetId();
            table.Ensure(other, kRelationMetToday + 1);
            table.SetValue(other, kRelationFriendship, kHouseholdFriendship[i]);
            table.SetValue(other, kRelationMetToday, 0);
        }
    }
    return lots::PlaceGroups(module, kGroups);
}

// The shell's files under the shell folder given on the command line (the system's path). The game's file
// functions are handed them as the game's text, so that a folder named with letters past ASCII is the
// folder given.
class ShellFolder final : public ShellPaths {
public:
    explicit ShellFolder(std::string folder) : folder_(std::move(folder)) { SetShellPaths(this); }
    ~ShellFolder() override { SetShellPaths(nullptr); }
    ShellFolder(const ShellFolder&) = delete;
    ShellFolder& operator=(const ShellFolder&) = delete;

    std::string ShellPath(int16_t folderIndex, int16_t fileIndex) const override {
        return host::GameText(SystemPath(folderIndex, fileIndex));
    }
    std::string ShellFile(const char* file) const override { return host::GameText(SystemFile(file)); }

    // The same paths as the system names them, for std::filesystem and messages.
    std::string SystemPath(int16_t folderIndex, int16_t fileIndex) const {
        const char* folder = ShellNameCString(folderIndex);
        const char* file = ShellNameCString(fileIndex);
        return folder_ + (folder != nullptr ? folder : "") + (file != nullptr ? file : "");
    }
    std::string SystemFile(const char* file) const { return folder_ + file; }

private:
    std::string folder_;
};

// The house whose people the game's roster lists as Ada and Bruno.
constexpr int16_t kSampleHouseNumber = 2;
// The house where the roster's Edda lives alone: the same lot, with her in Ada's place.
constexpr int16_t kAloneHouseNumber = 1;
const Member kAlone = {"Edda", 16, 11, 4, 4, 70, 50, 10, 40, 30, 20, 50};

// The lot as house `number` of the neighbourhood, with a family of its own named `familyName`. With
// `alone`, the lot's people leave and that person alone lives there. The paths are the system's. 0, or 1
// after reporting why.
int SaveLotHouse(Neighborhood& neighborhood, const std::string& lotPath, const std::string& families, int16_t number,
                 const char* houseName, const char* familyName, const Member* alone) {
    House house;
    house.Create();
    if (house.LoadSampleLot(host::GameText(lotPath).c_str()) != 0) {
        std::cerr << "lotmake: cannot load the lot " << tools::ShownPath(lotPath) << "\n";
        return 1;
    }
    house.SetName(houseName);
    ObjectModule* module = house.GetObjectModule();
    if (alone != nullptr) {
        const std::vector<cXObject*> leaving = module->GetPeople();
        for (cXObject* person : leaving) {
            module->DeleteObject(person->GetId());
        }
        auto* person = dynamic_cast<cXPerson*>(Create(*module, alone->name, ObjectDefinitionData::kTypePerson));
        if (person == nullptr) {
            return 1;
        }
        if (!SetUpMember(person, *alone)) {
            return 1;
        }
        if (!Put(person, alone->name, alone->x, alone->y, nullptr)) {
            return 1;
        }
    }
    IFFResFile familiesFile;
    if (familiesFile.Open(host::GameText(families).c_str(), 1) != 0) {
        std::cerr << "lotmake: cannot create " << tools::ShownPath(families) << "\n";
        return 1;
    }
    Family* family = house.GetFamily();
    const auto id = static_cast<int16_t>(family->AssignNewId(&familiesFile));
    (void)familiesFile.Close();  // only read; the house's save writes the family
    family->SetName(familyName);
    house.GetSimulator()->SetGlobal(kGlobalFamilyId, id);
    for (cXObject* person : module->GetPeople()) {
        person->SetData(kDataFamily, id);
    }
    const OSErr error = house.Save(&neighborhood, number, ReconStream::kSaveVersion);
    if (error != 0) {
        std::cerr << "lotmake: cannot save house " << number << " (error " << error << ")";
        if (!house.GetLastProblem().reason.empty()) {
            // The problem is in the game's text, the name as the game spells it: both as the terminal shows them.
            const ResFileProblem& problem = house.GetLastProblem();
            std::cerr << ": " << host::SystemText(host::ShownName(problem.file) + ": " + problem.reason);
        }
        std::cerr << "\n";
        return 1;
    }
    return 0;
}

// A house of the neighbourhood where nobody lives: an empty lot or the cottage, without a family. 0, or 1
// after reporting why.
int SaveOpenHouse(Neighborhood& neighborhood, const sample::SampleHouse& open) {
    House house;
    house.Create();
    house.SetName(open.name);
    cRotatableWorld& world = *house.GetWorld();
    ObjectModule& module = *house.GetObjectModule();
    const bool cottage = open.kind == sample::LotKind::kCottage;
    if (cottage)
        lots::LayCottage(world);
    else
        lots::LayEmptyLot(world);
    world.ComputeRooms();
    if (RoomManager* rooms = house.GetRoomManager()) {
        rooms->SetObjectModule(&module);
        rooms->MarkAllDirty();
        rooms->ComputeRooms();
    }
    if ((cottage ? lots::FurnishCottage(module) : lots::FurnishEmptyLot(module)) != 0)
        return 1;
    house.GetSimulator()->SetGlobal(kGlobalFamilyId, 0);
    const OSErr error = house.Save(&neighborhood, open.number, ReconStream::kSaveVersion);
    if (error != 0) {
        std::cerr << "lotmake: cannot save house " << open.number << " (error " << error << ")\n";
        return 1;
    }
    return 0;
}

// The sample neighbourhood: house 2 holding the lot and its family, house 1 the lot with Edda alone, and
// the houses where nobody lives.
int MakeNeighborhood(const std::string& lotPath, const std::string& shell) {
    const ShellFolder paths(shell);
    const std::string families = paths.SystemFile("Families.iff");
    const std::string neighborhoodPath = paths.SystemPath(kShellNeighborhood, -1) + "Neighborhood.iff";
    // Made anew, so the families' ids are the first.
    for (const std::string& stale : {families, neighborhoodPath}) {
        std::error_code ignored;
        std::filesystem::remove(stale, ignored);
    }
    cXPerson::InstallMaker();
    Neighborhood neighborhood;
    OSErr error = neighborhood.Open(host::GameText(neighborhoodPath).c_str());
    if (error != 0) {
        std::cerr << "lotmake: cannot open " << tools::ShownPath(neighborhoodPath) << " (error " << error << ")\n";
        return 1;
    }
    if (SaveLotHouse(neighborhood, lotPath, families, kSampleHouseNumber, "Sample House", "Sample", nullptr) != 0 ||
        SaveLotHouse(neighborhood, lotPath, families, kAloneHouseNumber, "Edda's House", "Edda", &kAlone) != 0) {
        return 1;
    }
    for (const sample::SampleHouse& open : sample::kHouses) {
        if (open.kind != sample::LotKind::kHome && SaveOpenHouse(neighborhood, open) != 0)
            return 1;
    }
    error = neighborhood.Save(ReconStream::kSaveVersion);
    if (error != 0) {
        std::cerr << "lotmake: cannot save the neighbourhood into " << tools::ShownPath(shell) << " (error " << error
                  << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "house") {
        return MakeNeighborhood(argv[2], argv[3]);
    }
    if (argc != 3) {
        std::cerr << "usage: lotmake OUTPUT.iff GAMEDATA/   saves the sample lot's grids and objects\n"
                     "       lotmake house LOT.iff SHELL/  makes the houses of the shell's neighbourhood\n";
        return 2;
    }
    const std::filesystem::path path(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    tools::OutputFile output(path);
    if (!output.Ready()) {
        std::cerr << "lotmake: " << output.Error() << "\n";
        return 1;
    }
    cRotatableWorld world(64);
    LayLot(world);

    // The system's path; the game's file functions take it as the game's text.
    const std::string gameData = argv[2];
    if (ScanObjectFolders(host::GameText(gameData + "Objects/").c_str(), host::GameText(gameData).c_str(), true) <= 0) {
        std::cerr << "lotmake: no object definitions in " << tools::ShownPath(gameData + "Objects/") << "\n";
        return 1;
    }
    cXPerson::InstallMaker();
    ObjectModule module;
    module.SetWorld(&world);
    // The date a new house starts on, so that the objects' creation dates agree with the clock.
    module.SetDate(1997, 6, 15);
    if (Furnish(module) != 0) {
        UnloadObjectDefinitions();
        return 1;
    }

    IFFResFile file;
    if (file.Open(output.TemporaryGamePath().c_str(), 1) != 0) {
        std::cerr << "lotmake: cannot create " << tools::ShownPath(path) << "\n";
        UnloadObjectDefinitions();
        return 1;
    }
    OSErr saved = world.SaveLayers(&file, kWorldSaveVersion);
    if (saved == 0) {
        saved = module.Save(&file);
    }
    const OSErr closed = file.Close();
    module.Clear();
    UnloadObjectDefinitions();
    if (saved != 0 || closed != 0) {
        std::cerr << "lotmake: cannot save the lot into " << tools::ShownPath(path) << " (error "
                  << (saved != 0 ? saved : closed) << ")\n";
        return 1;
    }
    if (!output.Commit()) {
        std::cerr << "lotmake: " << output.Error() << "\n";
        return 1;
    }
    return 0;
}
