// The sample clock and lamp as plot objects: created from their definitions, placed, saved into a house
// file and restored from it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "host/Files.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/MacHandle.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/tests/IffBytes.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/save/ReconXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Tiles are 16 units wide, so adding 8 lands in the middle of one: Centre(12, 7) gives h = 12 * 16
// + 8 = 200 and v = 7 * 16 + 8 = 120.
WorldPoint Centre(int x, int y) {
    WorldPoint point;
    point.h = x * 16 + 8;
    point.v = y * 16 + 8;
    return point;
}

// Writes a length byte and then the characters, with no terminating zero. The length has to fit in
// that byte, so the path may be at most 255 bytes long, which just fills a buffer of 256.
void PathName(const std::filesystem::path& path, uint8_t* out) {
    const std::string text = path.string();
    out[0] = static_cast<uint8_t>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

// A house file whose disk fills up at the second record written.
class FillingFile : public IFFResFile {
public:
    // Counts the writes on this instance and fails only the second, without passing it on. The
    // first record therefore really reaches the file before the error is set, which is the
    // half-done state the failing save needs.
    void WriteResource(MacHandle* handle) override {
        if (++writes == 2) {
            SetError(kResErrIO);
            return;
        }
        IFFResFile::WriteResource(handle);
    }
    int writes = 0;
};

class SampleObjectsPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::ForgetDirectoryListings();
        // The lookups below find nothing until this scan has filled the registry. A door, a bench
        // and a bed of three definitions each make 9, so 26 + 9 + 7 = 42; adding a sample object
        // changes the number.
        ASSERT_EQ(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true),
                  42);  // twenty-six objects (the eight playable persons and the floor spot among them), a door, a
                        // bench and a bed of a lead and two parts each, and seven ornaments
        clock = ObjectDefinitionRegistry::FindByTypeAndName(4, "Clock");
        lamp = ObjectDefinitionRegistry::FindByTypeAndName(4, "Lamp");
        ASSERT_NE(clock, nullptr);
        ASSERT_NE(lamp, nullptr);
        PathName(folder.Path() / "House.iff", housePath);
    }
    // Runs after the test body's own modules are gone, so none of their objects is left pointing
    // at an unloaded definition.
    void TearDown() override { UnloadObjectDefinitions(); }
    // The records the restore of the house file skipped.
    int32_t RestoreHouse(ObjectModule& module) {
        IFFResFile file;
        // EXPECT rather than ASSERT, since a fatal assertion can only stand in a function
        // returning void.
        EXPECT_EQ(file.OpenPath(housePath), 0);
        const int32_t skipped = module.Restore(&file);
        EXPECT_EQ(file.Close(), 0);
        return skipped;
    }

    TempFolder folder;
    // Length byte first, as PathName writes it; filled in SetUp.
    uint8_t housePath[256];
    // Both are borrowed from the registry and are valid only until TearDown unloads the
    // definitions.
    ObjectDefinition* clock = nullptr;
    ObjectDefinition* lamp = nullptr;
};

TEST_F(SampleObjectsPlotTest, ObjectsAreCreatedPlacedSavedAndRestored) {
    cFixedWorld world(64);
    ObjectModule module;
    module.SetWorld(&world);
    const int16_t clockId = module.CreateObject(clock);
    const int16_t lampId = module.CreateObject(lamp);
    // Never placed: it serves to probe the lamp's tile below, and as a third object to be saved
    // and restored without a position of its own.
    const int16_t spareId = module.CreateObject(lamp);
    ASSERT_EQ(clockId, 1);
    ASSERT_EQ(lampId, 2);
    cXObject* theClock = module.GetObject(clockId);
    cXObject* theLamp = module.GetObject(lampId);
    // The definitions' slots: the clock offers one routing slot; every object has container slot 0.
    EXPECT_EQ(theClock->GetRoutingSlotCount(), 1);
    EXPECT_GE(theClock->GetContainerSlotCount(), 1);
    ASSERT_NE(theClock->GetTreeTable(), nullptr);
    EXPECT_EQ(theClock->GetTreeTable()->GetCount(), 1);
    // Restart pushed the main tree.
    ASSERT_GE(theClock->GetStackSize(), 1);
    EXPECT_EQ(theClock->GetFrame(0)->treeId, 4096);

    ASSERT_TRUE(theClock->PlaceAt(Centre(12, 7), nullptr, 0));
    ASSERT_TRUE(theLamp->PlaceAt(Centre(13, 7), nullptr, 0));
    EXPECT_FALSE(module.GetObject(spareId)->CanPlaceAt(Centre(13, 7), nullptr, 0));
    theClock->SetData(2, 615);  // a quarter past ten
    theLamp->Attributes()[1] = 1;

    // The file already holds records of an earlier, larger plot: they must not survive the save.
    {
        IFFResFile file;
        ASSERT_EQ(file.Create(housePath), 0);
        ASSERT_EQ(file.OpenPath(housePath), 0);
        // Ids 1 to 5 overlap the plot's own 1 to 3 and go beyond them. A count of 3 after the save
        // shows both that 4 and 5 were removed and that 1 to 3 were replaced, not doubled.
        for (int16_t id = 1; id <= 5; ++id) {
            MacHandle* handle = NewHandle(4);
            std::memset(handle->data, 0, 4);
            static const uint8_t kNoName[1] = {0};
            file.AddResource(handle, kRconResType, id, kNoName, 1);
            file.WriteResource(handle);
            EXPECT_EQ(file.FreeResource(handle), 0);
        }
        ASSERT_EQ(module.Save(&file), 0);
        EXPECT_EQ(file.CountResources(kRconResType), 3);
        ASSERT_EQ(file.Close(), 0);
    }

    // The first module stays alive beside this one, so that the restored stack and slot counts can
    // be compared with the originals.
    ObjectModule restoredModule;
    restoredModule.SetWorld(&world);
    IFFResFile file;
    ASSERT_EQ(file.OpenPath(housePath), 0);
    EXPECT_EQ(restoredModule.Restore(&file), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(restoredModule.GetObjectCount(), 3 + 1);  // and the controller, a global object
    cXObject* clockAgain = restoredModule.GetObject(clockId);
    cXObject* lampAgain = restoredModule.GetObject(lampId);
    ASSERT_NE(clockAgain, nullptr);
    ASSERT_NE(lampAgain, nullptr);
    EXPECT_EQ(clockAgain->GetDefinition(), clock);
    EXPECT_EQ(lampAgain->GetDefinition(), lamp);
    EXPECT_EQ(clockAgain->GetData(2), 615);
    EXPECT_EQ(lampAgain->Attributes()[1], 1);
    EXPECT_EQ(clockAgain->GetPosition().h, 12 * 16 + 8);
    EXPECT_EQ(lampAgain->GetPosition().v, 7 * 16 + 8);
    ASSERT_EQ(clockAgain->GetStackSize(), theClock->GetStackSize());
    EXPECT_EQ(clockAgain->GetFrame(0)->treeId, 4096);
    // The restored frame has to point at the live behavior of the registered definition, not
    // merely carry the right tree id.
    EXPECT_EQ(clockAgain->GetFrame(0)->source, reinterpret_cast<Behavior*>(clock->GetBehavior()));
    EXPECT_EQ(clockAgain->GetContainerSlotCount(), theClock->GetContainerSlotCount());
}

TEST_F(SampleObjectsPlotTest, RecordsWithoutADefinitionAreSkipped) {
    ObjectModule module;
    module.CreateObject(clock);
    // A definition the registry does not know.
    MemoryDefinition stranger(4, {{ObjectDefinitionData::kGUID, 0x7E57AB1E}});
    // Built by hand from the unregistered definition, then handed to the module. Asking for id 0
    // yields the next free one, 2, as the clock has 1.
    auto* lost = new cXObject(&stranger.definition, &module);
    lost->InitFromDefinition();
    ASSERT_EQ(module.AddObject(lost, 0), 2);
    {
        IFFResFile file;
        ASSERT_EQ(file.Create(housePath), 0);
        ASSERT_EQ(file.OpenPath(housePath), 0);
        ASSERT_EQ(module.Save(&file), 0);
        EXPECT_EQ(file.Close(), 0);
    }
    // The stranger definition is declared after the module and so is destroyed before it. Its
    // object has to go first, or the module would be left holding an object whose definition is
    // gone.
    module.DeleteObjectNow(2, false);

    ObjectModule restored;
    IFFResFile file;
    ASSERT_EQ(file.OpenPath(housePath), 0);
    EXPECT_EQ(restored.Restore(&file), 1);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(restored.GetObjectCount(), 1 + 1);  // and the controller, a global object
    ASSERT_NE(restored.GetObject(1), nullptr);
    EXPECT_EQ(restored.GetObject(1)->GetDefinition(), clock);
}

// A complete save first leaves three good records in the file. The second save then breaks off at
// its second write, and the count of 0 shows that neither the old records nor the one just written
// remain.
TEST_F(SampleObjectsPlotTest, ASaveThatFailsPartWayLeavesNoMixOfOldAndNewRecords) {
    ObjectModule module;
    for (int i = 0; i < 3; ++i) {
        module.CreateObject(i == 0 ? clock : lamp);
    }
    {
        IFFResFile file;
        ASSERT_EQ(file.Create(housePath), 0);
        ASSERT_EQ(file.OpenPath(housePath), 0);
        ASSERT_EQ(module.Save(&file), 0);
        EXPECT_EQ(file.Close(), 0);
    }
    module.GetObject(1)->SetData(2, 100);
    FillingFile file;
    ASSERT_EQ(file.OpenPath(housePath), 0);
    EXPECT_EQ(module.Save(&file), kResErrIO);
    EXPECT_EQ(file.CountResources(kRconResType), 0);
    EXPECT_EQ(file.Close(), 0);
}

// A free chunk of the first record's size lies before the records: saving the plot again with every
// record at its size rewrites each where it lies, leaving the file's layout as it was.
TEST_F(SampleObjectsPlotTest, ASecondSaveRewritesRecordsOfUnchangedSizeWhereTheyLie) {
    cFixedWorld world(64);
    ObjectModule module;
    module.SetWorld(&world);
    for (int i = 0; i < 3; ++i) {
        module.CreateObject(i == 0 ? clock : lamp);
    }
    ReconXObject first(module.GetObject(1));
    MacHandle* record = SerializeReconToHandle(first, ReconStream::kSaveVersion);
    // Measured beforehand so that the spare chunk matches the clock's record exactly.
    const int32_t firstSize = GetHandleSize(record);
    DisposeHandle(record);
    {
        IFFResFile file;
        ASSERT_EQ(file.Create(housePath), 0);
        ASSERT_EQ(file.OpenPath(housePath), 0);
        MacHandle* spare = NewHandle(firstSize);
        file.AddResource(spare, TypeCode("GLOB"), 1, nullptr, 1);
        file.WriteResource(spare);
        ASSERT_EQ(module.Save(&file), 0);
        // Removed only after the save, so that the records already lie behind it and a hole is
        // left in front. A second save that looked for space anew could move the clock's record
        // into that hole, and the layout would differ.
        file.RemoveResource(spare);
        ASSERT_EQ(file.Close(), 0);
    }
    // Reads the chunks from the file on disk, so the file has to be closed before each call.
    // Contents are left out of the comparison; only places, sizes and labels count.
    auto layout = [&] {
        std::vector<std::tuple<int32_t, uint32_t, uint32_t, int16_t, uint16_t>> chunks;
        for (const ChunkAt& c : Chunks(folder.File("House.iff"))) {
            chunks.emplace_back(c.offset, c.type, c.size, c.id, c.flags);
        }
        return chunks;
    };
    const auto before = layout();
    // Changes the record's content but not its size. Reading 100 back at the end proves that the
    // second save did write, and did not just leave the file alone.
    module.GetObject(1)->SetData(2, 100);
    {
        IFFResFile file;
        ASSERT_EQ(file.OpenPath(housePath), 0);
        ASSERT_EQ(module.Save(&file), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    EXPECT_EQ(layout(), before);
    ObjectModule restored;
    restored.SetWorld(&world);
    EXPECT_EQ(RestoreHouse(restored), 0);
    ASSERT_NE(restored.GetObject(1), nullptr);
    EXPECT_EQ(restored.GetObject(1)->GetData(2), 100);
}

TEST_F(SampleObjectsPlotTest, RestoredIdsBelowOneTakenIdsAndDamagedRecordsAreRefused) {
    ObjectModule module;
    module.CreateObject(clock);
    MacHandle* record = nullptr;
    {
        ReconXObject recon(module.GetObject(1));
        record = SerializeReconToHandle(recon, ReconStream::kSaveVersion);
    }
    ASSERT_NE(record, nullptr);
    // Header, GUID, footprint and position come before the id.
    const int32_t idOffset = kReconHeaderSize + 4 + 16 + 8;
    // Copied out so that the handle can be disposed of and each case can start from an undamaged
    // record.
    const std::vector<uint8_t> good(record->data, record->data + record->size);
    DisposeHandle(record);

    ObjectModule restored;
    restored.CreateObject(lamp);  // takes id 1
    // Id 1 is held by the lamp, and 0 and -4 lie below one. Id 5 is free, so in the last two cases
    // only the missing 2 or 40 bytes can cause the refusal.
    const struct {
        int16_t id;
        int32_t cut;  // bytes dropped from the end
    } cases[] = {{1, 0}, {0, 0}, {-4, 0}, {5, 2}, {5, 40}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + idOffset, &c.id, 2);
        bytes.resize(bytes.size() - static_cast<size_t>(c.cut));
        EXPECT_EQ(restored.RestoreRecord(bytes.data(), static_cast<int32_t>(bytes.size())), nullptr) << c.id;
        // A refused record must leave nothing behind: the lamp stays the only object. No
        // controller is counted here, as single records are restored rather than a whole file.
        EXPECT_EQ(restored.GetObjectCount(), 1) << c.id;
        EXPECT_EQ(restored.GetObject(1)->GetDefinition(), lamp);
    }
    // The counter-check: the same bytes with a free id and nothing cut are accepted. This shows
    // that patching the id does not itself spoil the record, and that the refused cases did not
    // use up id 5.
    std::vector<uint8_t> bytes = good;
    const int16_t free = 5;
    std::memcpy(bytes.data() + idOffset, &free, 2);
    cXObject* object = restored.RestoreRecord(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(restored.GetObject(5), object);
    EXPECT_EQ(object->GetDefinition(), clock);
}

}  // namespace
