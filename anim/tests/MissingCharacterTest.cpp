// A person whose body strings name a skeleton or suit that no character file holds is said once a run,
// naming the person's object file and what is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/animator/TAnimator.h"
#include "host/RunReport.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/StringSet.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"

namespace {

// The id under which each case stores its strings, and the one its definition points to; the two
// must match for the strings to be found.
constexpr int16_t kBodyStrings = 200;

// A 'STR#' in the marker layout, native order: the body strings from index 1.
std::vector<uint8_t> BodyStrings(const std::vector<std::string>& strings) {
    // Four bytes of header, the marker and then the count, followed by the strings with a closing
    // zero each. "adult" and "casual" take 4 + 6 + 7 = 17 bytes.
    std::vector<uint8_t> bytes(4);
    const uint16_t marker = 0xFFFF;
    const auto count = static_cast<int16_t>(strings.size());
    std::memcpy(bytes.data(), &marker, 2);
    std::memcpy(bytes.data() + 2, &count, 2);
    for (const std::string& s : strings) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
    }
    return bytes;
}

TEST(MissingCharacterTest, ASkeletonOrSuitNoFileHoldsIsSaidOnceNamingThePersonsFile) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "cmx");
    std::ofstream(folder.Path() / "cmx" / "a.cmx", std::ios::binary)
        << "version 300\n// one skeleton of one bone, one suit\n1\nadult\n1\nROOT\nNULL\n| 0 0 0 |\n| 0 0 0 1 |\n1\n1\n"
           "1\ncasual\n0\n0\n";
    ASSERT_EQ(InitAnimationSystem(nullptr, (folder.Path() / "cmx").string().c_str()), 0);
    // Taken after the system is started, so that it holds the search path in use. The leading
    // quote closes the name that each expected message puts before it.
    const std::string where = "\" is in no character file on \"" + GetAnimationSearchText() + "\"";
    struct Case {
        const char* name;
        const char* skeleton;
        const char* suit;
        std::string said;  // empty: nothing is said
    };
    // The "Adult" case shows that skeleton names are compared with their capitals, unlike the
    // names of the files that hold them.
    const Case cases[] = {
        {"unknown skeleton", "nobody", "casual",
         "object file \"Objects/Odd.iff\": the person's skeleton \"nobody" + where +
             "; whoever is made of it is neither drawn nor animated"},
        {"skeleton in other capitals", "Adult", "casual",
         "object file \"Objects/Odd.iff\": the person's skeleton \"Adult" + where +
             "; whoever is made of it is neither drawn nor animated"},
        {"unknown suit", "adult", "gown",
         "object file \"Objects/Odd.iff\": the person's suit \"gown" + where +
             "; whoever wears it is drawn without it"},
        {"both there", "adult", "casual", ""},
    };
    for (const Case& c : cases) {
        MemoryResFile file;
        file.fileName = "Objects/Odd.iff";
        const std::vector<uint8_t> body = BodyStrings({c.skeleton, c.suit});
        file.Add(StringSet::kStringSetType, kBodyStrings, "body", body.data(), body.size(), true);
        MemoryDefinition definition(ObjectDefinitionData::kTypePerson,
                                    {{ObjectDefinitionData::kBodyStringsId, kBodyStrings}});
        definition.definition.objectFile = &file;
        ObjectModule module;
        // Problems gather over the whole run, so only the growth since this point belongs to the
        // case.
        const size_t before = host::ReportedProblems().size();
        // Two people of the one definition: the second adds nothing.
        for (int person = 0; person < 2; ++person) {
            auto* object = new cXObject(&definition.definition, &module);
            object->InitFromDefinition();
            module.AddObject(object, 0);
            // Each person gets a new animator, so the memory of what was already said cannot lie
            // in the animator object.
            TAnimator animator;
            // A missing skeleton or suit does not make the setup fail; the reported problem is
            // what tells the cases apart.
            EXPECT_EQ(animator.SetupCharacter(object), 1) << c.name;
        }
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size(), before + (c.said.empty() ? 0 : 1)) << c.name;
        if (!c.said.empty()) {
            EXPECT_EQ(problems.back(), c.said) << c.name;
        }
        // The objects were built on this round's definition, so they are cleared out of the module
        // while it still exists.
        module.Clear();
        // The file is a local of this round that the definition merely points to.
        definition.definition.objectFile = nullptr;
    }
    // Pairs with InitAnimationSystem, so that later tests in the process do not find this folder's
    // characters.
    ShutDownAnimationSystem();
}

}  // namespace
