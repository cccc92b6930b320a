// What the house asks of the game's build and buy tools: to put away the tool in use before the plot is
// saved, loaded or emptied, so that nothing a tool holds in the world (its cursor object, an object in
// the hand, a purchase not yet placed) is written into the house file or left behind in the plot. The
// game installs its tools; until then, as in tools and tests of the simulation, no tool is in use.
#pragma once

class BuildTools {
public:
    virtual ~BuildTools() = default;
    // Leaves no tool current: the one that was lets go of what it holds.
    virtual void ClearCurrentTool() = 0;
};

// Null goes back to none.
void SetBuildTools(BuildTools* tools);
// The installed tools' ClearCurrentTool, when there are any.
void ClearCurrentBuildTool();
