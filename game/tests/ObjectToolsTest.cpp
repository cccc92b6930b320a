// The buy tool and the hand on a plot of the sample objects: clicks place bought objects and carry the
// next copy, Shift lays copies along a drag, pointing at a placed object of the carried kind turns it,
// Delete discards; the hand picks up, moves and (left with an object) sells; every purchase, move, turn
// and sale is undone and redone with the funds exact, and a record whose object the simulation deleted
// fails instead of touching the object that took its id.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "game/tests/ToolHouseTest.h"
#include "game/tools/CursorPlacement.h"
#include "game/tools/ObjectUndoable.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/cAffectObjectTool.h"
#include "game/tools/cObjTool.h"
#include "host/VirtualKeys.h"
#include "sim/object/cXCursorObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "view/tools/ObjectRefTable.h"
#include "view/tools/UndoManager.h"

namespace {

constexpr uint32_t kKitchenChair = 0x545600A5;
constexpr int32_t kChairPrice = 90;
constexpr uint32_t kCoffeeTable = 0x545600A6;
constexpr uint32_t kDiningChair = 0x54560013;
constexpr uint32_t kBed = 0x54560011;
constexpr uint32_t kTileCursor = 0x5C0E2A11;  // a cursor is never made on its own

class ObjectToolsTest : public ToolHouseTest {
protected:
    // The buy tool carrying a kitchen chair, current.
    Listening<cObjTool>& BuyTool(uint32_t guid = kKitchenChair) {
        buy.SetParameter(IndexOf(guid));
        SetCurrentTool(&buy);
        return buy;
    }
    void Click(cTool& tool, int x, int y, int16_t object = 0) {
        tool.MouseMove(V(y), H(x), object, ToolEvent{});
        tool.MouseDown(V(y), H(x), object, ToolEvent{});
        tool.MouseUp(V(y), H(x), object, ToolEvent{});
    }
    std::vector<cXObject*> Chairs() { return ObjectsOf(kKitchenChair, buy.GetCarried()); }

    Listening<cObjTool> buy{&tools->GetUndoManager()};
    Listening<cAffectObjectTool> hand{&tools->GetUndoManager()};
};

TEST_F(ObjectToolsTest, TwoClicksPlaceTwoChairsAndTwoUndosTakeBothBackWithTheirPrices) {
    cObjTool& tool = BuyTool();
    ASSERT_NE(tool.GetCarried(), nullptr);
    EXPECT_EQ(cursors.back(), kToolCursorCarry);
    Click(tool, 10, 10);
    Click(tool, 12, 10);
    ASSERT_EQ(Chairs().size(), 2u);
    EXPECT_NE(At(10, 10), 0);
    EXPECT_NE(At(12, 10), 0);
    // The next copy is carried already.
    ASSERT_NE(tool.GetCarried(), nullptr);
    EXPECT_EQ(tool.GetCarried()->GetDefinition()->GetGUID(), kKitchenChair);
    EXPECT_EQ(Funds(), kStartFunds - 2 * kChairPrice);
    EXPECT_EQ(Undo().GetUndoCount(), 2);

    Undo().Undo();
    Undo().Undo();
    EXPECT_EQ(Chairs().size(), 0u);
    EXPECT_EQ(At(10, 10), 0);
    EXPECT_EQ(Funds(), kStartFunds);
    // Redone, the chairs stand where they stood and are paid again.
    Undo().Redo();
    Undo().Redo();
    EXPECT_EQ(Chairs().size(), 2u);
    EXPECT_NE(At(12, 10), 0);
    EXPECT_EQ(Funds(), kStartFunds - 2 * kChairPrice);
}

TEST_F(ObjectToolsTest, AShiftDragLaysACopyOnEveryFreeTileButNoneBesideItsOwnKind) {
    cObjTool& tool = BuyTool();
    Click(tool, 14, 20);  // one already stands on the way
    ASSERT_EQ(Chairs().size(), 1u);
    EXPECT_TRUE(tool.KeyDown(VK_SHIFT, 0));
    EXPECT_TRUE(tool.IsRepeating());
    for (int x = 10; x <= 16; ++x)
        tool.MouseDrag(V(20), H(x), At(x, 20), ToolEvent{});
    EXPECT_TRUE(tool.KeyUp(VK_SHIFT, 0));
    EXPECT_FALSE(tool.IsRepeating());
    EXPECT_EQ(Chairs().size(), 7u);
    for (int x = 10; x <= 16; ++x)
        EXPECT_NE(At(x, 20), 0) << x;
    EXPECT_EQ(Funds(), kStartFunds - 7 * kChairPrice);
}

TEST_F(ObjectToolsTest, PointingAtAPlacedChairTurnsItOrSoundsTheDeniedSound) {
    cObjTool& tool = BuyTool();
    Click(tool, 10, 10);
    cXObject* placed = GetObjectById(At(10, 10));
    ASSERT_NE(placed, nullptr);
    const int16_t facing = placed->GetData(kDataFacing);
    tool.MouseMove(V(10), H(10), placed->GetId(), ToolEvent{});
    EXPECT_EQ(tool.GetRotateTarget(), placed->GetId());
    EXPECT_EQ(cursors.back(), kToolCursorRotate);
    tool.MouseDown(V(10), H(10), placed->GetId(), ToolEvent{});
    EXPECT_EQ(placed->GetData(kDataFacing), (facing + 2) & 7);
    EXPECT_EQ(buy.denied, 0);
    // Leaving the chair hands the turn to the undo manager; undone, it faces as before.
    tool.MouseMove(V(30), H(30), 0, ToolEvent{});
    EXPECT_EQ(tool.GetRotateTarget(), 0);
    EXPECT_EQ(cursors.back(), kToolCursorCarry);
    EXPECT_EQ(Undo().GetUndoCount(), 2);
    Undo().Undo();
    EXPECT_EQ(placed->GetData(kDataFacing), facing);
    EXPECT_EQ(Undo().GetUndoCount(), 1);

    // A chair that wants a wall behind it (data word 13) fits no other facing on open ground.
    placed->SetData(kDataWallPlacement, 0);
    placed->SetData(kDataRotationStep, 0);
    tool.MouseMove(V(10), H(10), placed->GetId(), ToolEvent{});
    tool.MouseDown(V(10), H(10), placed->GetId(), ToolEvent{});
    EXPECT_EQ(placed->GetData(kDataFacing), facing);
    EXPECT_EQ(buy.denied, 1);
}

// The furniture of the sample content turns a quarter at a time: placed, with the buy tool carrying its
// kind, and carried in the hand with ',' and '.'; undo puts each turn back.
TEST_F(ObjectToolsTest, PlacedFurnitureTurnsWithTheBuyToolAndInTheHandAndUndoTurnsItBack) {
    struct Case {
        uint32_t guid;
        int x;  // placed at (x, 20), put down from the hand at (x, 40)
    };
    for (const Case& each : {Case{kDiningChair, 10}, Case{kBed, 30}}) {
        SCOPED_TRACE(each.guid);
        const int x = each.x;
        cObjTool& tool = BuyTool(each.guid);
        Click(tool, x, 20);
        cXObject* placed = GetObjectById(At(x, 20));
        ASSERT_NE(placed, nullptr);
        const int16_t id = placed->GetId();
        const int16_t facing = placed->GetData(kDataFacing);
        tool.MouseMove(V(20), H(x), id, ToolEvent{});
        ASSERT_NE(tool.GetRotateTarget(), 0);
        EXPECT_EQ(cursors.back(), kToolCursorRotate);
        tool.MouseDown(V(20), H(x), id, ToolEvent{});
        EXPECT_NE(placed->GetData(kDataFacing), facing);
        EXPECT_EQ(buy.denied, 0);
        tool.MouseMove(V(50), H(50), 0, ToolEvent{});
        Undo().Undo();
        EXPECT_EQ(placed->GetData(kDataFacing), facing);

        // In the hand: '.' turns it, and it is put down turned; undo brings it back as it stood.
        SetCurrentTool(&hand);
        Click(hand, x, 20, id);
        ASSERT_NE(hand.GetCarried(), nullptr);
        ASSERT_EQ(LeadOf(hand.GetCarried()), LeadOf(placed));
        EXPECT_TRUE(hand.CharTyped('.', 1));
        const int16_t turned = placed->GetData(kDataFacing);
        EXPECT_NE(turned, facing);
        Click(hand, x, 40);
        ASSERT_EQ(hand.GetCarried(), nullptr);
        EXPECT_EQ(placed->GetData(kDataFacing), turned);
        Undo().Undo();
        EXPECT_EQ(placed->GetData(kDataFacing), facing);
        EXPECT_NE(At(x, 20), 0);
        SetCurrentTool(nullptr);
    }
}

TEST_F(ObjectToolsTest, DeleteDiscardsTheCarriedObjectWithTheExplosionAndAnUnbuyableDefinitionLeavesNoCursor) {
    cObjTool& tool = BuyTool();
    const int16_t carried = tool.GetCarried()->GetId();
    EXPECT_TRUE(tool.KeyDown(VK_DELETE, 0));
    EXPECT_EQ(buy.exploded, 1);
    EXPECT_EQ(tool.GetCursor(), nullptr);
    EXPECT_EQ(GetObjectById(carried), nullptr);
    EXPECT_EQ(cursors.back(), 0);
    EXPECT_EQ(Funds(), kStartFunds);

    for (const uint32_t guid : {kTileCursor, 0u}) {
        SCOPED_TRACE(guid);
        const int32_t objects = Module()->GetObjectCount();
        buy.SetParameter(guid != 0 ? IndexOf(guid) : -1);
        buy.Activate();
        EXPECT_EQ(tool.GetCursor(), nullptr);
        EXPECT_EQ(Module()->GetObjectCount(), objects);
        Click(tool, 10, 10);
        EXPECT_EQ(At(10, 10), 0);
        EXPECT_EQ(Undo().GetUndoCount(), 0);
    }
}

TEST_F(ObjectToolsTest, TheHandMovesAChairAndSellsOneItStillHoldsWhenTheToolChanges) {
    cObjTool& tool = BuyTool();
    Click(tool, 10, 10);
    Click(tool, 11, 10);
    SetCurrentTool(&hand);
    const int32_t afterPurchases = Funds();
    const int16_t first = At(10, 10);
    const int16_t second = At(11, 10);

    // Picked up and put down four tiles on.
    Click(hand, 10, 10, first);
    EXPECT_EQ(hand.GetCarried(), GetObjectById(first));
    Click(hand, 10, 14);
    EXPECT_EQ(hand.GetCarried(), nullptr);
    EXPECT_EQ(hand.GetCursor(), nullptr);
    EXPECT_EQ(At(10, 14), first);
    EXPECT_EQ(At(10, 10), 0);
    EXPECT_EQ(hand.GetHighlighted(), first);
    EXPECT_EQ(Undo().GetUndoCount(), 3);

    // The second is picked up and left in the hand: switching tools sells it.
    Click(hand, 11, 10, second);
    SetCurrentTool(nullptr);
    EXPECT_EQ(GetObjectById(second), nullptr);
    EXPECT_EQ(At(11, 10), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 4);
    const int32_t afterSale = Funds();
    // The sale pays the chair's value back (the sample chairs keep their price).
    EXPECT_EQ(afterSale, afterPurchases + kChairPrice);

    // Undone, it is back where it stood with the funds as before the sale; redone, sold again.
    Undo().Undo();
    const int16_t back = At(11, 10);
    ASSERT_NE(back, 0);
    EXPECT_EQ(GetObjectById(back)->GetDefinition()->GetGUID(), kKitchenChair);
    EXPECT_EQ(Funds(), afterPurchases);
    Undo().Redo();
    EXPECT_EQ(At(11, 10), 0);
    EXPECT_EQ(Funds(), afterSale);
    // The move undone: the first chair is back on its first tile.
    Undo().Undo();
    Undo().Undo();
    Undo().Undo();
    EXPECT_EQ(At(10, 10), first);
    EXPECT_EQ(At(10, 14), 0);
}

// Credits the household when the sold object goes: a sale that pays, as a house's own behaviour may make it.
class SaleCredit : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        if (code == kCmdObjectDeleted && argument == sold)
            gCurrentSimulator->SetFunds(gCurrentSimulator->GetFunds() + kCredit);
        return 0;
    }
    static constexpr int32_t kCredit = 70;
    int32_t sold = -1;
};

TEST_F(ObjectToolsTest, WhatASaleChangedOfTheFundsIsTakenBackByUndoAndGivenAgainByRedo) {
    cObjTool& tool = BuyTool();
    Click(tool, 10, 10);
    SetCurrentTool(&hand);
    const int16_t chair = At(10, 10);
    const int32_t beforeSale = Funds();
    SaleCredit credit;
    credit.sold = chair;
    Click(hand, 10, 10, chair);
    SetCurrentTool(nullptr);
    credit.sold = -1;
    ASSERT_EQ(Funds(), beforeSale + kChairPrice + SaleCredit::kCredit);
    Undo().Undo();
    EXPECT_NE(At(10, 10), 0);
    EXPECT_EQ(Funds(), beforeSale);
    Undo().Redo();
    EXPECT_EQ(At(10, 10), 0);
    EXPECT_EQ(Funds(), beforeSale + kChairPrice + SaleCredit::kCredit);
}

TEST_F(ObjectToolsTest, UndoingAPurchaseWhoseObjectTheSimulationDeletedLeavesTheNewcomerAlone) {
    cObjTool& tool = BuyTool();
    Click(tool, 10, 10);
    SetCurrentTool(nullptr);
    const int16_t bought = At(10, 10);
    ASSERT_NE(bought, 0);
    const int32_t funds = Funds();
    // The simulation deletes the chair; a new object takes its id.
    ASSERT_NE(Module()->DeleteObject(bought), 0);
    const int16_t newcomer = Module()->CreateObject(Definition(kKitchenChair));
    ASSERT_EQ(newcomer, bought);
    ASSERT_TRUE(GetObjectById(newcomer)->PlaceAt(WorldPoint{V(20), H(20)}, nullptr, 0));

    Undo().Undo();
    EXPECT_NE(GetObjectById(newcomer), nullptr);
    EXPECT_EQ(At(20, 20), newcomer);
    EXPECT_EQ(Funds(), funds);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    EXPECT_EQ(Undo().GetRedoCount(), 0);
}

TEST_F(ObjectToolsTest, AnObjectOfTwoTilesIsBoughtWholeAndUndoneWhole) {
    cObjTool& tool = BuyTool(kCoffeeTable);
    Click(tool, 20, 20);
    SetCurrentTool(nullptr);
    ASSERT_NE(At(20, 20), 0);
    const int32_t parts = static_cast<int32_t>(ObjectsOf(0x545600A7).size() + ObjectsOf(0x545600A8).size());
    EXPECT_EQ(parts, 2);
    Undo().Undo();
    EXPECT_EQ(ObjectsOf(0x545600A7).size() + ObjectsOf(0x545600A8).size(), 0u);
    EXPECT_EQ(Funds(), kStartFunds);
    Undo().Redo();
    EXPECT_EQ(ObjectsOf(0x545600A7).size() + ObjectsOf(0x545600A8).size(), 2u);
    EXPECT_NE(At(20, 20), 0);
}

// Random purchases, moves, turns, sales, undos and redos: the funds always equal a ledger kept apart
// (the start, minus every purchase standing, plus every sale credit standing).
TEST_F(ObjectToolsTest, TheFundsFollowAnIndependentLedgerOverRandomEdits) {
    std::mt19937 random(54);
    // Per record on the undo stack (and undone ones on the redo stack): its effect on the funds.
    std::vector<int32_t> done;
    std::vector<int32_t> undone;
    int32_t ledger = kStartFunds;
    const auto freeTile = [&](int* x, int* y) {
        for (int tries = 0; tries < 100; ++tries) {
            *x = 5 + static_cast<int>(random() % 40);
            *y = 5 + static_cast<int>(random() % 40);
            if (At(*x, *y) == 0)
                return true;
        }
        return false;
    };
    const auto placedChair = [&]() -> cXObject* {
        std::vector<cXObject*> chairs;
        for (cXObject* chair : ObjectsOf(kKitchenChair)) {
            if (chair->IsPlaced() && At(chair->GetPosition().h >> 4, chair->GetPosition().v >> 4) == chair->GetId())
                chairs.push_back(chair);
        }
        return chairs.empty() ? nullptr : chairs[random() % chairs.size()];
    };
    const auto pushed = [&](int32_t effect, int32_t before) {
        if (Undo().GetUndoCount() == static_cast<int32_t>(done.size()) + 1) {
            done.push_back(effect);
            undone.clear();
        }
        (void)before;
    };
    std::map<int, int> ran;  // actions that did something
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE(step);
        const int action = static_cast<int>(random() % 6);
        int x = 0;
        int y = 0;
        const int32_t before = Funds();
        if (action == 0 && freeTile(&x, &y)) {
            cObjTool& tool = BuyTool();
            Click(tool, x, y);
            SetCurrentTool(nullptr);
            ledger -= kChairPrice;
            pushed(-kChairPrice, before);
        } else if (action == 1 || action == 2) {
            cXObject* chair = placedChair();
            if (chair == nullptr || !freeTile(&x, &y))
                continue;
            SetCurrentTool(&hand);
            const CTilePt from = chair->GetPosition().Tile();
            Click(hand, from.x, from.y, chair->GetId());
            if (action == 1)
                Click(hand, x, y);
            SetCurrentTool(nullptr);  // a chair left in the hand is sold
            ledger += Funds() - before;
            pushed(Funds() - before, before);
        } else if (action == 3 && Undo().GetUndoCount() > 0) {
            Undo().Undo();
            if (!done.empty()) {
                ledger -= done.back();
                undone.push_back(done.back());
                done.pop_back();
            }
        } else if (action == 4 && Undo().GetRedoCount() > 0) {
            Undo().Redo();
            if (!undone.empty()) {
                ledger += undone.back();
                done.push_back(undone.back());
                undone.pop_back();
            }
        } else if (action == 5) {
            cXObject* chair = placedChair();
            if (chair == nullptr)
                continue;
            cObjTool& tool = BuyTool();
            const CTilePt at = chair->GetPosition().Tile();
            tool.MouseMove(V(at.y), H(at.x), chair->GetId(), ToolEvent{});
            tool.MouseDown(V(at.y), H(at.x), chair->GetId(), ToolEvent{});
            SetCurrentTool(nullptr);
            pushed(0, before);
        }
        ++ran[action];
        ASSERT_EQ(Undo().GetUndoCount(), static_cast<int32_t>(done.size()));
        ASSERT_EQ(Funds(), ledger);
    }
    for (int action = 0; action < 6; ++action)
        EXPECT_GE(ran[action], 3) << action;
}

}  // namespace
