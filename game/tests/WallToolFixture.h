// A house with its tool set, and wall and floor tools that count their sounds, driven by corner and tile
// points as the house view hands them on: a release pays the pending cost.
#pragma once

#include <gtest/gtest.h>

#include "game/tools/ToolSet.h"
#include "game/tools/cNewWallTool.h"
#include "host/VirtualKeys.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"

template <typename Tool>
class SoundCountingTool : public Tool {
public:
    explicit SoundCountingTool(UndoManager* undo) : Tool(undo) {}
    void PlayDeniedSound() override { ++denied; }
    void PlayExplodeSound() override { ++explosions; }
    int denied = 0;
    int explosions = 0;
};

class ToolHouseFixture : public ::testing::Test {
protected:
    ToolHouseFixture() {
        house.Create();
        savedSimulator = gCurrentSimulator;
        gCurrentSimulator = house.GetSimulator();
        house.GetSimulator()->SetFunds(kStartFunds);
    }
    ~ToolHouseFixture() override {
        SetCurrentTool(nullptr);
        gCurrentSimulator = savedSimulator;
    }

    static constexpr int32_t kStartFunds = 20000;

    cRotatableWorld& World() { return *house.GetWorld(); }
    int32_t Funds() { return house.GetSimulator()->GetFunds(); }
    void SetFunds(int32_t funds) { house.GetSimulator()->SetFunds(funds); }
    // The sides the tile owns (those on its far edges belong to its neighbours).
    uint32_t Sides(int x, int y) { return World().GetViewTileWalls(CTilePt(x, y)).flags & 0x33u; }

    // A gesture's events at corners (x, y) of the view, the screen position following the corner.
    static ToolEvent EventAt(int x, int y, uint16_t modifiers) {
        return ToolEvent::At(300 + 16 * (x - y), 200 + 8 * (x + y), modifiers);
    }
    static void Press(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        tool.MouseDown(y * 16, x * 16, 0, EventAt(x, y, modifiers));
        tool.MouseDrag(y * 16, x * 16, 0, EventAt(x, y, modifiers));
    }
    static void Drag(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        tool.MouseDrag(y * 16, x * 16, 0, EventAt(x, y, modifiers));
    }
    static void Release(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        tool.MouseUp(y * 16, x * 16, 0, EventAt(x, y, modifiers));
        if (tool.GetPendingCost() != 0)
            (void)tool.CommitCost();
    }
    static std::string CursorText(cTool& tool) {
        char text[255];
        return tool.GetCursorText(text, sizeof text) ? std::string(text) : std::string();
    }

    cSimulator* savedSimulator = nullptr;
    House house;
    ToolSet tools{&house};
};
