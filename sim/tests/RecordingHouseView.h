// A house view for tests: installed while it lives; records what the simulation asks of it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "sim/world/CTilePt.h"
#include "sim/world/HouseView.h"
#include "sim/world/WallManager.h"

// Installed while it lives: shows the walls it is asked about up when it shows them, records where
// it is asked to look and the tiles it is asked to redraw.
class RecordingHouseView : public HouseView {
public:
    RecordingHouseView() { SetHouseView(this); }
    ~RecordingHouseView() override { SetHouseView(nullptr); }

    bool ShowWalls(WallManager& walls) override {
        asked.push_back(&walls);
        if (showsWalls) {
            walls.SetWallsUp(true);
        }
        return showsWalls;
    }
    void CenterOnWorldPoint(int32_t v, int32_t h) override { centred.emplace_back(v, h); }
    void GetViewCentreInWorld(int32_t& v, int32_t& h) const override {
        v = centre.first;
        h = centre.second;
    }

    int32_t GetRotation() const override { return rotation; }
    void InvalidateTile(const CTilePt& tile) override { invalidated.push_back(tile); }
    void InvalidateScreenRect(const DrawRect& rect) override { invalidatedRects.push_back(rect); }
    int32_t GetFrameTime() const override { return now; }
    void SetCursorObject(cXObject* object) override { cursor = object; }

    bool showsWalls = true;
    cXObject* cursor = nullptr;
    int32_t rotation = 0;
    std::vector<CTilePt> invalidated;
    std::vector<DrawRect> invalidatedRects;
    int32_t now = 0;
    std::vector<WallManager*> asked;
    std::pair<int32_t, int32_t> centre{0, 0};
    std::vector<std::pair<int32_t, int32_t>> centred;
};
