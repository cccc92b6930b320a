// The sprite blit loops on the sample sprites (the sprite maker's fridge, wall and floor at zoom 3),
// drawn across a whole 800 x 600 screen, each against its limit: memcpy of the destination bytes the
// draw covers (colour, and depth where the loop writes depth). Goals: the standard blitter within 3x of
// its limit; the depth-frame, wall and floor loops within 6x; the lit wall and floor loops within 8x.
// Last, a full static redraw's worth of floor tiles through the sprite set, at zoom 1, against memcpy
// of the whole screen's colour and depth.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "bench/BenchGameColors.h"
#include "resfile/base/PString.h"
#include "sim/world/TileLightMap.h"
#include "tools/bhavasm/AsmIff.h"
#include "tools/spritemake/SampleSprites.h"
#include "tools/spritemake/SpriteResources.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/LightShading.h"
#include "view/lighting/ShadingTableManager.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"
#include "view/sprites/Decompressor.h"
#include "view/sprites/RLEEncoder.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteRowCodes.h"
#include "view/sprites/SpriteSet.h"
#include "view/sprites/ZBufferLookup.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// A frame's bytes as a sprite set holds them.
struct Encoded {
    std::vector<uint8_t> bytes;
    SpriteScreenRect bounds;

    const uint8_t* Stream() const { return bytes.data() + kSpriteFrameStreamOffset; }
    size_t StreamBytes() const { return bytes.size() - kSpriteFrameStreamOffset; }
};

Encoded Encode(const SpriteImage& image) {
    Encoded encoded;
    const MacRect bounds{static_cast<int16_t>(image.top), static_cast<int16_t>(image.left),
                         static_cast<int16_t>(image.bottom), static_cast<int16_t>(image.right)};
    EncodeSpriteFrame(bounds, image.pixels.data(), image.Width(), encoded.bytes);
    encoded.bounds = image;
    return encoded;
}

const SampleSprite& Find(const std::vector<SampleSprite>& sprites, int32_t id) {
    for (const SampleSprite& sprite : sprites) {
        if (sprite.id == id) {
            return sprite;
        }
    }
    return sprites.front();
}

struct Scene {
    // The screen's pixel format and the game palette, as the game installs them.
    BenchGameColors colors;
    std::vector<uint16_t> colour = std::vector<uint16_t>(kWidth * kHeight, 0);
    std::vector<uint16_t> depth = std::vector<uint16_t>(kWidth * kHeight, 0xFFFF);
    std::vector<uint16_t> source = std::vector<uint16_t>(kWidth * kHeight, 0x1234);
    std::vector<uint16_t> sourceDepth = std::vector<uint16_t>(kWidth * kHeight, 0x4321);
    std::optional<HouseViewer> viewer;
    Encoded fridge;
    Encoded fridgeDepth;
    Encoded wallMask;
    Encoded wallpaper;
    Encoded tileMask;
    Encoded floor;
    std::string floorsFile;

    Scene() {
        BuildLightingTables();
        viewer.emplace();
        viewer->Init(MacRect{0, 0, kHeight, kWidth}, nullptr);
        Install();

        const std::vector<SampleSprite> objects = ObjectSprites("Fridge", {DrawnFrame{100, 0, SpriteView{3, 0}}});
        fridge = Encode(objects[0].frames[0]);
        fridgeDepth = Encode(objects[0].depthFrames[0]);
        const std::vector<SampleSprite> walls = WallSprites();
        wallMask = Encode(Find(walls, WallMaskSpriteId(3, 1, 1)).frames[0]);
        wallpaper = Encode(Find(walls, WallpaperSpriteId(3, 2)).frames[0]);
        const std::vector<SampleSprite> floors = FloorSprites();
        tileMask = Encode(Find(floors, FloorTileMaskSpriteId(3)).frames[0]);
        floor = Encode(Find(floors, FloorSpriteId(3, 1)).frames[0]);

        std::vector<AsmResource> resources;
        std::string error;
        SpriteFileResources(floors, resources, error);
        floorsFile = (std::filesystem::temp_directory_path() / "tovis-bench-floors.iff").string();
        WriteAsmIff(floorsFile, resources, error);
    }

    // The blit target, the game colours and the zoom are shared with other benchmarks, which may run in
    // between: every benchmark installs them again before it measures.
    void Install() {
        SetGameColors(&colors);
        viewer->SetZoom(3);
        GetSpriteBlitTarget() = SpriteBlitTarget{
            colour.data(), kWidth * 2, depth.data(), kWidth * 2, kWidth, kHeight, MacRect{0, 0, kHeight, kWidth}};
    }

    // A context whose sprites land in the middle of the depth range.
    ViewDrawContext Context() {
        ViewDrawContext context(*viewer);
        context.depthLookup->ComputeSpriteDepth(context, 300, 0.0f, 1);
        context.shade = 0.6f;
        return context;
    }
};

// The scene, installed as the blit target.
Scene& TheScene() {
    static Scene scene;
    scene.Install();
    return scene;
}

// The frame drawn at every place of a grid that covers the screen; `second` (a mask or depth frame)
// places the drawing when given.
std::vector<SpriteBlitJob> ScreenOfJobs(const Encoded& colour, const Encoded* coverage) {
    const Encoded& first = coverage != nullptr ? *coverage : colour;
    std::vector<SpriteBlitJob> jobs;
    for (int32_t y = 0; y + first.bounds.Height() <= kHeight; y += first.bounds.Height()) {
        for (int32_t x = 0; x + first.bounds.Width() <= kWidth; x += first.bounds.Width()) {
            SpriteBlitJob job;
            job.colourStream = colour.Stream();
            job.colourBytes = colour.StreamBytes();
            job.rect = SpriteScreenRect{y, x, y + first.bounds.Height(), x + first.bounds.Width()};
            job.secondRect = SpriteScreenRect{job.rect.bottom - colour.bounds.Height(), x, job.rect.bottom,
                                              x + colour.bounds.Width()};
            if (coverage != nullptr) {
                job.depthStream = coverage->Stream();
                job.depthBytes = coverage->StreamBytes();
            }
            job.colourTable = TheScene().colors.palette->GetPlainTable();
            ClipSpriteBlitJob(job, GetSpriteBlitTarget());
            jobs.push_back(job);
        }
    }
    return jobs;
}

int64_t Pixels(const std::vector<SpriteBlitJob>& jobs) {
    int64_t pixels = 0;
    for (const SpriteBlitJob& job : jobs) {
        pixels += static_cast<int64_t>(job.rect.Width()) * job.rect.Height();
    }
    return pixels;
}

// The limit: the rows of every job's rectangle copied, colour (and depth).
void CopyRows(benchmark::State& state, const std::vector<SpriteBlitJob>& jobs, bool withDepth) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        for (const SpriteBlitJob& job : jobs) {
            for (int32_t y = job.rect.top; y < job.rect.bottom; ++y) {
                const size_t at = static_cast<size_t>(y * kWidth + job.rect.left);
                const size_t bytes = static_cast<size_t>(job.rect.Width()) * 2;
                std::memcpy(scene.colour.data() + at, scene.source.data() + at, bytes);
                if (withDepth) {
                    std::memcpy(scene.depth.data() + at, scene.sourceDepth.data() + at, bytes);
                }
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Pixels(jobs));
}

const std::vector<SpriteBlitJob>& FridgeJobs() {
    static const std::vector<SpriteBlitJob> jobs = ScreenOfJobs(TheScene().fridge, nullptr);
    return jobs;
}

void BM_StandardBlitter(benchmark::State& state) {
    const std::vector<SpriteBlitJob>& jobs = FridgeJobs();
    ViewDrawContext context = TheScene().Context();
    for (auto _ : state) {
        for (const SpriteBlitJob& job : jobs) {
            cStandardBlitter16::Get().Blit(job, context);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Pixels(jobs));
}
BENCHMARK(BM_StandardBlitter);

void BM_StandardBlitterLimit_Memcpy(benchmark::State& state) {
    CopyRows(state, FridgeJobs(), false);
}
BENCHMARK(BM_StandardBlitterLimit_Memcpy);

const std::vector<SpriteBlitJob>& FridgeDepthJobs() {
    static const std::vector<SpriteBlitJob> jobs = [] {
        std::vector<SpriteBlitJob> list = ScreenOfJobs(TheScene().fridge, nullptr);
        for (SpriteBlitJob& job : list) {
            job.depthStream = TheScene().fridgeDepth.Stream();
            job.depthBytes = TheScene().fridgeDepth.StreamBytes();
        }
        return list;
    }();
    return jobs;
}

void BM_DepthFrameLoop(benchmark::State& state) {
    const std::vector<SpriteBlitJob>& jobs = FridgeDepthJobs();
    ViewDrawContext context = TheScene().Context();
    for (auto _ : state) {
        for (const SpriteBlitJob& job : jobs) {
            BlitDepthFrame(job, context, false);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Pixels(jobs));
}
BENCHMARK(BM_DepthFrameLoop);

void BM_DepthFrameLoopLimit_Memcpy(benchmark::State& state) {
    CopyRows(state, FridgeDepthJobs(), true);
}
BENCHMARK(BM_DepthFrameLoopLimit_Memcpy);

const std::vector<SpriteBlitJob>& WallJobs() {
    static const std::vector<SpriteBlitJob> jobs = ScreenOfJobs(TheScene().wallpaper, &TheScene().wallMask);
    return jobs;
}

// The game palette's colours lit through the light-scale table, from a middling ambient level.
SpriteLighting BenchLighting() {
    const LightingTables& tables = GetLightingTables();
    SpriteLighting lighting;
    lighting.rgba = reinterpret_cast<const uint8_t(*)[4]>(&TheScene().colors.palette->GetEntry(0));
    lighting.scale = tables.scale;
    lighting.red = tables.red;
    lighting.green = tables.green;
    lighting.blue = tables.blue;
    lighting.ambient = 150;
    return lighting;
}

// A light image read alongside a draw: rows of `stride` bytes from `first`, `width` of each read.
struct LightSource {
    const uint8_t* table;
    int32_t rows;
    int32_t stride;
    int32_t first;
    int32_t width;
};

// Every job drawn with fresh row sources of the first `lightCount` lights.
template <class Draw>
void DrawLit(benchmark::State& state, const std::vector<SpriteBlitJob>& jobs, const LightSource* sources,
             int32_t lightCount, Draw draw) {
    for (auto _ : state) {
        for (const SpriteBlitJob& job : jobs) {
            std::optional<ArrayDecompressor> rows[2];
            SpriteLightRows lights[2];
            for (int32_t l = 0; l < lightCount; ++l) {
                const LightSource& source = sources[l];
                rows[l].emplace(source.table, source.rows, source.stride, source.first);
                lights[l] = SpriteLightRows{&*rows[l], source.width};
            }
            draw(job, lights);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Pixels(jobs));
}

// Wall pieces of side 1, with the lights of wall columns 0 and 1 of light row 1.
void DrawWalls(benchmark::State& state, int32_t lightCount) {
    ViewDrawContext context = TheScene().Context();
    const ZBufferLookup& lookup = *context.depthLookup;
    const int32_t entry = 16 << context.zoom;
    const uint8_t* wall = lookup.GetWallTable(context.zoom) + entry;
    const int32_t wallCount = lookup.GetWallTableSize(context.zoom) - entry;
    const SpriteLighting lighting = BenchLighting();
    LightSource sources[2];
    for (int32_t l = 0; l < 2; ++l) {
        const WallColumn column = ShadingTableManager::Get().GetWallColumn(l, 1, false);
        sources[l] = LightSource{column.image, column.rows, column.width, -column.lead, column.width};
    }
    DrawLit(state, WallJobs(), sources, lightCount, [&](const SpriteBlitJob& job, const SpriteLightRows* lights) {
        BlitWall(job, context, wall, wallCount, lighting, lights, lightCount);
    });
}

void BM_WallLoop(benchmark::State& state) {
    DrawWalls(state, 0);
}
BENCHMARK(BM_WallLoop);

void BM_WallLoopTwoLights(benchmark::State& state) {
    DrawWalls(state, 2);
}
BENCHMARK(BM_WallLoopTwoLights);

void BM_WallLoopLimit_Memcpy(benchmark::State& state) {
    CopyRows(state, WallJobs(), true);
}
BENCHMARK(BM_WallLoopLimit_Memcpy);

const std::vector<SpriteBlitJob>& FloorJobs() {
    static const std::vector<SpriteBlitJob> jobs = ScreenOfJobs(TheScene().floor, &TheScene().tileMask);
    return jobs;
}

// Floor tiles through the tile mask, with the falloff rows of lights one tile off either way.
void DrawFloors(benchmark::State& state, int32_t lightCount) {
    ViewDrawContext context = TheScene().Context();
    const SpriteLighting lighting = BenchLighting();
    const FalloffRow falloff[2] = {ShadingTableManager::Get().GetFalloffRow(1, 0),
                                   ShadingTableManager::Get().GetFalloffRow(0, -1)};
    LightSource sources[2];
    for (int32_t l = 0; l < 2; ++l) {
        sources[l] = LightSource{falloff[l].row, falloff[l].rows, falloff[l].rowLength, 0, 16 << context.zoom};
    }
    const int32_t base = context.depthLookup->RowDepth(context.zoom, 300);
    DrawLit(state, FloorJobs(), sources, lightCount, [&](const SpriteBlitJob& job, const SpriteLightRows* lights) {
        BlitTile(job, context, base, job.rect.top, lighting, lights, lightCount);
    });
}

void BM_FloorLoop(benchmark::State& state) {
    DrawFloors(state, 0);
}
BENCHMARK(BM_FloorLoop);

void BM_FloorLoopTwoLights(benchmark::State& state) {
    DrawFloors(state, 2);
}
BENCHMARK(BM_FloorLoopTwoLights);

void BM_FloorLoopLimit_Memcpy(benchmark::State& state) {
    CopyRows(state, FloorJobs(), true);
}
BENCHMARK(BM_FloorLoopLimit_Memcpy);

// Every floor tile of the lot that shows on the people's part of the screen at zoom 1, drawn as the
// floor pass draws it; items are tiles.
void BM_StaticRedrawFloorTiles(benchmark::State& state) {
    Scene& scene = TheScene();
    uint8_t path[256];
    CopyCStrToPStr255(scene.floorsFile.c_str(), path);
    SpriteSet floors(path, true);
    HouseViewer& viewer = *scene.viewer;
    viewer.SetZoom(1);
    viewer.CenterOnWorldPoint(32 * 16, 32 * 16);
    struct Tile {
        CTilePt tile;
        int32_t x;
        int32_t y;
        TileLightCell light;
    };
    std::vector<Tile> tiles;
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            int32_t sx = 0;
            int32_t sy = 0;
            viewer.TileToScreen(sx, sy, CTilePt(x, y, 1));
            if (sx + 16 > 0 && sx - 16 < kWidth && sy + 16 > 0 && sy < kHeight - 150) {
                TileLightCell light;
                light.AddLight((x % 5) - 2, (y % 5) - 2);
                tiles.push_back(Tile{CTilePt(x, y, 1), sx, sy, light});
            }
        }
    }
    ViewDrawContext context(viewer);
    for (auto _ : state) {
        for (const Tile& t : tiles) {
            WorldPoint centre;
            centre.SetTile(t.tile.x, t.tile.y);
            context.placement.SetTilePosition(context, centre, 1);
            floors.DrawLitFloorTile(t.tile, static_cast<int16_t>(FloorSpriteId(1, 1 + (t.tile.x + t.tile.y) % 4)), 0,
                                    t.x - 16, t.y, 0, context, t.light);
        }
        benchmark::ClobberMemory();
    }
    viewer.SetZoom(3);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tiles.size()));
    state.counters["tiles"] = static_cast<double>(tiles.size());
}
BENCHMARK(BM_StaticRedrawFloorTiles)->Unit(benchmark::kMillisecond);

void BM_StaticRedrawLimit_MemcpyScreen(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        std::memcpy(scene.colour.data(), scene.source.data(), scene.colour.size() * 2);
        std::memcpy(scene.depth.data(), scene.sourceDepth.data(), scene.depth.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StaticRedrawLimit_MemcpyScreen)->Unit(benchmark::kMillisecond);

}  // namespace
