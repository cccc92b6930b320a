// The sample person with its walking loop's frame file missing, a folder, or cut short: the person
// is set up and walked without a crash (the skill moves no bone), and the frame file is named once
// among the run's problems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/animator/TAnimator.h"
#include "anim/person/cXPerson.h"
#include "host/Files.h"
#include "host/RunReport.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PersonMaker.h"
#include "sim/world/cFixedWorld.h"

namespace {

namespace fs = std::filesystem;

WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

enum class Damage { kMissing, kFolder, kShort };

// A copy of the sample character folder whose "walk-loop.cfp" is damaged as asked.
fs::path DamagedCharacterFolder(Damage damage) {
    const char* root = std::getenv("TOVIS_TEST_TMP");
    const fs::path folder =
        fs::path(root != nullptr ? root : "/tmp") / ("damaged-cmx-" + std::to_string(static_cast<int>(damage)));
    fs::remove_all(folder);
    fs::copy(TOVIS_CONTENT_DIR "cmx/", folder);
    const fs::path frames = folder / "walk-loop.cfp";
    const auto size = fs::file_size(frames);
    fs::remove(frames);
    if (damage == Damage::kFolder) {
        fs::create_directory(frames);
    } else if (damage == Damage::kShort) {
        std::ofstream(frames, std::ios::binary) << std::string(static_cast<size_t>(size / 4), '\x01');
    }
    host::ForgetDirectoryListings();
    return folder;
}

TEST(DamagedFrameFilesTest, TheWalkRunsWithoutTheSkillAndTheFileIsNamedOnce) {
    for (const Damage damage : {Damage::kMissing, Damage::kFolder, Damage::kShort}) {
        SCOPED_TRACE(static_cast<int>(damage));
        const fs::path folder = DamagedCharacterFolder(damage);
        host::ForgetDirectoryListings();
        ASSERT_GT(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true), 0);
        ASSERT_EQ(InitAnimationSystem(nullptr, (folder.string() + "/").c_str()), 0);
        cXPerson::InstallMaker();
        const size_t problemsBefore = host::ReportedProblems().size();
        {
            cFixedWorld world(64);
            cSimulator simulator;
            ObjectModule module;
            module.SetWorld(&world);
            module.SetSimulator(&simulator);
            ObjectDefinition* definition =
                ObjectDefinitionRegistry::FindByTypeAndName(ObjectDefinitionData::kTypePerson, "Person");
            ASSERT_NE(definition, nullptr);
            auto* person = new cXPerson(definition, &module);
            person->InitFromDefinition();
            module.AddObject(person, 0);
            ASSERT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
            TAnimator& animator = person->Animator();
            animator.SetupCharacter(person);
            ASSERT_NE(animator.character, nullptr);
            // The walking loop's motion is what carries the person, so the walk stays under way; the
            // game goes on around it.
            animator.StartWalk({Centre(10, 10), Centre(14, 10)});
            for (int ticks = 0; ticks < 200; ++ticks) {
                int32_t state = 0;
                simulator.Tick(&state);
                animator.Update();
            }
            EXPECT_EQ(person->GetPosition().v, Centre(10, 10).v);
        }
        const std::vector<std::string> problems = host::ReportedProblems();
        const auto named = std::count_if(problems.begin() + static_cast<std::ptrdiff_t>(problemsBefore), problems.end(),
                                         [](const std::string& p) { return p.find("walk-loop") != std::string::npos; });
        EXPECT_EQ(named, 1);
        SetPersonMaker(nullptr);
        ShutDownAnimationSystem();
        UnloadObjectDefinitions();
        fs::remove_all(folder);
    }
}

}  // namespace
