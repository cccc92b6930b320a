// The sample plot lives through a simulated day: the sample lot is built from the data folder, the
// simulator runs 43200 ticks (two clock units each, 1:00 on the 15th to 1:00 on the 16th), and what the
// objects did is read back from the broadcasts and from their data words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/ContentFolder.h"
#include "content/tests/SampleDefinitionCount.h"
#include "content/tests/SampleLot.h"
#include "framework/sound/cJXSndSys.h"
#include "framework/sound/cJXWave.h"
#include "game/shell/SoundEffectPool.h"
#include "host/Headless.h"
#include "host/HeadlessSound.h"
#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// The sounds the mixer started, told apart by the size of their samples, or, for the streamed stereo
// sound, whose buffer holds only a part of it, by its format.
class HeardSounds {
public:
    explicit HeardSounds(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            cJXWave wave;
            EXPECT_TRUE(wave.Open((kSounds + name).c_str())) << name;
            if (wave.GetFormat().nChannels == 2)
                stereo = name;
            else
                nameOfSize[wave.GetDataLeft()] = name;
        }
    }
    // Counts the starts since the last look.
    void Listen() {
        for (const host::sound::VoiceState& voice : host::sound::Voices()) {
            uint64_t& seen = plays[voice.serial];
            const auto name = nameOfSize.find(voice.bytes);
            const int32_t starts = static_cast<int32_t>(voice.plays - seen);
            if (voice.format.nChannels == 2)
                started[stereo] += starts;
            else if (name != nameOfSize.end())
                started[name->second] += starts;
            seen = voice.plays;
        }
    }
    int32_t Count(const std::string& name) const {
        const auto it = started.find(name);
        return it != started.end() ? it->second : 0;
    }

    static inline const std::string kSounds = std::string(TOVIS_CONTENT_DIR) + "Sounds/";

private:
    std::map<uint32_t, std::string> nameOfSize;
    std::string stereo;
    std::map<uint64_t, uint64_t> plays;
    std::map<std::string, int32_t> started;
};

constexpr int32_t kTicksPerDay = 43200;

// Twelve objects of one tile each, two dining chairs of one definition and an armchair, a door, the front
// door, a bench, two beds and three windows of two parts each (each a lead definition and two part definitions), two
// people each of their own definition (beside the plain person's), the controller and the two cursors. Beside them, the
// six other playable persons and the floor spot are defined but not on the lot.
constexpr int32_t kFurniture = 12 + 2 + 1;
constexpr int32_t kGroupParts = 10 + 3 * 2;
constexpr int32_t kPeople = 2;
constexpr int32_t kGlobalObjects = 1;
constexpr int16_t kDefinitions = kSampleDefinitionCount;

// Every broadcast of the day, and the texts the objects showed.
class DayListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t /*argument*/) override {
        ++counts[code];
        if (code == kCmdShowString) {
            texts.emplace_back(cXObject::GetShownString());
        }
        return 0;
    }
    int32_t Count(int16_t code) const {
        const auto found = counts.find(code);
        return found == counts.end() ? 0 : found->second;
    }
    int32_t Shown(const std::string& text) const {
        return static_cast<int32_t>(std::count(texts.begin(), texts.end(), text));
    }

    std::map<int16_t, int32_t> counts;
    std::vector<std::string> texts;
};

// The plot whose objects the interaction checks look up. The game world object will answer this for the
// game; the test stands in for it.
std::string NameOf(const cXObject* object) {
    uint8_t name[256];
    object->GetName(name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

class SampleDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulator takes its own seed from the generator when the plot is made: the same dice every run.
        SetRandomSeed(kSampleSeed);
        cXPerson::InstallMaker();
        ASSERT_EQ(house.LoadSampleLot(kSampleLotPath.c_str()), 0);
        ASSERT_EQ(ObjectDefinitionRegistry::GetCount(), kDefinitions);
        ASSERT_EQ(house.GetSkippedObjectCount(), 0);
        module = house.GetObjectModule();
        simulator = house.GetSimulator();
    }
    void TearDown() override { house.Destroy(); }

    // The first object of the named definition, or null.
    cXObject* Find(const char* name) const {
        ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(4, name);
        for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
            if (definition != nullptr && object->GetDefinition() == definition) {
                return object;
            }
        }
        return nullptr;
    }
    int32_t CountOf(const char* name) const {
        ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(4, name);
        int32_t count = 0;
        for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
            count += definition != nullptr && object->GetDefinition() == definition ? 1 : 0;
        }
        return count;
    }
    // Every object whose trees stopped on an error, with the error's text.
    std::string Errors() const {
        std::string errors;
        for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
            if (object->GetErrorCode() != 0) {
                uint8_t text[256];
                object->GetErrorText(object->GetErrorCode(), text);
                int16_t tree = 0;
                int16_t node = 0;
                object->GetTopFrameNode(&tree, &node);
                errors += NameOf(object) + " #" + std::to_string(object->GetId()) + ": error " +
                          std::to_string(object->GetErrorCode()) + " (" +
                          std::string(reinterpret_cast<const char*>(text + 1), text[0]) + ") in tree " +
                          std::to_string(tree) + " node " + std::to_string(node) + "\n";
            }
        }
        return errors;
    }

    House house;
    ObjectModule* module = nullptr;
    cSimulator* simulator = nullptr;
    // The data folder is the scenario shell's folder: the house takes its objects from there, as in the
    // game.
    ContentFolder contentFolder;
};

TEST_F(SampleDayTest, TheLotIsFurnishedOnTilesAndInSlots) {
    const char* const kNames[] = {"Clock", "Lamp",  "Fridge",       "Dining Table",
                                  "Plate", "Snack", "Dice Machine", "Robot Butler"};
    for (const char* name : kNames) {
        EXPECT_EQ(CountOf(name), 1) << name;
        cXObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->IsPlaced()) << name;
        EXPECT_EQ(object->GetErrorCode(), 0) << name;
    }
    EXPECT_EQ(module->GetObjectCount(), kFurniture + kGroupParts + kPeople + kGlobalObjects);
    // The snack stands on the plate, the plate on the table, the table on its tile.
    cXObject* table = Find("Dining Table");
    cXObject* plate = Find("Plate");
    cXObject* snack = Find("Snack");
    EXPECT_TRUE(table->IsSurface());
    EXPECT_EQ(table->GetContainer(), nullptr);
    EXPECT_EQ(house.GetWorld()->Objects(1).Get<int16_t>(17, 15), table->GetId());
    EXPECT_EQ(plate->GetContainer(), table);
    EXPECT_EQ(table->GetSlotObject(0), plate);
    EXPECT_EQ(snack->GetContainer(), plate);
    EXPECT_EQ(plate->GetSlotObject(0), snack);
    EXPECT_EQ(snack->GetPosition().h, table->GetPosition().h);
    EXPECT_EQ(snack->GetPosition().v, table->GetPosition().v);
    EXPECT_EQ(snack->GetData(2), 120);  // fresh from its initialization tree
    EXPECT_EQ(house.GetWorld()->Objects(1).Get<int16_t>(17, 12), Find("Fridge")->GetId());
    // The chairs stand on the table's north and west sides, facing it: seats that face the table.
    EXPECT_EQ(CountOf("Dining Chair"), 2);
    const struct {
        int x;
        int y;
        int16_t facing;
    } chairs[] = {{17, 14, 4}, {16, 15, 2}};
    for (const auto& c : chairs) {
        cXObject* chair = module->GetObject(house.GetWorld()->Objects(1).Get<int16_t>(c.x, c.y));
        ASSERT_NE(chair, nullptr) << c.x << "," << c.y;
        EXPECT_TRUE(chair->IsSeat());
        EXPECT_EQ(NameOf(chair), "Dining Chair");
        EXPECT_EQ(chair->GetData(kDataFacing), c.facing);
    }
    EXPECT_NE(table->GetData(kDataFlags) & kSeatFacesFlag, 0);
    // The plot's error file gives the trees' error texts.
    ASSERT_NE(module->GetErrorFile(), nullptr);
    uint8_t text[256];
    snack->GetErrorText(4, text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "Random number limit is zero.");
}

// The parts of a group whose lead definition has the name and type, lead first.
std::vector<cXMTObject*> PartsOf(ObjectModule* module, const char* name, int16_t type) {
    ObjectDefinition* lead = ObjectDefinitionRegistry::FindByTypeAndName(type, name);
    std::vector<cXMTObject*> parts;
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        auto* part = dynamic_cast<cXMTObject*>(object);
        if (part != nullptr && part->GetLeadPart() == nullptr &&
            ObjectDefinitionRegistry::FindMultiTileLead(part->GetDefinition()) == lead) {
            for (cXMTObject* each = part; each != nullptr; each = each->GetNextPart()) {
                parts.push_back(each);
            }
        }
    }
    return parts;
}

TEST_F(SampleDayTest, TheDoorsJoinTheRoomsAndTheGardenAndTheBenchAndTheBedStandWhole) {
    cRotatableWorld& world = *house.GetWorld();
    // The door between the rooms (across x = 15), then the front door (across x = 20), each part by part
    // from west to east.
    std::vector<cXMTObject*> doors = PartsOf(module, "Door", 8);
    ASSERT_EQ(doors.size(), 4u);
    std::sort(doors.begin(), doors.end(),
              [](const cXMTObject* a, const cXMTObject* b) { return a->GetPosition().h < b->GetPosition().h; });
    const std::vector<cXMTObject*> door(doors.begin(), doors.begin() + 2);
    EXPECT_NE(dynamic_cast<cXDoor*>(door[0]), nullptr);
    EXPECT_EQ(world.Objects(1).Get<int16_t>(14, 14), door[0]->GetId());
    EXPECT_EQ(world.Objects(1).Get<int16_t>(15, 14), door[1]->GetId());
    EXPECT_NE(door[0]->GetData(kDataRoom), door[1]->GetData(kDataRoom));
    // The wall between the rooms is cut where the door stands, and only there, to the pattern that people
    // walk through.
    EXPECT_EQ(world.GetTileWalls(15, 14).GetPattern(kWallSideXMinus), 3);
    EXPECT_EQ(world.GetTileWalls(15, 13).GetPattern(kWallSideXMinus), 1);
    // From the clock in the left room to the fridge in the right one: through the door.
    cXObject* clock = Find("Clock");
    cXObject* fridge = Find("Fridge");
    const float through = clock->TravelDistance(fridge);
    EXPECT_LT(through, cXObject::kNoRouteDistance);
    EXPECT_FLOAT_EQ(through, clock->DistanceTo(door[0]) + 1.0f);
    // The plant stands across the door from the fridge and the bed, where the household starts.
    EXPECT_EQ(Find("Plant")->GetData(kDataRoom), clock->GetData(kDataRoom));
    EXPECT_NE(Find("Plant")->GetData(kDataRoom), fridge->GetData(kDataRoom));

    const std::vector<cXMTObject*> bench = PartsOf(module, "Bench", 4);
    ASSERT_EQ(bench.size(), 2u);
    EXPECT_EQ(bench[0]->GetPosition().h >> 4, 24);
    EXPECT_EQ(bench[1]->GetPosition().v >> 4, 15);
    // The front door stands in the kitchen's east wall, its back part on the lawn: the bench outside is
    // reached from the fridge through it, and from the clock through both doors.
    const std::vector<cXMTObject*> front(doors.begin() + 2, doors.end());
    EXPECT_NE(dynamic_cast<cXDoor*>(front[0]), nullptr);
    EXPECT_EQ(world.Objects(1).Get<int16_t>(19, 16), front[0]->GetId());
    EXPECT_EQ(world.Objects(1).Get<int16_t>(20, 16), front[1]->GetId());
    EXPECT_EQ(front[0]->GetData(kDataRoom), fridge->GetData(kDataRoom));
    EXPECT_EQ(world.GetTileWalls(20, 16).GetPattern(kWallSideXMinus), 3);
    EXPECT_EQ(world.GetTileWalls(20, 15).GetPattern(kWallSideXMinus), 1);
    EXPECT_EQ(front[1]->GetData(kDataRoom), bench[0]->GetData(kDataRoom));
    EXPECT_NE(bench[0]->GetData(kDataRoom), fridge->GetData(kDataRoom));
    EXPECT_LT(fridge->TravelDistance(bench[0]), cXObject::kNoRouteDistance);
    EXPECT_LT(clock->TravelDistance(bench[0]), cXObject::kNoRouteDistance);
    // A bed for each of the household stands whole in the kitchen: one along its east wall beside the
    // fridge, its head to the north; the other along its west wall in the south corner, its head to the
    // south, near the door from the living room. The front door's tile inside and the one before it stay
    // free to walk through.
    const std::vector<cXMTObject*> beds = PartsOf(module, "Bed", 4);
    ASSERT_EQ(beds.size(), 4u);
    // Each bed's head part, then its foot part.
    std::vector<cXMTObject*> bed(beds.begin(), beds.begin() + 2);
    std::vector<cXMTObject*> other(beds.begin() + 2, beds.end());
    if ((bed[0]->GetPosition().h >> 4) < (other[0]->GetPosition().h >> 4))
        std::swap(bed, other);
    EXPECT_EQ(world.Objects(1).Get<int16_t>(19, 12), bed[0]->GetId());
    EXPECT_EQ(world.Objects(1).Get<int16_t>(19, 13), bed[1]->GetId());
    EXPECT_EQ(world.Objects(1).Get<int16_t>(15, 19), other[0]->GetId());
    EXPECT_EQ(world.Objects(1).Get<int16_t>(15, 18), other[1]->GetId());
    for (const cXMTObject* part : bed) {
        EXPECT_EQ(part->GetData(kDataFacing), 0);
    }
    for (const cXMTObject* part : other) {
        EXPECT_EQ(part->GetData(kDataFacing), 4);
    }
    for (const cXMTObject* part : beds) {
        EXPECT_EQ(part->GetData(kDataRoom), fridge->GetData(kDataRoom));
    }
    EXPECT_EQ(world.Objects(1).Get<int16_t>(18, 16), 0);
    EXPECT_EQ(world.Objects(1).Get<int16_t>(19, 16), front[0]->GetId());
    EXPECT_LT(clock->TravelDistance(other[1]), cXObject::kNoRouteDistance);

    // Saved and restored, each part finds its lead again.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "TovisGroupsTest.iff";
    uint8_t pathText[256];
    CopyCStrToPStr255(path.string().c_str(), pathText);
    {
        IFFResFile file;
        ASSERT_EQ(file.Create(pathText), 0);
        ASSERT_EQ(file.OpenPath(pathText), 0);
        ASSERT_EQ(module->Save(&file), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    ObjectModule restored;
    IFFResFile file;
    ASSERT_EQ(file.OpenPath(pathText), 0);
    EXPECT_EQ(restored.Restore(&file), 0);
    EXPECT_EQ(file.Close(), 0);
    std::filesystem::remove(path);
    for (const auto& group : {door, bench, bed}) {
        auto* lead = dynamic_cast<cXMTObject*>(restored.GetObject(group[0]->GetId()));
        auto* part = dynamic_cast<cXMTObject*>(restored.GetObject(group[1]->GetId()));
        ASSERT_NE(lead, nullptr);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetLeadPart(), lead);
        EXPECT_EQ(lead->GetNextPart(), part);
        EXPECT_EQ(part->GetRowOffset(), group[1]->GetRowOffset());
        EXPECT_EQ(part->GetColumnOffset(), group[1]->GetColumnOffset());
        EXPECT_EQ(part->GetPosition().h, group[1]->GetPosition().h);
    }
    EXPECT_NE(dynamic_cast<cXDoor*>(restored.GetObject(door[1]->GetId())), nullptr);
    restored.Clear();
}

TEST_F(SampleDayTest, ADayPassesWithTheObjectsAtWork) {
    DayListener heard;
    // The game's pool on the headless mixer, the clock running a millisecond a tick as in a headless run
    // of the game.
    cJXSndSys sound;
    ASSERT_TRUE(sound.Init());
    ASSERT_TRUE(sound.HasDevice());
    HeardSounds listener({"chime.wav", "denied.wav", "cashreg.wav"});
    auto pool = std::make_unique<SoundEffectPool>(&sound, 8, HeardSounds::kSounds.c_str());
    SetObjectSounds(pool.get());
    int32_t advanced = 0;
    for (int32_t tick = 0; tick < kTicksPerDay; ++tick) {
        int32_t runState = -1;
        advanced += simulator->Tick(&runState) ? 1 : 0;
        ASSERT_EQ(runState, kRunNormal) << "tick " << tick << "\n" << Errors();
        listener.Listen();
        host::headless::AdvanceClock(1.0);
    }
    const int32_t chimes = listener.Count("chime.wav");
    const int32_t buzzes = listener.Count("denied.wav");
    const int32_t coins = listener.Count("cashreg.wav");
    SetObjectSounds(nullptr);
    pool.reset();
    sound.Shutdown();
    ASSERT_EQ(Errors(), "");

    // The clock: every tick advanced it; a whole day passed.
    EXPECT_EQ(advanced, kTicksPerDay);
    EXPECT_EQ(simulator->GetTickCount(), kTicksPerDay);
    EXPECT_EQ(simulator->GetGlobal(kGlobalHour), 1);
    EXPECT_EQ(simulator->GetGlobal(kGlobalMinute), 0);
    EXPECT_EQ(simulator->GetGlobal(kGlobalClockUnits), 0);
    EXPECT_EQ(simulator->GetGlobal(kGlobalDay), 16);
    EXPECT_EQ(simulator->GetGlobal(kGlobalMonth), 6);
    EXPECT_EQ(simulator->GetGlobal(kGlobalYear), 1997);
    // 1440 minutes, the one at midnight announced as a day; the part of the day turned at 6, 7, 18 and 19.
    EXPECT_EQ(heard.Count(kCmdMinutePassed), 1439);
    EXPECT_EQ(heard.Count(kCmdDayPassed), 1);
    EXPECT_EQ(heard.Count(kCmdGrowGrass), 4);
    EXPECT_EQ(heard.Count(kCmdPartOfDayChanged), 4);

    // The wall clock read the same from the globals. Objects run before the clock moves, so the last
    // tick showed it 0:59 and the minute to 1:00 was not yet seen.
    cXObject* clock = Find("Clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetData(6), 1439);
    EXPECT_EQ(clock->GetData(5), 1);
    EXPECT_EQ(clock->GetData(9), 4);
    EXPECT_EQ(clock->GetData(2), 59);
    EXPECT_EQ(clock->GetData(4), 16);
    EXPECT_EQ(clock->GetData(10), 23);  // struck 2:00 through 0:00
    EXPECT_EQ(heard.Shown("Clock : Dong! The clock strikes the hour."), 23);
    EXPECT_EQ(heard.Shown("Clock : A new day begins."), 1);

    // The fridge made snacks; the robot butler ate them in its waking hours, the people took them to
    // their meals; the plate's snack went stale in the night. Every snack made was announced, every
    // snack gone was deleted.
    cXObject* fridge = Find("Fridge");
    cXObject* robot = Find("Robot Butler");
    cXObject* dice = Find("Dice Machine");
    ASSERT_NE(fridge, nullptr);
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(dice, nullptr);
    const int32_t made = heard.Shown("Fridge : The fridge hums: a fresh snack is ready.");
    const int32_t eaten = heard.Shown("Robot Butler : Crunch! A snack is eaten.");
    const int32_t stale = heard.Shown("Snack : The snack has gone stale.");
    const int32_t peopleAte =
        heard.Shown("Ada : Crunch! A snack is eaten.") + heard.Shown("Bruno : Crunch! A snack is eaten.");
    const int32_t gone = eaten + peopleAte + stale;
    EXPECT_GE(made, 10);
    // The people see to their hunger early, so the butler shares the snacks with them.
    EXPECT_GE(eaten, 5);
    EXPECT_GE(eaten + peopleAte, 10);
    EXPECT_EQ(stale, 1);
    EXPECT_EQ(fridge->GetData(2), made);
    EXPECT_EQ(heard.Count(kCmdObjectCreated), made);
    EXPECT_EQ(heard.Count(kCmdObjectDeleted), gone);
    EXPECT_EQ(CountOf("Snack"), 1 + made - gone);
    EXPECT_EQ(module->GetObjectCount(), kFurniture + kGroupParts + kPeople + kGlobalObjects + made - gone);
    EXPECT_EQ(Find("Plate")->GetSlotObject(0), nullptr);
    EXPECT_EQ(Find("Plate")->GetData(2), 0);
    // Each meal was a snack or a look into the fridge; each snack left in the fridge carries its number.
    const int32_t looks = heard.Shown("Robot Butler : Only leftovers in here.") +
                          heard.Shown("Robot Butler : A snack is chilling in the fridge.");
    EXPECT_EQ(robot->GetData(2), eaten + looks);
    if (cXObject* kept = fridge->GetSlotObject(0)) {
        EXPECT_EQ(kept->GetData(5), made);
        EXPECT_GT(kept->GetData(2), 0);
    }

    // Every meal was followed by a game of dice: each roll counted, doubles rang.
    const int32_t doubles = heard.Shown("Robot Butler : Doubles! The dice machine rings and flashes.");
    const int32_t misses = heard.Shown("Robot Butler : The dice roll... no luck this time.");
    EXPECT_GE(robot->GetData(3), 20);
    EXPECT_EQ(robot->GetData(3), doubles + misses);
    EXPECT_EQ(dice->GetData(2), doubles + misses);
    EXPECT_EQ(dice->GetData(3), doubles);
    EXPECT_EQ(dice->Attributes()[1], 5 * (doubles + misses));
    EXPECT_LT(doubles, misses);
    // The clock chimed each hour it struck; the machine rang for doubles and buzzed for the rest.
    EXPECT_EQ(chimes, 23 + doubles);
    EXPECT_EQ(buzzes, misses);
    EXPECT_EQ(coins, doubles + misses);  // a coin for every roll, streamed
    EXPECT_GE(dice->GetData(4), 0);
    EXPECT_LT(dice->GetData(4), 6);
    EXPECT_GE(dice->GetData(5), 0);
    EXPECT_LT(dice->GetData(5), 6);
    EXPECT_EQ(robot->GetData(5),
              dice->GetDefinitionField(ObjectDefinitionData::kPrice));  // the price of what it played with
    // Idle, the machine flashed every ten minutes.
    EXPECT_GE(dice->Attributes()[0], 140);
    EXPECT_LT(dice->GetData(6), 8);
}

}  // namespace
