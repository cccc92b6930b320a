// The sample lot loaded into a house view for benchmarks, with the game's palette and an 800 x 600
// screen to draw into; the objects come from the data folder, as in the game.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchGameColors.h"
#include "host/Files.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/ObjectSpriteSets.h"
#include "sim/object/cXObject.h"
#include "view/drawing/ViewObjectSurface.h"
#include "view/house/HouseViewer.h"
#include "view/palette/ColorTables.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteSetCache.h"

inline constexpr int32_t kPlotScreenWidth = 800;
inline constexpr int32_t kPlotScreenHeight = 600;

// The sample lot in a house view, with the game's palette and a screen to draw into.
struct SamplePlot {
    BenchGameColors colors;
    std::vector<uint16_t> colour = std::vector<uint16_t>(kPlotScreenWidth * kPlotScreenHeight, 0);
    std::vector<uint16_t> depth = std::vector<uint16_t>(kPlotScreenWidth * kPlotScreenHeight, 0xFFFF);
    std::filesystem::path previousFolder = std::filesystem::current_path();
    std::unique_ptr<House> house;
    std::unique_ptr<HouseViewer> viewer;
    bool ready = false;

    SamplePlot() {
        BuildLightingTables();
        SetObjectSpriteSets(&SpriteSetCache::ForObjectDefinitions());
        // The house takes its objects from the scenario shell's folder, as in the game.
        std::filesystem::current_path(TOVIS_CONTENT_DIR);
        host::ForgetDirectoryListings();
        house = std::make_unique<House>();
        ready = house->LoadSampleLot(TOVIS_CONTENT_DIR "GameData/SampleLot.iff") == 0;
        viewer = std::make_unique<HouseViewer>();
        viewer->Init(MacRect{0, 0, kPlotScreenHeight, kPlotScreenWidth}, house.get());
        viewer->SetZoom(3);
        viewer->CenterOnWorldPoint(15 * 16, 15 * 16);
        SpriteBlitTarget& target = GetSpriteBlitTarget();
        target = SpriteBlitTarget{colour.data(),
                                  kPlotScreenWidth * 2,
                                  depth.data(),
                                  kPlotScreenWidth * 2,
                                  kPlotScreenWidth,
                                  kPlotScreenHeight,
                                  MacRect{0, 0, kPlotScreenHeight, kPlotScreenWidth}};
        ready = ready && house->GetObjectModule()->GetObjectCount() > 0;
    }
    ~SamplePlot() {
        GetSpriteBlitTarget() = SpriteBlitTarget{};
        viewer.reset();
        house.reset();
        SetObjectSpriteSets(nullptr);
        std::filesystem::current_path(previousFolder);
    }

    // One pass over what stands on the plot, as the view draws it.
    int32_t DrawObjects() {
        ViewObjectSurface surface(*viewer);
        int32_t drawn = 0;
        for (cXObject* object = house->GetObjectModule()->GetHead(); object != nullptr; object = object->GetNext()) {
            if (object->IsPlaced() && object->GetData(kDataContainerId) == 0) {
                ObjectDrawContext context = surface.MakeContext(object->GetPosition(), 1, 0);
                drawn += object->Draw(context).IsEmpty() ? 0 : 1;
            }
        }
        return drawn;
    }
};
