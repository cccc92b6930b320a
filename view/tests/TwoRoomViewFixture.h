// The two-room house (a box from corner (10, 10) to (20, 20), a wall along x = 15, a diagonal on tile
// (19, 10)) in a 640 x 480 house view, its rooms computed; tests turn the view and find tiles on screen.
#pragma once

#include <gtest/gtest.h>

#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/tests/ViewDeviceFixture.h"

class TwoRoomViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetHouseView(&viewer);
        house.Create();
        BuildTwoRoomHouse(*house.GetWorld());
        viewer.Init(MacRect{0, 0, 480, 640}, &house);
        house.GetWorld()->ComputeRooms();
    }
    void TearDown() override {
        house.GetObjectModule()->Clear();
        SetHouseView(nullptr);
    }
    // Turns the view and brings the world tile (x, y) to its middle.
    void Turn(int32_t rotation, int32_t x, int32_t y) {
        viewer.SetRotation(rotation);
        RotateTileCoords(&x, &y, rotation, 64);
        viewer.CenterOn(y * 16 + 8, x * 16 + 8, false, true);
    }
    // The screen point of a view tile's centre.
    void CentreOf(const CTilePt& view, int32_t& h, int32_t& v) const {
        viewer.WorldPointToScreen(h, v, view.y * 16 + 8, view.x * 16 + 8);
    }
    // The screen point of a world tile's centre in the view as it is turned now.
    void ScreenOf(int x, int y, int32_t& h, int32_t& v) const {
        CentreOf(CTilePt(x, y).Rotate(viewer.GetRotation()), h, v);
    }

    // The view draws into the device's surfaces, made before it and gone after it.
    ViewDeviceFixture surfaces{640, 480};
    House house;
    HouseViewer viewer;
};
