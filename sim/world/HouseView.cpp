/*
 * Keeps the one installed view and hands it out, falling back to a do-nothing view centred on the
 * world's origin, so callers never have to test for null.
 */
#include "sim/world/HouseView.h"

namespace {

class NoHouseView final : public HouseView {
public:
    bool ShowWalls(WallManager&) override { return false; }
    void CenterOnWorldPoint(int32_t, int32_t) override {}
    void GetViewCentreInWorld(int32_t& v, int32_t& h) const override {
        v = 0;
        h = 0;
    }
    int32_t GetRotation() const override { return 0; }
    void InvalidateTile(const CTilePt&) override {}
    void InvalidateScreenRect(const DrawRect&) override {}
    int32_t GetFrameTime() const override { return 0; }
};

NoHouseView gNoHouseView;
HouseView* gHouseView = nullptr;

}  // namespace

HouseView& GetHouseView() {
    return gHouseView != nullptr ? *gHouseView : gNoHouseView;
}

void SetHouseView(HouseView* view) {
    // The view is not owned: whoever installed it must pass null here before destroying it.
    gHouseView = view;
}

void InvalidateObjectInViewers(const CTilePt& tile) {
    GetHouseView().InvalidateTile(tile);
}
