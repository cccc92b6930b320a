// Every "Animate New" node of the sample trees names the animation it plays, as the tree editor and the
// tracer show it: the people's stock for the person's own trees and for the trees of the objects a
// person uses alike.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/tests/SampleDefinitionCount.h"
#include "host/Files.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorTree.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/tree/TreeScope.h"

namespace {

TEST(SampleAnimationNamesTest, EveryAnimateNewNodeOfTheSampleTreesNamesItsAnimation) {
    host::ForgetDirectoryListings();
    ASSERT_EQ(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true),
              kSampleDefinitionCount);
    // Node texts by object file, tree and node.
    std::map<std::string, std::string> texts;
    for (int16_t d = 0; d < ObjectDefinitionRegistry::GetCount(); ++d) {
        const ObjectDefinition* definition = ObjectDefinitionRegistry::Get(d);
        Behavior* behavior = definition->GetBehavior();
        iResFile* file = definition->GetObjectFile();
        if (behavior == nullptr || file == nullptr)
            continue;
        for (int16_t i = 1, n = file->CountResources(TypeCode("BHAV")); i <= n; ++i) {
            MacHandle* h = file->GetIndResource(TypeCode("BHAV"), i, nullptr);
            int16_t id = 0;
            if (h != nullptr)
                file->GetResourceID(h, &id);
            if (id < kFirstPrivateTreeId)
                continue;
            for (int16_t node = 0; node < behavior->GetNodeCount(id); ++node) {
                const BehaviorTreeNode* b = behavior->GetNode(id, node);
                const auto* bytes = reinterpret_cast<const uint8_t*>(b->operands);
                // An animation by its id (not a stop, not one named by a local).
                if (b->opcode != kOpAnimateNew || b->operands[0] == 0 || (bytes[5] & 4) != 0)
                    continue;
                uint8_t text[256];
                behavior->GetNodeText(b, text);
                texts[std::string(reinterpret_cast<const char*>(definition->GetFileName() + 1),
                                  definition->GetFileName()[0]) +
                      " " + std::to_string(id) + ":" + std::to_string(node)] =
                    std::string(reinterpret_cast<const char*>(text + 1), text[0]);
            }
        }
    }
    UnloadObjectDefinitions();
    ASSERT_GE(texts.size(), 5u);
    for (const auto& [where, text] : texts) {
        EXPECT_NE(text.find(", name: "), std::string::npos) << where << ": " << text;
        EXPECT_EQ(text.find("name: ???"), std::string::npos) << where << ": " << text;
    }
    // The bed's sleep changes into the other outfit from the people's stock (string set 130 of a person).
    EXPECT_NE(texts["Bed 4097:9"].find("name: change-into-outfit-1"), std::string::npos) << texts["Bed 4097:9"];
}

}  // namespace
