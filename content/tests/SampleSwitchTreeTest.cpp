// The sample clock's switch tree opens as a diagram: four nodes in a row, each labelled with its case,
// the last also the default, and no entry border.
#include <gtest/gtest.h>

#include "content/tests/SampleDefinitionCount.h"
#include "editor/diagrams/TreeDiagram.h"
#include "host/Files.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/tree/Behavior.h"

namespace {

TEST(SampleSwitchTreeTest, TheClocksChimeTreeLoadsAsASwitchDiagram) {
    host::ForgetDirectoryListings();
    ASSERT_EQ(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true),
              kSampleDefinitionCount);
    ObjectDefinition* clock = ObjectDefinitionRegistry::FindByTypeAndName(4, "Clock");
    ASSERT_NE(clock, nullptr);
    {
        TreeDiagram diagram(clock->GetBehavior(), nullptr, kScopePrivate);
        ASSERT_TRUE(diagram.LoadTree(4098, false));
        EXPECT_EQ(diagram.GetName(), "Chime for the part of day");
        EXPECT_TRUE(diagram.IsSwitchTree());
        ASSERT_EQ(diagram.CountBoxes(), 4);
        EXPECT_EQ(diagram.GetNodeBox(0)->CaseLabel(), "case 0:");
        EXPECT_EQ(diagram.GetNodeBox(3)->CaseLabel(), "case 3, default:");
        // A row of four; the first column begins at the view's edge.
        EXPECT_EQ(diagram.GetNodeBox(3)->centre.h - diagram.GetNodeBox(0)->centre.h, 3 * kTreeLayoutColumnStep);
        EXPECT_GE(diagram.GetNodeBox(0)->frame.left, kTreeLayoutEdge);
    }
    UnloadObjectDefinitions();
}

}  // namespace
